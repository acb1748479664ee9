uniform sampler2D uScene;
uniform ivec2 uLast;
uniform ivec2 uAt;  // where the screen's pixels lie in the picture drawn into
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float At(ivec2 p) { return Luma(texelFetch(uScene, clamp(p, ivec2(0), uLast), 0).rgb); }
vec3 rgbM;
float n, s, e, w, lo, hi;
bool OnEdge() {
    ivec2 p = ivec2(gl_FragCoord.xy) - uAt;
    rgbM = texelFetch(uScene, p, 0).rgb;
    float m = Luma(rgbM);
    n = At(p + ivec2(0, 1));
    s = At(p - ivec2(0, 1));
    e = At(p + ivec2(1, 0));
    w = At(p - ivec2(1, 0));
    lo = min(m, min(min(n, s), min(e, w)));
    hi = max(m, max(max(n, s), max(e, w)));
    return hi - lo >= max(0.04, hi * 0.125);
}
