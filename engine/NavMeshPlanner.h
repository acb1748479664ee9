#pragma once
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/Bounds.h"
#include "engine/NavAgent.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
struct dtCrowdAgent;

namespace engine {

// A navigation mesh over a flat ground area (Recast), with obstacle boxes cut out of it, and the
// agents steered as one crowd over it (Detour), so they walk round the obstacles and each other.
// The mesh is made of square tiles. The first mesh is made whole: on a worker a few frames after
// the obstacles settle, so a mesh needed later (the next battle, after a load) is ready and put in
// between frames; one needed sooner is waited for or made in place. After that an obstacle that
// comes, goes or moves (a building placed, or falling in a battle) only has the tiles it covers
// made again, a few at the end of each frame, while the crowd keeps walking on the others; a
// question that must see every obstacle (a planned way, a walkable point) makes the rest at once.
// Either way the tiles are the same, made from the same obstacles.
class NavMeshPlanner final : public NavPathPlanner {
public:
    struct Settings {
        vec3 areaMin{-10, 0, -10};  // the ground, at areaMin.y
        vec3 areaMax{40, 0, 40};
        float cellSize = 0.25f;
        float agentRadius = 0.35f;  // every obstacle is grown by this
        float agentHeight = 1.0f;
        int maxAgents = 128;
    };

    explicit NavMeshPlanner(const Settings& settings);
    ~NavMeshPlanner() override;

    std::vector<vec3> Plan(const vec3& from, const vec3& to) const override;

    int AddObstacle(const Bounds& box) override;
    void MoveObstacle(int id, const Bounds& box) override;
    void RemoveObstacle(int id) override;

    bool SteersAgents() const override { return true; }
    int AddAgent(const vec3& position, const AgentSettings& settings) override;
    void RemoveAgent(int id) override;
    void UpdateAgent(int id, const AgentSettings& settings) override;
    void SetAgentDestination(int id, const vec3& destination) override;
    void StopAgent(int id) override;
    void StepAgents(int64_t frame, float dt) override;
    vec3 AgentPosition(int id) const override;
    vec3 AgentVelocity(int id) const override;
    float AgentRemainingDistance(int id) const override;
    void OnFrameEnd() override;

    // The nearest point of the mesh to p, within a few units; p itself when there is none.
    vec3 NearestPoint(const vec3& p) const;
    // Whether a ground point lies on the mesh (outside every grown obstacle).
    bool IsWalkable(const vec3& p) const;
    // Times the mesh was brought up to date with the obstacles and then used.
    int Rebuilds() const { return rebuilds_; }
    // Tiles made again on the main thread after obstacles changed.
    int TilesRebuilt() const { return tilesRebuilt_; }
    static constexpr int kTileCells = 32;
    static constexpr int kTilesPerFrame = 2;

    // How carefully the crowd looks ahead of each agent: Detour's adaptive velocity sampling
    // ((1 + divisions x rings) x depth samples an agent a step) and how far it looks for
    // neighbours and walls (in radii). A larger crowd is steered more cheaply: a wave as the game
    // sends it keeps the first.
    struct AvoidanceQuality {
        int upToAgents;
        unsigned char divisions, rings, depth;
        float queryRadii;
    };
    static constexpr AvoidanceQuality kAvoidance[] = {
        {48, 7, 2, 3, 8}, {160, 5, 2, 2, 6}, {1 << 30, 5, 1, 2, 5}};
    static int AvoidanceFor(size_t agents);
    // New destinations handed to the crowd between two of its steps; the rest wait for the next
    // steps, in order: each one starts with a path search, and a whole wave's at once is the
    // battle's longest frame.
    static constexpr int kDestinationsPerStep = 64;
    // The entry of kAvoidance the crowd steers with now.
    int Avoidance() const { return avoidance_; }

private:
    struct Agent {
        int crowdIndex = -1;
        AgentSettings settings;
        vec3 position{0, 0, 0};
        bool hasDestination = false;
        vec3 destination{0, 0, 0};
        bool waiting = false;  // in waitingDestinations_
    };

    // What Recast and Detour make of the ground and the obstacles: each tile's data (none where
    // nothing is walkable), or nothing at all when nothing walkable is left. Touches nothing
    // shared, so it may run on a worker.
    struct TileData {
        int x = 0, z = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, nullptr};
        int size = 0;
    };
    struct MeshData {
        std::vector<TileData> tiles;
        bool made = false;
        bool nothingWalkable = false;
    };
    static MeshData MakeMeshData(const Settings& settings, const std::vector<Bounds>& obstacles);
    static TileData MakeTile(const Settings& settings, const std::vector<Bounds>& obstacles, int x, int z);
    static int TilesAcross(const Settings& settings);
    static int TilesDown(const Settings& settings);
    void MarkTiles(const Bounds& box);
    void RebuildTiles(size_t most);
    std::vector<Bounds> Obstacles() const;
    void Changed(const Bounds* was, const Bounds* now);
    // Every obstacle counts (exact) or only a mesh at all is needed (the crowd's step).
    void EnsureBuilt(bool exact = true) const;
    bool Build();
    bool Install(MeshData made);
    void JoinCrowd(Agent& agent) const;
    void SendDestination(const Agent& agent);
    const ::dtCrowdAgent* CrowdAgent(int id) const;

    Settings settings_;
    std::map<int, Bounds> obstacles_;
    int nextObstacle_ = 1;
    std::map<int, Agent> agents_;
    int nextAgent_ = 0;
    bool dirty_ = true;
    uint64_t version_ = 0;  // of the obstacles
    std::future<MeshData> pending_;
    uint64_t pendingVersion_ = 0;
    static constexpr int kQuietFramesBeforeBuild = 6;
    uint64_t settledVersion_ = 0;
    int quietFrames_ = 0;
    int rebuilds_ = 0;
    int tilesRebuilt_ = 0;
    std::set<int> dirtyTiles_;  // z * across + x, in order
    bool installedUnused_ = false;  // a worker's mesh went in between frames and nothing has asked yet
    std::optional<MeshData> failedAhead_;  // a worker's result with no mesh, for the next Build
    int64_t steppedFrame_ = -1;
    int avoidance_ = 0;
    int destinationsSent_ = 0;            // since the last step
    std::deque<int> waitingDestinations_;  // agent ids

    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
};

}  // namespace engine
