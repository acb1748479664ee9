/*
 * Builds a tiled Recast/Detour mesh of a flat rectangle with the obstacle boxes cut out, and moves
 * agents over it with a Detour crowd. A change of obstacles raises version_ and marks either the
 * whole mesh or the touched tiles as out of date. OnFrameEnd catches up in the background or a few
 * tiles at a time, and EnsureBuilt does what is still missing when a call needs the mesh. agents_
 * keeps each agent's settings, position and destination outside the crowd, so Install can swap
 * mesh, query and crowd together and put the agents back.
 */
#include "engine/NavMeshPlanner.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/Log.h"

namespace engine {
namespace {

// The flag MakeTile gives to walkable polygons and WalkFilter asks for; a polygon whose flags are
// 0 is invisible to searches and to the crowd.
constexpr unsigned short kWalkable = 1;
// Half size of the box searched for the mesh around a point: far enough to reach the mesh from
// the middle of the largest building.
constexpr float kSearchExtents[3] = {6, 2, 6};

// Owners of Recast's build products, freed on every path out of the build.
struct BuildProducts {
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* mesh = rcAllocPolyMesh();
    ~BuildProducts() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
    }
};

dtQueryFilter WalkFilter() {
    dtQueryFilter filter;
    filter.setIncludeFlags(kWalkable);
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

// Built when first needed: the farm's buildings are added as obstacles while it loads, so a mesh
// of the bare ground made here would only be thrown away.
NavMeshPlanner::NavMeshPlanner(const Settings& settings) : settings_(settings) {}

NavMeshPlanner::~NavMeshPlanner() {
    if (pending_.valid()) pending_.wait();  // its mesh, if any, is freed with the future
    // The crowd and the query point into the mesh, so the mesh is freed last.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
}

// ---- The mesh ---------------------------------------------------------------------------------

int NavMeshPlanner::TilesAcross(const Settings& s) {
    // Rounds up, so the last tile may reach past the area: 50 units of ground with 16-unit tiles
    // need ceil(3.125) = 4. The ground drawn in MakeTile still stops at areaMax.
    return std::max(1, static_cast<int>(std::ceil((s.areaMax.x - s.areaMin.x) / (s.cellSize * kTileCells))));
}

int NavMeshPlanner::TilesDown(const Settings& s) {
    return std::max(1, static_cast<int>(std::ceil((s.areaMax.z - s.areaMin.z) / (s.cellSize * kTileCells))));
}

namespace {

// Cells round a tile that are rasterised with it, so its edges meet its neighbours' and the
// agents' radius is kept off obstacles just over the edge.
int TileBorder(const NavMeshPlanner::Settings& s) { return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3; }

// A tile's ground square, grown by its border.
void TileBox(const NavMeshPlanner::Settings& s, int x, int z, float bmin[3], float bmax[3]) {
    // The padding must match the border cells MakeTile adds to cfg.width, or the box and the cell
    // grid would disagree. The height runs from 0.5 below the ground to 2 above it.
    const float side = s.cellSize * NavMeshPlanner::kTileCells, pad = s.cellSize * float(TileBorder(s));
    bmin[0] = s.areaMin.x + side * float(x) - pad;
    bmin[1] = s.areaMin.y - 0.5f;
    bmin[2] = s.areaMin.z + side * float(z) - pad;
    bmax[0] = s.areaMin.x + side * float(x + 1) + pad;
    bmax[1] = s.areaMin.y + 2.0f;
    bmax[2] = s.areaMin.z + side * float(z + 1) + pad;
}

// Height is ignored because MakeTile cuts a box through the full height of the tile. MarkTiles
// uses this same test on the same TileBox, so the tiles it marks are just those whose build takes
// the box in.
bool Overlaps(const Bounds& box, const float bmin[3], const float bmax[3]) {
    const vec3 lo = box.Min(), hi = box.Max();
    return lo.x <= bmax[0] && hi.x >= bmin[0] && lo.z <= bmax[2] && hi.z >= bmin[2];
}

}  // namespace

// Works only from its arguments, so it can run on a worker thread while the planner goes on
// changing. A tile without data means that a step failed or that nothing on it is walkable.
NavMeshPlanner::TileData NavMeshPlanner::MakeTile(const Settings& s, const std::vector<Bounds>& obstacles, int tx, int tz) {
    TileData tile;
    // Set before any early return: RebuildTiles uses the coordinates to remove the old tile even
    // when the new one has no data.
    tile.x = tx;
    tile.z = tz;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = 0.1f;
    cfg.walkableSlopeAngle = 45;
    // Recast counts in cells. Rounding up keeps the clearance at least as large as asked: with 0.1
    // cells, a height of 1.25 becomes 13 cells, not 12.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = 2;
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.0f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = kTileCells;
    cfg.borderSize = TileBorder(s);
    // The border lies on both sides, hence twice. Recast leaves it out of the regions, so the
    // finished polygons cover only the tile itself.
    cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
    TileBox(s, tx, tz, cfg.bmin, cfg.bmax);

    rcContext ctx(false);
    BuildProducts p;
    if (!rcCreateHeightfield(&ctx, *p.heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return tile;
    const float y = s.areaMin.y;
    const float x0 = s.areaMin.x, x1 = s.areaMax.x, z0 = s.areaMin.z, z1 = s.areaMax.z;
    // Two triangles span the whole area, not just this tile; rasterising clips them to the tile's
    // box. Cells beyond the area get no ground and so never become walkable.
    const float verts[] = {x0, y, z0, x0, y, z1, x1, y, z1, x1, y, z0};
    const int tris[] = {0, 1, 2, 0, 2, 3};
    const unsigned char areas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *p.heightfield, cfg.walkableClimb)) return tile;
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.heightfield, *p.compact)) return tile;
    // Obstacles are cut out before the erosion, so agents keep their radius off them too.
    for (const Bounds& box : obstacles) {
        if (!Overlaps(box, cfg.bmin, cfg.bmax)) continue;
        const vec3 lo = box.Min(), hi = box.Max();
        // Takes the tile's own height range in place of the box's, so a box that floats or sinks
        // still blocks the ground under or over it.
        const float omin[3] = {lo.x, cfg.bmin[1], lo.z};
        const float omax[3] = {hi.x, cfg.bmax[1], hi.z};
        rcMarkBoxArea(&ctx, omin, omax, RC_NULL_AREA, *p.compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.compact)) return tile;
    // Monotone regions: no distance field to build, which is most of the time on open ground.
    if (!rcBuildRegionsMonotone(&ctx, *p.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return tile;
    if (!rcBuildContours(&ctx, *p.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.contours)) return tile;
    if (!rcBuildPolyMesh(&ctx, *p.contours, cfg.maxVertsPerPoly, *p.mesh)) return tile;
    // Happens when obstacles and the radius kept off them cover the tile. Detour cannot make data
    // from an empty mesh, so the tile stays a hole.
    if (p.mesh->npolys == 0) return tile;
    // Recast leaves the polygon flags at 0 for the caller to fill; without this loop WalkFilter
    // would reject every polygon.
    for (int i = 0; i < p.mesh->npolys; ++i) p.mesh->flags[i] = p.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

    dtNavMeshCreateParams params{};
    params.verts = p.mesh->verts;
    params.vertCount = p.mesh->nverts;
    params.polys = p.mesh->polys;
    params.polyAreas = p.mesh->areas;
    params.polyFlags = p.mesh->flags;
    params.polyCount = p.mesh->npolys;
    params.nvp = p.mesh->nvp;
    // Flat ground: Detour makes the height detail from the polygons themselves.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    // Back from cells to world units: 2 cells of 0.1 make 0.2.
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    // Detour lays its tile grid over x and z, so its tile y is our z. The lookup in RebuildTiles
    // passes them in the same order.
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, p.mesh->bmin);
    rcVcopy(params.bmax, p.mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return tile;
    // Detour allocated the data, so Detour's own free has to release it. The tile owns it until
    // addTile succeeds.
    tile.data = {data, &dtFree};
    tile.size = dataSize;
    return tile;
}

NavMeshPlanner::MeshData NavMeshPlanner::MakeMeshData(const Settings& s, const std::vector<Bounds>& obstacles) {
    MeshData made;
    made.made = true;
    // Tiles without data are left out, so an empty list means that no tile could be walked on or
    // built.
    for (int z = 0; z < TilesDown(s); ++z)
        for (int x = 0; x < TilesAcross(s); ++x) {
            TileData tile = MakeTile(s, obstacles, x, z);
            if (tile.data) made.tiles.push_back(std::move(tile));
        }
    made.nothingWalkable = made.tiles.empty();
    return made;
}

// A copy rather than a reference, so a worker building from it is not disturbed when obstacles_
// changes.
std::vector<Bounds> NavMeshPlanner::Obstacles() const {
    std::vector<Bounds> boxes;
    boxes.reserve(obstacles_.size());
    for (const auto& [id, box] : obstacles_) boxes.push_back(box);
    return boxes;
}

bool NavMeshPlanner::Build() {
    // A worker already making the mesh of these obstacles is waited for; one making an older mesh
    // is let finish and its mesh dropped.
    MeshData made;
    if (pending_.valid() && pendingVersion_ == version_) made = pending_.get();
    else if (failedAhead_) made = std::move(*failedAhead_);
    else {
        if (pending_.valid()) pending_.get();
        made = MakeMeshData(settings_, Obstacles());
    }
    // Taken or out of date by now. The flags are cleared even if Install then fails, so a failed
    // build is not repeated on every call; the next change of obstacles sets dirty_ again.
    failedAhead_.reset();
    dirty_ = false;
    dirtyTiles_.clear();
    ++rebuilds_;
    return Install(std::move(made));
}

// Makes the new mesh, query and crowd in full before it touches the old ones, so an early return
// leaves those in use.
bool NavMeshPlanner::Install(MeshData made) {
    if (made.tiles.empty()) {
        if (made.nothingWalkable) Log::Error("Navigation mesh: nothing walkable is left");
        return false;
    }
    dtNavMeshParams params{};
    params.orig[0] = settings_.areaMin.x;
    params.orig[1] = settings_.areaMin.y;
    params.orig[2] = settings_.areaMin.z;
    params.tileWidth = params.tileHeight = settings_.cellSize * kTileCells;
    // A 32-bit Detour reference shares its bits between salt, tile and polygon. Giving 22 to the
    // last two leaves 10 for the salt, the least that init accepts. For example, 25 tiles need 5
    // bits, so there is room for 32 tiles of 2^17 = 131072 polygons each.
    int tileBits = 0;
    while ((1 << tileBits) < TilesAcross(settings_) * TilesDown(settings_)) ++tileBits;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    dtNavMesh* mesh = dtAllocNavMesh();
    if (dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return false;
    }
    // A tile that addTile refuses stays owned by made and is freed with it.
    for (TileData& tile : made.tiles)
        if (dtStatusSucceed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
            tile.data.release();  // the mesh frees it now
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
    dtCrowd* crowd = dtAllocCrowd();
    // The crowd's own placement search reaches twice its largest radius; one unit keeps a slime
    // that lands near an obstacle on the mesh.
    crowd->init(settings_.maxAgents, std::max(1.0f, settings_.agentRadius), mesh);
    *crowd->getEditableFilter(0) = WalkFilter();
    // Row i of kAvoidance becomes the crowd's parameter set i, the number that avoidance_ later
    // puts in obstacleAvoidanceType. Values the table does not name keep Detour's defaults.
    for (int i = 0; i < int(std::size(kAvoidance)); ++i) {
        dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(i);
        params.adaptiveDivs = kAvoidance[i].divisions;
        params.adaptiveRings = kAvoidance[i].rings;
        params.adaptiveDepth = kAvoidance[i].depth;
        crowd->setObstacleAvoidanceParams(i, &params);
    }

    // Carry the agents over to the new mesh where they stand.
    for (auto& [id, agent] : agents_) {
        // Must read the old crowd before it is freed below. An agent that is not in it keeps its
        // stored position.
        if (const dtCrowdAgent* a = CrowdAgent(id)) agent.position = {a->npos[0], a->npos[1], a->npos[2]};
        agent.crowdIndex = -1;
    }
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
    navMesh_ = mesh;
    query_ = query;
    crowd_ = crowd;
    // Comes after the three assignments, because JoinCrowd works through crowd_ and query_. Agents
    // start on the new crowd with no velocity.
    for (auto& [id, agent] : agents_) JoinCrowd(agent);
    return true;
}

void NavMeshPlanner::OnFrameEnd() {
    // Obstacles changed a few frames ago and have stayed so since: start the new mesh now, unless
    // a worker is still busy (its mesh is dropped if it is an older one; the next frame tries
    // again). Waiting for the changes to settle spares the work to a run that stops at once.
    if (!dirty_) {
        // A few changed tiles each frame; the crowd walks on the rest meanwhile.
        if (!dirtyTiles_.empty()) {
            RebuildTiles(kTilesPerFrame);
            // Set when the last changed tile is done, so that EnsureBuilt counts the whole batch
            // as one rebuild at its first use.
            if (dirtyTiles_.empty()) installedUnused_ = true;
        }
        return;
    }
    // The obstacles have not changed since that result, so another worker would only fail the same
    // way. Changed clears it, and Build takes it.
    if (failedAhead_) return;
    if (pending_.valid() && pendingVersion_ == version_) {
        // The worker is done: its mesh goes in now, between frames, so the frame that first needs
        // it (a battle's start) does not pay for it. It counts as a rebuild only once it is used,
        // as the mesh made in place would.
        if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        MeshData made = pending_.get();
        if (made.tiles.empty()) {
            failedAhead_ = std::move(made);  // reported when the mesh is needed, not before
            return;
        }
        dirty_ = false;
        dirtyTiles_.clear();
        installedUnused_ = Install(std::move(made));
        return;
    }
    // A new version restarts the count. With a limit of 3, the frame that sees the change counts
    // as 1 and returns, the next returns at 2, and the third goes on.
    if (version_ != settledVersion_) {
        settledVersion_ = version_;
        quietFrames_ = 0;
    }
    if (++quietFrames_ < kQuietFramesBeforeBuild) return;
    // Assigning over a running async future would block until its task ended, so an older worker
    // is polled and its mesh dropped once it is ready.
    if (pending_.valid()) {
        if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        pending_.get();
    }
    // Remembers which obstacles the worker was given; if version_ has moved on when it finishes,
    // its mesh is not installed. The settings and the boxes are passed as copies, so the worker
    // shares nothing with the planner.
    pendingVersion_ = version_;
    pending_ = std::async(std::launch::async, &NavMeshPlanner::MakeMeshData, settings_, Obstacles());
}

// A null was means an added obstacle, a null now a removed one, and both given a moved one.
void NavMeshPlanner::Changed(const Bounds* was, const Bounds* now) {
    ++version_;
    // Without a mesh there are no tiles to patch, so the whole of it is marked and any result made
    // from the old obstacles is dropped.
    if (!navMesh_ || dirty_) {
        dirty_ = true;
        installedUnused_ = false;
        failedAhead_.reset();
        return;
    }
    // Both places count: the ground left behind has to open again and the ground now covered has
    // to close.
    if (was) MarkTiles(*was);
    if (now) MarkTiles(*now);
}

void NavMeshPlanner::MarkTiles(const Bounds& box) {
    const int across = TilesAcross(settings_);
    // Numbers the tiles row by row, which RebuildTiles undoes: with 4 across, x 1 and z 2 give 9,
    // and 9 % 4 = 1, 9 / 4 = 2. As TileBox includes the border, a box just over an edge marks the
    // neighbour too.
    for (int z = 0; z < TilesDown(settings_); ++z)
        for (int x = 0; x < across; ++x) {
            float bmin[3], bmax[3];
            TileBox(settings_, x, z, bmin, bmax);
            if (Overlaps(box, bmin, bmax)) dirtyTiles_.insert(z * across + x);
        }
}

// Needs an installed mesh, which holds because Changed marks tiles only when there is one. The
// boxes are read once, as they are now, so a tile marked by several changes is built a single time
// with all of them.
void NavMeshPlanner::RebuildTiles(size_t most) {
    const std::vector<Bounds> boxes = Obstacles();
    const int across = TilesAcross(settings_);
    for (size_t n = 0; n < most && !dirtyTiles_.empty(); ++n) {
        const int index = *dirtyTiles_.begin();
        dirtyTiles_.erase(dirtyTiles_.begin());
        TileData tile = MakeTile(settings_, boxes, index % across, index / across);
        // addTile refuses a place that is taken, so the old tile goes first. If the new one has no
        // data, the place stays empty.
        if (const dtTileRef old = navMesh_->getTileRefAt(tile.x, tile.z, 0)) navMesh_->removeTile(old, nullptr, nullptr);
        if (tile.data && dtStatusSucceed(navMesh_->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
            tile.data.release();
        ++tilesRebuilt_;
    }
}

// With exact set, the tiles still waiting are all rebuilt before the call goes on. Without it they
// are left to OnFrameEnd, and the caller works on a mesh that may lag behind the obstacles by some
// frames.
void NavMeshPlanner::EnsureBuilt(bool exact) const {
    // The mesh is a cache of the obstacles: rebuilding it does not change what the planner means.
    auto* self = const_cast<NavMeshPlanner*>(this);
    if (dirty_) self->Build();
    else if (exact && !dirtyTiles_.empty()) {
        self->RebuildTiles(dirtyTiles_.size());
        // This batch is counted here, so the flag is cleared to keep the next call from counting
        // it again.
        self->installedUnused_ = false;
        ++self->rebuilds_;
    } else if (installedUnused_) {
        self->installedUnused_ = false;
        ++self->rebuilds_;
    }
}

int NavMeshPlanner::AddObstacle(const Bounds& box) {
    const int id = nextObstacle_++;
    obstacles_[id] = box;
    Changed(nullptr, &box);
    return id;
}

void NavMeshPlanner::MoveObstacle(int id, const Bounds& box) {
    auto it = obstacles_.find(id);
    if (it == obstacles_.end()) return;
    // Copied before the entry is overwritten, as Changed needs the old box to mark the tiles it
    // leaves.
    const Bounds was = it->second;
    it->second = box;
    Changed(&was, &box);
}

void NavMeshPlanner::RemoveObstacle(int id) {
    auto it = obstacles_.find(id);
    if (it == obstacles_.end()) return;
    // Copied because the erase destroys the entry that it points to.
    const Bounds was = it->second;
    obstacles_.erase(it);
    Changed(&was, nullptr);
}

vec3 NavMeshPlanner::NearestPoint(const vec3& p) const {
    EnsureBuilt();
    if (!query_) return p;
    const dtQueryFilter filter = WalkFilter();
    // Searches at ground height whatever p.y is, so a point high above the ground still finds the
    // mesh; the height in the answer comes from the mesh. Without a mesh, or with none in reach, p
    // comes back unchanged.
    const float at[3] = {p.x, settings_.areaMin.y, p.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(at, kSearchExtents, &filter, &ref, nearest)) || !ref) return p;
    return {nearest[0], nearest[1], nearest[2]};
}

bool NavMeshPlanner::IsWalkable(const vec3& p) const {
    const vec3 n = NearestPoint(p);
    return std::abs(n.x - p.x) < 1e-3f && std::abs(n.z - p.z) < 1e-3f && query_;
}

std::vector<vec3> NavMeshPlanner::Plan(const vec3& from, const vec3& to) const {
    EnsureBuilt();
    // With no mesh the answer is the straight way, a single corner at the destination; the same
    // goes below when either end has no mesh near it.
    if (!query_) return {to};
    const dtQueryFilter filter = WalkFilter();
    const float start[3] = {from.x, settings_.areaMin.y, from.z};
    const float end[3] = {to.x, settings_.areaMin.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float startPoint[3], endPoint[3];
    query_->findNearestPoly(start, kSearchExtents, &filter, &startRef, startPoint);
    query_->findNearestPoly(end, kSearchExtents, &filter, &endRef, endPoint);
    if (!startRef || !endRef) return {to};
    dtPolyRef polys[256];
    int polyCount = 0;
    query_->findPath(startRef, endRef, startPoint, endPoint, &filter, polys, &polyCount, 256);
    if (polyCount == 0) return {};
    // A partial path ends at the nearest reachable point to the destination.
    float goal[3];
    rcVcopy(goal, endPoint);
    // The last polygon differs from endRef when the destination cannot be reached or the way fills
    // all 256 places. Aiming at endPoint would then leave the corridor.
    if (polys[polyCount - 1] != endRef) query_->closestPointOnPoly(polys[polyCount - 1], endPoint, goal, nullptr);
    float straight[256 * 3];
    int count = 0;
    query_->findStraightPath(startPoint, goal, polys, polyCount, straight, nullptr, nullptr, &count, 256);
    std::vector<vec3> out;
    // The corners take the destination's height, not the mesh's.
    for (int i = 0; i < count; ++i) out.push_back({straight[i * 3], to.y, straight[i * 3 + 2]});
    // The first corner is the start itself and is dropped when the caller already stands there. If
    // the start had to be moved onto the mesh it is kept, so the walk begins by getting back to
    // the ground that can be walked.
    if (!out.empty() && glm::length(vec3(out.front().x - from.x, 0, out.front().z - from.z)) < 1e-3f)
        out.erase(out.begin());
    return out;
}

// ---- The crowd --------------------------------------------------------------------------------

void NavMeshPlanner::JoinCrowd(Agent& agent) const {
    // Without a crowd the agent exists only in agents_; Install calls this again for every agent
    // once there is one.
    if (!crowd_) return;
    dtCrowdAgentParams params{};
    params.radius = agent.settings.radius;
    params.height = settings_.agentHeight;
    // Eight times the speed brings an agent to full pace in about an eighth of a second: 3.5 units
    // a second gets 28. UpdateAgent uses the same factor.
    params.maxAcceleration = agent.settings.speed * 8;
    params.maxSpeed = agent.settings.speed;
    params.collisionQueryRange = agent.settings.radius * kAvoidance[avoidance_].queryRadii;
    params.pathOptimizationRange = agent.settings.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = static_cast<unsigned char>(avoidance_);
    params.queryFilterType = 0;
    const float pos[3] = {agent.position.x, settings_.areaMin.y, agent.position.z};
    // Gives -1 when the crowd is full. CrowdAgent then answers null, and the agent stands at its
    // stored position.
    agent.crowdIndex = crowd_->addAgent(pos, &params);
    if (agent.crowdIndex >= 0 && agent.hasDestination) {
        // Re-send the destination on the new mesh.
        const dtQueryFilter filter = WalkFilter();
        const float at[3] = {agent.destination.x, settings_.areaMin.y, agent.destination.z};
        dtPolyRef ref = 0;
        float nearest[3];
        query_->findNearestPoly(at, kSearchExtents, &filter, &ref, nearest);
        if (ref) crowd_->requestMoveTarget(agent.crowdIndex, ref, nearest);
    }
}

// The one gate to the crowd's view of an agent: null for an unknown id, an agent that never got a
// place, or no crowd at all. Callers then fall back on what agents_ holds.
const dtCrowdAgent* NavMeshPlanner::CrowdAgent(int id) const {
    const auto it = agents_.find(id);
    if (it == agents_.end() || it->second.crowdIndex < 0 || !crowd_) return nullptr;
    const dtCrowdAgent* a = crowd_->getAgent(it->second.crowdIndex);
    return a && a->active ? a : nullptr;
}

int NavMeshPlanner::AddAgent(const vec3& position, const AgentSettings& settings) {
    // Joining does not need the last changed tiles, so it does not wait for them.
    EnsureBuilt(false);
    const int id = nextAgent_++;
    Agent& agent = agents_[id];
    agent.settings = settings;
    agent.position = position;
    JoinCrowd(agent);
    return id;
}

void NavMeshPlanner::RemoveAgent(int id) {
    const auto it = agents_.find(id);
    if (it == agents_.end()) return;
    if (crowd_ && it->second.crowdIndex >= 0) crowd_->removeAgent(it->second.crowdIndex);
    // The id may still stand in waitingDestinations_; StepAgents skips it there, and ids are not
    // given out twice.
    agents_.erase(it);
}

void NavMeshPlanner::UpdateAgent(int id, const AgentSettings& settings) {
    const auto it = agents_.find(id);
    if (it == agents_.end()) return;
    const AgentSettings& was = it->second.settings;
    if (was.radius == settings.radius && was.speed == settings.speed) return;
    it->second.settings = settings;
    if (const dtCrowdAgent* a = CrowdAgent(id)) {
        // Starts from the agent's current parameters, so the avoidance level and update flags
        // survive the change.
        dtCrowdAgentParams params = a->params;
        params.radius = settings.radius;
        params.maxSpeed = settings.speed;
        params.maxAcceleration = settings.speed * 8;
        crowd_->updateAgentParameters(it->second.crowdIndex, &params);
    }
}

void NavMeshPlanner::SetAgentDestination(int id, const vec3& destination) {
    EnsureBuilt(false);
    const auto it = agents_.find(id);
    if (it == agents_.end()) return;
    // Stored before the crowd is asked, so an agent without a place still gets its destination
    // when JoinCrowd runs.
    it->second.hasDestination = true;
    it->second.destination = destination;
    if (!CrowdAgent(id)) return;
    // Spreads path requests over several steps when many agents are sent off at once. The queue
    // holds only ids, so a newer destination given while waiting replaces the older one, and the
    // waiting flag keeps the id from being queued twice.
    if (destinationsSent_ >= kDestinationsPerStep) {
        if (!it->second.waiting) waitingDestinations_.push_back(id);
        it->second.waiting = true;
        return;
    }
    SendDestination(it->second);
}

void NavMeshPlanner::SendDestination(const Agent& agent) {
    ++destinationsSent_;
    // The destination is the nearest point of the mesh to it: a building's edge, not its middle.
    const dtQueryFilter filter = WalkFilter();
    const float at[3] = {agent.destination.x, settings_.areaMin.y, agent.destination.z};
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(at, kSearchExtents, &filter, &ref, nearest);
    if (ref) crowd_->requestMoveTarget(agent.crowdIndex, ref, nearest);
}

void NavMeshPlanner::StopAgent(int id) {
    const auto it = agents_.find(id);
    if (it == agents_.end()) return;
    // Also makes StepAgents drop a destination of this agent that is still queued.
    it->second.hasDestination = false;
    if (CrowdAgent(id)) crowd_->resetMoveTarget(it->second.crowdIndex);
}

void NavMeshPlanner::StepAgents(int64_t frame, float dt) {
    // Each steered agent may make this call in its own update; only the first one for a frame
    // number moves the crowd.
    if (frame == steppedFrame_) return;
    steppedFrame_ = frame;
    EnsureBuilt(false);
    if (!crowd_ || dt <= 0) return;
    // Starts a new allowance for the step. Queued agents draw on it first, in the order they came,
    // and SetAgentDestination uses what is left until the next step.
    destinationsSent_ = 0;
    while (!waitingDestinations_.empty() && destinationsSent_ < kDestinationsPerStep) {
        const auto it = agents_.find(waitingDestinations_.front());
        waitingDestinations_.pop_front();
        if (it == agents_.end()) continue;
        it->second.waiting = false;
        if (it->second.hasDestination && CrowdAgent(it->first)) SendDestination(it->second);
    }
    const int wanted = AvoidanceFor(agents_.size());
    // Touches the agents only when the level changes. Query range and avoidance type are set
    // together, as in JoinCrowd, so earlier and later members behave alike.
    if (wanted != avoidance_) {
        avoidance_ = wanted;
        for (auto& [id, agent] : agents_)
            if (const dtCrowdAgent* a = CrowdAgent(id)) {
                dtCrowdAgentParams params = a->params;
                params.obstacleAvoidanceType = static_cast<unsigned char>(avoidance_);
                params.collisionQueryRange = agent.settings.radius * kAvoidance[avoidance_].queryRadii;
                crowd_->updateAgentParameters(agent.crowdIndex, &params);
            }
    }
    crowd_->update(dt, nullptr);
}

int NavMeshPlanner::AvoidanceFor(size_t agents) {
    // Needs the rows in rising order of upToAgents. With three rows and limits of 20 and 60 in the
    // first two, 20 agents get row 0, 21 get row 1 and 500 get row 2; the last row's own limit is
    // never read.
    int i = 0;
    while (i + 1 < int(std::size(kAvoidance)) && agents > size_t(kAvoidance[i].upToAgents)) ++i;
    return i;
}

vec3 NavMeshPlanner::AgentPosition(int id) const {
    if (const dtCrowdAgent* a = CrowdAgent(id)) return {a->npos[0], a->npos[1], a->npos[2]};
    const auto it = agents_.find(id);
    // Outside the crowd, the position is the one given to AddAgent or last saved by Install.
    return it == agents_.end() ? vec3(0) : it->second.position;
}

vec3 NavMeshPlanner::AgentVelocity(int id) const {
    if (const dtCrowdAgent* a = CrowdAgent(id)) return {a->vel[0], a->vel[1], a->vel[2]};
    return vec3(0);
}

float NavMeshPlanner::AgentRemainingDistance(int id) const {
    const dtCrowdAgent* a = CrowdAgent(id);
    if (!a || a->targetState == DT_CROWDAGENT_TARGET_NONE) return 0;
    const float* target = a->targetPos;
    // A straight line over the ground to the target on the mesh, so it is shorter than the way
    // still to walk when an obstacle lies between.
    return std::hypot(target[0] - a->npos[0], target[2] - a->npos[2]);
}

}  // namespace engine
