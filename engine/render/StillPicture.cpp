#include "engine/render/StillPicture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/RenderMath.h"

namespace engine {

bool StillPicture::SameShape(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-6f * std::max(1.0f, std::abs(b[c][r]))) return false;
    return a[3][3] == b[3][3];
}

glm::mat4 StillPicture::WholePixels(const glm::mat4& viewProj, int width, int height) {
    glm::mat4 m = viewProj;
    m[3][0] = std::round(m[3][0] * float(width) * 0.5f) / (float(width) * 0.5f);
    m[3][1] = std::round(m[3][1] * float(height) * 0.5f) / (float(height) * 0.5f);
    return m;
}

StillPicture::Rect StillPicture::OnScreen(const Bounds& world, const glm::mat4& viewProj, int width, int height) {
    const Bounds clip = RenderMath::TransformBounds(world, viewProj);  // the projection is orthographic
    const vec3 lo = clip.Min(), hi = clip.Max();
    // Far outside the screen only matters as "outside"; clamping keeps the ints sane.
    auto pixel = [](float ndc, int size) {
        return std::clamp((ndc + 1) * 0.5f * float(size), -1e6f, 1e6f);
    };
    return {int(std::floor(pixel(lo.x, width))) - 1, int(std::floor(pixel(lo.y, height))) - 1,
            int(std::ceil(pixel(hi.x, width))) + 1, int(std::ceil(pixel(hi.y, height))) + 1};
}

StillPicture::Plan StillPicture::From(const Key& kept, const Key& now) {
    Plan plan;
    const int w = now.width, h = now.height;
    if (kept.width != w || kept.height != h || kept.background != now.background ||
        kept.blendedCut != now.blendedCut || !SameShape(now.viewProj, kept.viewProj) ||
        kept.viewProj[3][2] != now.viewProj[3][2])
        return plan;
    const int dx = int(std::lround((now.viewProj[3][0] - kept.viewProj[3][0]) * float(w) * 0.5f));
    const int dy = int(std::lround((now.viewProj[3][1] - kept.viewProj[3][1]) * float(h) * 0.5f));
    if (std::abs(dx) >= w || std::abs(dy) >= h) return plan;
    // Where the kept picture lands on this frame.
    const Rect shown{std::max(0, dx), std::max(0, dy), w + std::min(0, dx), h + std::min(0, dy)};
    std::unordered_map<uint64_t, const Patch*> before;
    before.reserve(kept.patches.size());
    for (const Patch& p : kept.patches) before.emplace(p.id, &p);
    size_t matched = 0;
    for (const Patch& p : now.patches) {
        const auto it = before.find(p.id);
        if (it == before.end()) {
            // New, or come into view: only the uncovered strips may show it.
            if (p.rect.Meets(shown)) return plan;
            continue;
        }
        ++matched;
        if (it->second->version != p.version || it->second->textureVersion != p.textureVersion) return plan;
    }
    if (matched != kept.patches.size()) {
        // A patch of the kept picture that is gone must not be in the part of it still shown.
        std::unordered_set<uint64_t> present;
        for (const Patch& p : now.patches) present.insert(p.id);
        for (const Patch& p : kept.patches) {
            if (present.count(p.id)) continue;
            const Rect moved{p.rect.x0 + dx, p.rect.y0 + dy, p.rect.x1 + dx, p.rect.y1 + dy};
            if (moved.Meets(shown)) return plan;
        }
    }
    // The patches' order is by sort order and depth, which a pan keeps, so no other check is due.
    plan.fromKept = true;
    plan.dx = dx;
    plan.dy = dy;
    // Disjoint strips, so a blended patch is never drawn twice on one pixel.
    const Rect side = dx > 0 ? Rect{0, 0, dx, h} : Rect{w + dx, 0, w, h};
    const Rect edge = dy > 0 ? Rect{shown.x0, 0, shown.x1, dy}
                             : Rect{shown.x0, h + dy, shown.x1, h};
    for (const Rect& r : {side, edge})
        if (!r.Empty()) plan.strips.push_back(r);
    return plan;
}

}  // namespace engine
