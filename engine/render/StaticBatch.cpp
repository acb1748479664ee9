#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>

#include "engine/render/RenderMath.h"

namespace engine {
namespace {
uint32_t Pack(vec4 c) {
    // Rounds half away from zero, as std::lround does, without its call: the difference of a value
    // in 0..255 and its whole part is exact.
    auto byte = [](float v) {
        const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
        const uint32_t whole = uint32_t(x);
        return x - float(whole) >= 0.5f ? whole + 1 : whole;
    };
    return byte(c.x) | byte(c.y) << 8 | byte(c.z) << 16 | byte(c.w) << 24;
}
}  // namespace

bool StaticBatch::Look::operator==(const Look& o) const {
    return mesh == o.mesh && meshId == o.meshId && meshVersion == o.meshVersion && model == o.model &&
           color == o.color && texture == o.texture && sortOrder == o.sortOrder && lit == o.lit &&
           doubleSided == o.doubleSided && blended == o.blended;
}

bool StaticBatch::Mergeable(const DrawItem& item) {
    if (!item.source || !item.mesh || !item.material || item.material->onTop) return false;
    // Opaque parts merge untextured; blended ones only with a texture, as the soft shadows are.
    return item.material->IsBlended() == bool(item.texture);
}

std::vector<StaticBatch::Run> StaticBatch::LiveRuns(std::span<const DrawItem> items) {
    std::vector<Run> runs;
    const Sprite* texture = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.inView) {
            if (!runs.empty()) runs.back().end = i + 1;
            continue;
        }
        const bool merges = item.mesh && item.material && !item.material->onTop;
        if (merges && !runs.empty() && runs.back().merged && texture == item.texture.get()) {
            runs.back().end = i + 1;
            continue;
        }
        runs.push_back({runs.empty() ? 0 : runs.back().end, i + 1, merges});
        texture = item.texture.get();
    }
    return runs;
}

StaticBatch::Look StaticBatch::LookOf(const DrawItem& item) {
    const Material& m = *item.material;
    return {item.mesh, item.mesh->Id(), item.mesh->version, item.model, m.BaseColor(), item.texture.get(),
            m.sortOrder, m.lit, m.doubleSided, m.IsBlended()};
}

StaticBatch::Key StaticBatch::PatchOf(const DrawItem& item) {
    const bool blended = item.material->IsBlended();
    const int order = blended ? item.material->sortOrder : 0;
    const Bounds b = RenderMath::TransformBounds(item.mesh->LocalBounds(), item.model);
    // Parts wider than a patch (the terrain) share one patch of their own.
    if (b.extents.x > kPatchSize * 0.5f || b.extents.z > kPatchSize * 0.5f)
        return {blended, order, item.texture.get(), INT_MIN, INT_MIN};
    return {blended, order, item.texture.get(), int(std::floor(b.center.x / kPatchSize)),
            int(std::floor(b.center.z / kPatchSize))};
}

void StaticBatch::Update(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& blended,
                         const vec3& viewDirection, std::vector<DrawItem>& liveOpaque,
                         std::vector<DrawItem>& liveBlended) {
    ++frame_;
    if (glm::dot(viewDirection, viewDirection_) < 0.99999f) {
        viewDirection_ = viewDirection;
        for (const auto& [key, patch] : patches_) dirty_.push_back(key);
    }
    std::vector<std::pair<const DrawItem*, Key>> merged;
    Sort(opaque, liveOpaque, merged);
    Sort(blended, liveBlended, merged);
    // Gone, switched off or destroyed since the last frame.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.seenFrame != frame_) {
            if (it->second.merged) dirty_.push_back(it->second.patch);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    if (!dirty_.empty()) {
        // Far to near, for the blended patches; the opaque ones do not mind.
        std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) {
            return a.first->depth > b.first->depth;
        });
        const size_t workers = std::min(size_t(std::max(workers_, 1)), dirty_.size() / kPatchesPerWorker);
        std::vector<Patch> made(dirty_.size());
        // Each thread, this one too, takes the next key left until none is.
        std::atomic<size_t> next{0};
        auto make = [&] {
            for (size_t i; (i = next++) < dirty_.size();) made[i] = Make(dirty_[i], merged);
        };
        std::vector<std::future<void>> others;
        try {
            for (size_t w = 1; w < workers; ++w) others.push_back(std::async(std::launch::async, make));
        } catch (const std::system_error&) {
            // No more threads to be had: those running take the rest.
        }
        make();
        for (auto& f : others) f.get();
        for (size_t i = 0; i < dirty_.size(); ++i) Install(dirty_[i], std::move(made[i]));
    }
    dirty_.clear();
}

int StaticBatch::DefaultWorkers() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

