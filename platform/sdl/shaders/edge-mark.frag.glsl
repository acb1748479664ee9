void main() {
    gl_FragDepth = OnEdge() ? 0.0 : 1.0;
    fragColor = vec4(rgbM, 1.0);
}
