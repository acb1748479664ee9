precision mediump float;
in vec4 vFront;
in vec4 vBack;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = gl_FrontFacing ? vFront : vBack;
#ifdef TEXTURED
    c *= texture(uTex, vUv);
#endif
    fragColor = c;
}