void StaticBatch::Sort(const std::vector<DrawItem>& items, std::vector<DrawItem>& live,
                       std::vector<std::pair<const DrawItem*, Key>>& merged) {
    live.clear();
    auto leave = [&](Entry& e) {
        if (!e.merged) return;
        dirty_.push_back(e.patch);
        e.merged = false;
    };
    for (const DrawItem& item : items) {
        if (!Mergeable(item)) {
            live.push_back(item);
            continue;
        }
        Entry& e = entries_[item.source];
        const Look look = LookOf(item);
        if (e.seenFrame == frame_) {  // one component drawing twice: keep it simple, draw it live
            leave(e);
            e.stableFrames = 0;
            live.push_back(item);
            continue;
        }
        if (e.seenFrame == 0 || !(e.look == look)) {
            leave(e);
            e.look = look;
            e.stableFrames = 0;
        } else {
            ++e.stableFrames;
        }
        e.seenFrame = frame_;
        // On the very first frame everything is taken for still: a farm just loaded draws as a
        // few patches at once, and what moves leaves them on the next frame.
        if (!e.merged && (e.stableFrames >= kSettleFrames || frame_ == 1)) {
            e.merged = true;
            e.patch = PatchOf(item);
            dirty_.push_back(e.patch);
        }
        if (e.merged) merged.emplace_back(&item, e.patch);
        else live.push_back(item);
    }
}

StaticBatch::Patch StaticBatch::Make(const Key& key, const std::vector<std::pair<const DrawItem*, Key>>& merged) const {
    Patch fresh;
    fresh.blended = std::get<0>(key);
    fresh.sortOrder = std::get<1>(key);
    for (const auto& [item, k] : merged) {
        if (k != key) continue;
        if (!fresh.texture) fresh.texture = item->texture;
        Append(*item, light_, viewDirection_, fresh);
    }
    return fresh;
}

void StaticBatch::Install(const Key& key, Patch fresh) {
    if (fresh.indices.empty()) {  // nothing left, or nothing the camera sees
        patches_.erase(key);
        return;
    }
    Patch& p = patches_[key];
    if (p.id == 0) p.id = ++nextPatchId_;
    fresh.id = p.id;
    fresh.version = p.version + 1;
    p = std::move(fresh);
    ++rebuilds_;
}

void StaticBatch::Append(const DrawItem& item, const SceneLight& light, const vec3& viewDirection, Patch& patch) {
    const Mesh& mesh = *item.mesh;
    const Material& material = *item.material;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const Color base = material.BaseColor();
    const vec4 tint{base.r, base.g, base.b, base.a};
    const size_t count = mesh.vertices.size();
    // Scratch kept per thread: this runs for every merged draw, on every frame with live runs.
    thread_local std::vector<vec3> positions;
    thread_local std::vector<uint32_t> front, back;
    positions.resize(count);
    for (size_t i = 0; i < count; ++i) positions[i] = vec3(item.model * vec4(mesh.vertices[i].position, 1));
    // Corners are added as the faces that use them are kept, once per side; only their normals are
    // needed, and only when lit.
    front.assign(count, UINT32_MAX);
    back.assign(count, UINT32_MAX);
    auto corner = [&](uint32_t i, bool turned) {
        uint32_t& slot = turned ? back[i] : front[i];
        if (slot != UINT32_MAX) return slot;
        const Vertex& v = mesh.vertices[i];
        vec4 c = tint * v.color;
        if (material.lit) {
            const vec3 n = normalMatrix * v.normal;
            const float length = glm::length(n);
            const vec3 normal = length > 1e-12f ? n / length : vec3(0, 1, 0);
            c = vec4(vec3(c) * light.Shade(turned ? -normal : normal), c.w);
        }
        slot = uint32_t(patch.vertices.size());
        patch.vertices.push_back({positions[i], Pack(c), v.uv});
        return slot;
    };
    auto face = [&](uint32_t a, uint32_t b, uint32_t c, bool turned) {
        patch.indices.push_back(corner(a, turned));
        patch.indices.push_back(corner(b, turned));
        patch.indices.push_back(corner(c, turned));
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Counter-clockwise seen from the front: the face looks against the view when it is seen.
        // Faces edge-on to the view (within rounding) cover no pixel and are left out.
        const vec3 normal = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        const float facing = glm::dot(normal, viewDirection), edgeOn = 1e-5f * glm::length(normal);
        if (facing < -edgeOn) {
            face(a, b, c, false);
        } else if (facing > edgeOn && material.doubleSided) {
            // The back of the face: wound the other way, lit as seen from behind.
            face(a, c, b, true);
        }
    }
    const Bounds b = RenderMath::TransformBounds(mesh.LocalBounds(), item.model);
    if (patch.members == 0) patch.bounds = b;
    else patch.bounds.Encapsulate(b);
    ++patch.members;
}

void StaticBatch::Clear() {
    entries_.clear();
    patches_.clear();
    dirty_.clear();
}

}  // namespace engine
