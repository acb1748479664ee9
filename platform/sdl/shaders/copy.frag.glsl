#version 300 es
precision mediump float;
uniform sampler2D uPicture;
uniform ivec2 uAt;
out vec4 fragColor;
void main() {
    ivec2 size = textureSize(uPicture, 0);
    ivec2 p = ivec2(gl_FragCoord.xy) + uAt;
    fragColor = texelFetch(uPicture, p - size * ivec2(greaterThanEqual(p, size)), 0);
}
