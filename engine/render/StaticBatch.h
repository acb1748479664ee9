#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Bounds.h"
#include "engine/render/RenderList.h"
#include "engine/render/SceneLight.h"

namespace engine {

class Component;

// One corner of a merged mesh: in world space, lit and tinted already, so drawing it is a bare
// transform and a colour copy (times the patch's texture, for blended ones).
struct BatchVertex {
    vec3 position{0, 0, 0};
    uint32_t color = 0;  // RGBA8, red in the lowest byte
    vec2 uv{0, 0};
};

// Merges the draws that stand still into a few big meshes, one per patch of the ground, so a farm
// of hundreds of parts (and a soft shadow under each) is a handful of draw calls with no
// per-pixel lighting.
// A draw joins its patch once it has looked the same (mesh, pose, colour, texture, switches) for
// kSettleFrames frames; the first change takes it out again and rebuilds that patch only. Moving
// things (slimes, animals, a building being dragged) therefore stay live draws, while a building
// put down joins the batch a moment later. On the first frame everything joins at once (a farm
// just loaded starts as a few patches); what moves leaves on the next. Opaque draws merge when untextured; blended ones
// merge per texture and sort order (the shadows), far to near within a patch; always-on-top
// draws never merge.
// The camera is orthographic and only pans and zooms, so which faces turn away from it depends on
// its direction alone: those are left out of the patches (about half of every model), and a new
// direction builds every patch again. Double-sided faces get a turned-round copy lit from the
// other side, so patches draw with back faces culled.
class StaticBatch {
public:
    static constexpr int kSettleFrames = 30;
    static constexpr float kPatchSize = 8;  // world units along x and z

    struct Patch {
        uint64_t id = 0;       // stable while the patch exists
        uint32_t version = 0;  // changes with every rebuild
        bool blended = false;
        int sortOrder = 0;     // of its blended members
        SpriteRef texture;     // of its blended members
        std::vector<BatchVertex> vertices;
        std::vector<uint32_t> indices;
        Bounds bounds;  // world space
        int members = 0;
    };
    // Blended patches come first among equal keys' groups: (blended, sort order, texture, x, z).
    using Key = std::tuple<bool, int, const Sprite*, int, int>;

    // Many patches to build at once (the first frame, a new view direction) are built on up to
    // `workers` threads; each patch comes out the same as built alone.
    explicit StaticBatch(const SceneLight& light = {}, int workers = DefaultWorkers())
        : light_(light), workers_(workers) {}
    static int DefaultWorkers();
    static constexpr size_t kPatchesPerWorker = 8;  // fewer are not worth a thread

    // Takes this frame's draws, whether in view or not (so panning rebuilds nothing), and puts in
    // the live lists the ones no patch draws. viewDirection: where the camera looks, unit length.
    void Update(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& blended, const vec3& viewDirection,
                std::vector<DrawItem>& liveOpaque, std::vector<DrawItem>& liveBlended);
    const std::map<Key, Patch>& Patches() const { return patches_; }
    // Patches built since the start (tests and benchmarks watch it).
    int64_t Rebuilds() const { return rebuilds_; }
    void Clear();

    static bool Mergeable(const DrawItem& item);

    // Draws that move are merged again every frame, so that a battle's slimes, puffs and shadows
    // cost a few draw calls, not one each, and their faces turned away are never sent. A run is a
    // stretch of consecutive live draws drawn as one mesh in their own order (so blended ones stay
    // far to near): the same texture or none; always-on-top draws stay single. Draws out of view
    // neither join nor break a run.
    struct Run {
        size_t begin = 0, end = 0;
        bool merged = false;
    };
    static std::vector<Run> LiveRuns(std::span<const DrawItem> items);
    // The merged corners of one draw, appended to a patch: only the faces a camera looking along
    // viewDirection sees.
    static void Append(const DrawItem& item, const SceneLight& light, const vec3& viewDirection, Patch& patch);

private:
    struct Look {
        const Mesh* mesh = nullptr;
        uint64_t meshId = 0;
        uint32_t meshVersion = 0;
        glm::mat4 model{1.0f};
        Color color;
        const Sprite* texture = nullptr;
        int sortOrder = 0;
        bool lit = true, doubleSided = false, blended = false;
        bool operator==(const Look& o) const;
    };
    struct Entry {
        Look look;
        int stableFrames = 0;
        int64_t seenFrame = 0;
        bool merged = false;
        Key patch{};
    };
    static Look LookOf(const DrawItem& item);
    static Key PatchOf(const DrawItem& item);
    // Sorts one list's draws into merged and live.
    void Sort(const std::vector<DrawItem>& items, std::vector<DrawItem>& live,
              std::vector<std::pair<const DrawItem*, Key>>& merged);
    Patch Make(const Key& key, const std::vector<std::pair<const DrawItem*, Key>>& merged) const;
    void Install(const Key& key, Patch fresh);

    SceneLight light_;
    int workers_ = 1;
    std::unordered_map<const Component*, Entry> entries_;
    std::map<Key, Patch> patches_;
    std::vector<Key> dirty_;
    vec3 viewDirection_{0, 0, 0};
    int64_t frame_ = 0;
    int64_t rebuilds_ = 0;
    uint64_t nextPatchId_ = 0;
};

}  // namespace engine
