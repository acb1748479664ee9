void main() {
    if (!OnEdge()) {
        fragColor = vec4(rgbM, 1.0);
        return;
    }
    vec2 dir = vec2(n - s, w - e);  // along the edge, across the brightness gradient
    float reduce = max((n + s + e + w) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec2 uv = (gl_FragCoord.xy - vec2(uAt)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv - dir * (1.0 / 6.0)).rgb + texture(uScene, uv + dir * (1.0 / 6.0)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
