#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uRadius;
uniform sampler2D uTex;
uniform bool uTextured;
out vec4 fragColor;
void main() {
    vec4 c = uColor;
    if (uTextured) c *= texture(uTex, vUv);
    if (uRadius > 0.0) {
        vec2 halfSize = uRect.zw * 0.5;
        vec2 q = abs(vLocal - halfSize) - halfSize + vec2(uRadius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
