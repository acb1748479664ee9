#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
void main() {
    vLocal = aCorner * uRect.zw;
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    vec2 p = (uRect.xy + vLocal) / uScreen * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
