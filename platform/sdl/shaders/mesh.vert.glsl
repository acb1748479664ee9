#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 vFront;
out vec4 vBack;
out vec2 vUv;
vec3 Shade(vec3 n) {
    return mix(uGround, uSky, n.y * 0.5 + 0.5) + uLightColor * max(dot(n, uLightDir), 0.0);
}
void main() {
    vec4 base = uColor * aColor;
    vFront = base;
    vBack = base;
    if (uLit) {
        vec3 n = normalize(uNormalMat * aNormal);
        vFront.rgb *= Shade(n);
        vBack.rgb *= Shade(-n);
    }
    vUv = aUv;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
