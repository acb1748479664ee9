/*
 * Answers box queries from the corners Min and Max. Boundaries count as inside, so boxes that
 * merely touch do intersect here.
 */
#include "engine/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool Bounds::Contains(const vec3& p) const {
    const vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

vec3 Bounds::ClosestPoint(const vec3& p) const { return glm::clamp(p, Min(), Max()); }

void Bounds::Encapsulate(const Bounds& other) { *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const vec3 lo = Min(), hi = Max();
    // The stretch of the ray inside the slabs seen so far. Starting at 0 drops whatever lies
    // behind the origin.
    float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        // The ray runs parallel to these two faces, so dividing by d is no use; the origin must
        // already lie between them.
        if (std::abs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        // A negative d meets the high face first, so the two are put in order of entry and exit.
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    distance = tmin;
    return true;
}

}  // namespace engine
