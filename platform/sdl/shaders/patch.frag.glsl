precision mediump float;
flat in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTex, vUv);
#else
    fragColor = vColor;
#endif
}
