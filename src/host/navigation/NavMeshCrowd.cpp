#include "host/navigation/NavMeshCrowd.h"

#include "host/navigation/NavMeshBake.h"

#include "host/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>
#include <recastnavigation/Recast.h>

namespace host {
namespace {

using navbake::Carve;
using navbake::Corners;
using navbake::InsideHull;
using navbake::kWalkFlag;
using navbake::Owned;
using navbake::XZ;

// Carved obstacles get areas 1..62 by their order so neighbouring obstacles rarely share one.
constexpr int kObstacleAreaCount = 62;
// An agent counts as arrived this close to its destination: Detour slows down exponentially near
// the end of a path and would otherwise never get there.
constexpr float kArriveEpsilon = 0.05f;
// A new destination this close to the current one slides the path's end instead of planning anew,
// so chasers that re-target every frame stay cheap.
constexpr float kRetargetSlack = 1.0f;
// How far the sliding end may miss the new destination before a fresh plan is made instead.
constexpr float kRetargetTolerance = 0.05f;
constexpr int kMaxQueryNodes = 2048;
// Re-carving rebuilds the tiles an obstacle touches, about a millisecond each: one that keeps
// moving while on is re-carved at most this often (game seconds), one that moved once at once.
constexpr float kMinRebakeInterval = 0.25f;
constexpr int kMaxRemainingCorners = 64;
// Polygons an agent's corridor holds, and corners of it an agent steers by (the next two turns
// and what a shortcut looks for).
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 4;
// Full path plans per update; agents waiting for theirs keep walking their old way. Planning
// starts after the agent planned for last, so no one waits for ever.
constexpr int kPlansPerUpdate = 16;
// A path that ends short of its destination (a partial plan) is planned again after this long
// once its end is near (fewer polygons left than this).
constexpr float kPartialReplanDelay = 1.0f;
constexpr int kNearEndPolys = 10;
// Every this many seconds, one agent at a time (the one waiting longest) looks for a shorter way
// through the polygons around it.
constexpr float kTopologyEvery = 0.5f;
// Agents slow down over this many radii before their path's end.
constexpr float kSlowDownRadii = 2.0f;
// Relaxation rounds of that pass, and those after agents a wall stopped have been fixed in place.
constexpr int kRelaxIterations = 10;
constexpr int kFixedIterations = 8;
// Pairs this far apart (a share of the larger radius) beyond touching are watched for a frame.
constexpr float kContactMargin = 0.25f;
// Overlap left alone, and the gap within which agents count as touching (shares of a pair's reach).
constexpr float kRelaxSlack = 0.01f;
constexpr float kTouchSlack = 0.05f;
// Frames an agent that others pushed back does not speed up toward them again: held in a pack,
// it keeps the pace the pack allows instead of pressing in every frame.
constexpr int kHeldFrames = 2;
// A push parts a pair by this share of its overlap, at most by the pair's reach: a little beyond
// settles a pack in fewer rounds.
constexpr float kOverRelax = 1.5f;
// The shortcut along the path ("is the corner after next in sight?"), once every this many frames
// per agent, looking this many radii ahead.
constexpr unsigned kShortcutEvery = 4;
constexpr float kShortcutRadii = 30.0f;
// Polygons Detour's shortcut ray may cross (its own limit).
constexpr int kShortcutPolys = 32;
// An agent on a path finds its corners again this often, and at once when its corridor changed,
// it entered another polygon or it comes within a radius of the next corner; in between it
// steers by the corners it found (the path's end kept where the destination slid).
constexpr unsigned kCornersEvery = 4;
// Half as often while the next corner is farther than this many radii: far off, a step does not
// change which corner comes next.
constexpr float kFarCornerRadii = 5.0f;
// Longest path whose end is slid without Detour's search (a copy of it is made on the stack).
constexpr int kMaxSlidePath = 256;
// An agent walking straight at its destination checks its way is still clear this often.
constexpr unsigned kSightEvery = 6;
constexpr int kSightPolys = 64;
// A walkable box prepared for "how high is the top of this box above (x, z)" queries.
struct Ground {
    Vector3 center;
    Vector3 half;
    Vector3 axes[3];  // the box's local axes in world space
    float minX, maxX, minZ, maxZ;

    explicit Ground(const NavBox& box) : center(box.center), half(box.halfExtents) {
        axes[0] = box.rotation * Vector3::Right();
        axes[1] = box.rotation * Vector3::Up();
        axes[2] = box.rotation * Vector3::Forward();
        minX = minZ = std::numeric_limits<float>::max();
        maxX = maxZ = std::numeric_limits<float>::lowest();
        for (const Vector3& c : Corners(box)) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z);
            maxZ = std::max(maxZ, c.z);
        }
    }

    // Top of the box along the vertical line through (x, z), if the line passes through it.
    bool Top(float x, float z, float& top) const {
        if (x < minX || x > maxX || z < minZ || z > maxZ) return false;
        const Vector3 rel{x - center.x, -center.y, z - center.z};
        float tmin = std::numeric_limits<float>::lowest(), tmax = std::numeric_limits<float>::max();
        const float h[3] = {half.x, half.y, half.z};
        for (int i = 0; i < 3; ++i) {
            const float o = Vector3::Dot(rel, axes[i]);
            const float d = axes[i].y;
            if (std::fabs(d) < 1e-7f) {
                if (o < -h[i] || o > h[i]) return false;
                continue;
            }
            float t0 = (-h[i] - o) / d, t1 = (h[i] - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            tmin = std::max(tmin, t0);
            tmax = std::min(tmax, t1);
            if (tmin > tmax) return false;
        }
        top = tmax;
        return true;
    }
};

// The walkable boxes by where they lie: a grid over their footprints whose cells list the boxes
// reaching into them, in bake order (so ties go as in a scan of all boxes). A height lookup reads
// one cell, not every box of the scene.
class GroundGrid {
public:
    void Build(const std::vector<Ground>& grounds, float cellSize) {
        _from.assign(1, 0);
        _boxes.clear();
        _width = _depth = 0;
        _whole = grounds.size() <= kFewGrounds;
        if (_whole) {
            // So few that looking at each costs less than finding the cell.
            _boxes.resize(grounds.size());
            std::iota(_boxes.begin(), _boxes.end(), 0);
            return;
        }
        // A box without finite bounds has no top anywhere a lookup can name; it is left out.
        const auto bounded = [](const Ground& g) {
            return std::isfinite(g.minX) && std::isfinite(g.maxX) && std::isfinite(g.minZ) && std::isfinite(g.maxZ);
        };
        _minX = _minZ = std::numeric_limits<float>::max();
        _maxX = _maxZ = std::numeric_limits<float>::lowest();
        for (const Ground& g : grounds) {
            if (!bounded(g)) continue;
            _minX = std::min(_minX, g.minX);
            _maxX = std::max(_maxX, g.maxX);
            _minZ = std::min(_minZ, g.minZ);
            _maxZ = std::max(_maxZ, g.maxZ);
        }
        if (_minX > _maxX) return;
        // At most 512 cells a side, however large the scene.
        _perCell = 1 / std::max(cellSize, std::max(_maxX - _minX, _maxZ - _minZ) / 512);
        _width = ColumnOf(_maxX) + 1;
        _depth = RowOf(_maxZ) + 1;
        _from.assign(static_cast<std::size_t>(_width) * _depth + 1, 0);
        const auto each = [&](auto&& visit) {
            for (int i = 0; i < static_cast<int>(grounds.size()); ++i) {
                const Ground& g = grounds[i];
                if (!bounded(g)) continue;
                for (int r = RowOf(g.minZ); r <= RowOf(g.maxZ); ++r)
                    for (int c = ColumnOf(g.minX); c <= ColumnOf(g.maxX); ++c) visit(r * _width + c, i);
            }
        };
        each([&](int cell, int) { ++_from[cell + 1]; });
        std::partial_sum(_from.begin(), _from.end(), _from.begin());
        _boxes.resize(_from.back());
        std::vector<int> fill(_from.begin(), _from.end() - 1);
        each([&](int cell, int box) { _boxes[fill[cell]++] = box; });
    }

    // The boxes whose footprint may hold (x, z); none outside all of them.
    std::pair<const int*, const int*> At(float x, float z) const {
        if (_whole) return {_boxes.data(), _boxes.data() + _boxes.size()};
        if (_width == 0 || !(x >= _minX && x <= _maxX && z >= _minZ && z <= _maxZ)) return {nullptr, nullptr};
        const int cell = RowOf(z) * _width + ColumnOf(x);
        return {_boxes.data() + _from[cell], _boxes.data() + _from[cell + 1]};
    }

private:
    // Only ever asked within the bounds, where truncating is flooring.
    int ColumnOf(float x) const { return static_cast<int>((x - _minX) * _perCell); }
    int RowOf(float z) const { return static_cast<int>((z - _minZ) * _perCell); }

    static constexpr std::size_t kFewGrounds = 4;

    float _minX = 0, _maxX = 0, _minZ = 0, _maxZ = 0, _perCell = 1;
    int _width = 0, _depth = 0;
    bool _whole = true;
    std::vector<int> _from{0}, _boxes;
};

float Dist2D(const float* a, const float* b) {
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

struct NavMeshCrowd::Impl {
    struct Obstacle {
        NavBox box;
        bool active = false;
        bool carved = false;     // has polygons of its own in the current mesh
        NavBox carvedBox;        // the box those polygons were carved for
        std::vector<XZ> hull;    // carved footprint, grown by the agent radius
        float low = 0, high = 0; // floor heights the carving covers
    };

    // Where an agent is with its way to the destination.
    enum class Way : unsigned char {
        None,        // no destination: it brakes
        Requesting,  // waiting for a plan, walking its old way meanwhile
        Valid,       // its corridor leads to the destination (or as near as the mesh allows)
        Failed,      // planning failed; asked again
    };

    struct Agent {
        explicit Agent(AgentId id) : id(id), corridor(std::make_unique<dtPathCorridor>()) { corridor->init(kMaxPath); }

        AgentId id;
        // Removed: a hole in the agents until they are compacted, never placed.
        bool gone = false;
        NavAgentParams params;
        Vector3 position;
        bool hasDestination = false;
        Vector3 destination;
        bool arrived = false;
        bool stopped = false;
        // A new destination came while the path was still being planned.
        bool retargetWhenValid = false;
        Vector3 directTarget;  // the mesh point it last aimed at (walking straight)

        // On the mesh: the polygons from where it stands to its path's end, where it stands on
        // them (the mesh's height), how fast it goes and wants to go.
        std::unique_ptr<dtPathCorridor> corridor;
        float pos[3]{};
        float vel[3]{};
        float desiredVel[3]{};
        dtPolyRef targetRef = 0;
        float targetPos[3]{};
        bool partial = false;  // the corridor ends short of the destination
        // The way it was last pushed back, the speed against it that was left, and for how many
        // more frames it goes no faster against it.
        float heldX = 0, heldZ = 0, heldSpeed = 0;
        int heldFor = 0;
        int cornerCount = 0;
        bool cornersStale = true;
        dtPolyRef cornersFrom = 0;  // the polygon the agent stood on when they were found
        float corners[kMaxCorners * 3]{};
        unsigned char cornerFlags[kMaxCorners]{};
        dtPolyRef cornerPolys[kMaxCorners]{};
    };

    // What the passes over all agents ask of each first, kept apart from the records (in the same
    // order): a pass that only needs to know whether an agent is on the mesh, on a path or due to
    // plan reads a few bytes of it instead of the cache lines of its whole record.
    struct Hot {
        bool placed = false;  // stands on the mesh and walks its corridor
        // Walks straight at its destination, steered here instead of along a planned path.
        bool direct = false;
        Way way = Way::None;
        float sincePlan = 0;
        float sinceTopology = 0;
    };

    NavBakeSettings settings;
    std::vector<NavBox> walkable;
    std::vector<NavBox> blocking;
    std::vector<Ground> grounds;
    GroundGrid groundGrid;

    Owned<dtNavMesh, dtFreeNavMesh> nav;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
    dtQueryFilter filter;
    struct CarvedPoly {
        dtPolyRef ref;
        std::vector<ObstacleId> obstacles;
    };
    std::vector<CarvedPoly> carvedPolys;
    navbake::TileBaker baker;  // the current mesh's tiles
    NavBakeReport lastBake;

    std::map<ObstacleId, Obstacle> obstacles;
    // In id order, the order of every pass over the agents: ids are handed out increasing, so a
    // new agent goes at the end. A removed one leaves a hole until a quarter of them are holes.
    std::vector<Agent> agents;
    std::vector<Hot> hot;  // each agent's, at its place in `agents`
    std::size_t holes = 0;
    // Where each agent is in `agents`, open addressing on the id: the per-agent calls come every
    // frame for every agent, mostly in id order, and consecutive ids sit side by side here.
    // Entries of removed agents stay until the table is rebuilt (they lead to a hole).
    std::vector<std::pair<AgentId, std::uint32_t>> slots;  // id 0: free
    std::size_t slotsUsed = 0;
    AgentId nextAgent = 1;
    AgentId planFrom = 0;  // planning resumes with the first agent from this id on
    ObstacleId nextObstacle = 1;
    // Poly flags changed: agents check that they still stand on walkable ground.
    bool checkGround = false;
    float sinceBuild = kMinRebakeInterval;

    // Chasers share one target: project a destination once per distinct point.
    mutable bool projectedValid = false;
    mutable Vector3 projectedFrom;
    mutable Vector3 projectedTo;
    mutable dtPolyRef projectedRef = 0;

    Impl() {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }

    const Agent* Find(AgentId id) const {
        if (slots.empty()) return nullptr;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t h = id & mask;; h = (h + 1) & mask) {
            const auto& [at, index] = slots[h];
            if (at == id) return agents[index].gone ? nullptr : &agents[index];
            if (at == 0) return nullptr;
        }
    }
    Agent* Find(AgentId id) { return const_cast<Agent*>(std::as_const(*this).Find(id)); }

    Hot& HotOf(const Agent& a) { return hot[&a - agents.data()]; }
    const Hot& HotOf(const Agent& a) const { return hot[&a - agents.data()]; }

    void AddSlot(AgentId id, std::uint32_t index) {
        const std::size_t mask = slots.size() - 1;
        std::size_t h = id & mask;
        while (slots[h].first != 0) h = (h + 1) & mask;
        slots[h] = {id, index};
        ++slotsUsed;
    }

    // A table at most a quarter full of the agents there are.
    void RebuildSlots() {
        std::size_t size = 16;
        while (size < 4 * (agents.size() - holes)) size *= 2;
        slots.assign(size, {0, 0});
        slotsUsed = 0;
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (!agents[i].gone) AddSlot(agents[i].id, static_cast<std::uint32_t>(i));
    }

    Agent& Add(const Vector3& position, const NavAgentParams& params) {
        Agent& a = agents.emplace_back(nextAgent++);
        hot.emplace_back();
        if (2 * (slotsUsed + 1) > slots.size()) {
            RebuildSlots();
        } else {
            AddSlot(a.id, static_cast<std::uint32_t>(agents.size() - 1));
        }
        a.params = params;
        a.position = position;
        Place(a);
        return a;
    }

    void Remove(Agent& a) {
        a.gone = true;
        a.hasDestination = false;
        HotOf(a) = Hot{};
        if (4 * ++holes <= agents.size()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (!agents[i].gone) hot[kept++] = hot[i];
        hot.resize(kept);
        std::erase_if(agents, [](const Agent& x) { return x.gone; });
        holes = 0;
        RebuildSlots();
    }

    void Clear() {
        for (Hot& h : hot) h.placed = false;
        query.reset();
        nav.reset();
        carvedPolys.clear();
        grounds.clear();
        groundGrid.Build(grounds, 1);
        projectedValid = false;
        for (auto& [id, o] : obstacles) o.carved = false;
    }

    bool Build() {
        sinceBuild = 0;
        // Obstacles are carved, on or off, so switching later is only a flag change. The
        // footprint is grown by the agent radius: polygons hold agent centres, not bodies.
        std::vector<Carve> carves;
        int order = 0;
        for (auto& [id, o] : obstacles) {
            o.hull = navbake::Footprint(o.box, settings.agentRadius);
            float low = 0;
            const float high = navbake::VerticalSpan(o.box, low);
            o.low = low - settings.agentHeight;
            o.high = high;
            carves.push_back({o.hull, o.low, o.high, static_cast<unsigned char>(1 + order++ % kObstacleAreaCount)});
        }
        if (!baker.Bake(walkable, blocking, carves, settings)) {
            Clear();
            lastBake = {};
            return false;
        }
        lastBake = {baker.Walkable(), baker.Built()};
        if ((baker.Changed() || !nav) && !Assemble(navbake::TileWorldSize(settings))) {
            Clear();
            return false;
        }
        for (auto& [id, o] : obstacles) {
            o.carvedBox = o.box;
            o.carved = true;
        }
        grounds.clear();
        for (const NavBox& b : walkable) grounds.emplace_back(b);
        groundGrid.Build(grounds, navbake::TileWorldSize(settings));
        MapCarvedPolys(navbake::CellSize(settings), navbake::CellHeight(settings));
        ApplyFlags();
        for (Agent& agent : agents) Place(agent);
        return true;
    }

    // A fresh mesh of the current tiles, with its query and crowd.
    bool Assemble(float tileWorld) {
        Clear();
        dtNavMeshParams params{};
        params.tileWidth = tileWorld;
        params.tileHeight = tileWorld;
        params.maxTiles = 1;
        params.maxPolys = 1;
        for (const navbake::BakedTile& t : baker.Tiles()) {
            if (t.data.empty()) continue;
            ++params.maxTiles;
            params.maxPolys = std::max(params.maxPolys, reinterpret_cast<const dtMeshHeader*>(t.data.data())->polyCount);
        }
        nav.reset(dtAllocNavMesh());
        if (!nav || dtStatusFailed(nav->init(&params))) return false;
        for (const navbake::BakedTile& t : baker.Tiles()) {
            if (t.data.empty()) continue;
            // The mesh writes its links into the data it is given: hand it a copy.
            auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
            if (!data) return false;
            std::copy(t.data.begin(), t.data.end(), data);
            if (dtStatusFailed(nav->addTile(data, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                return false;
            }
        }
        query.reset(dtAllocNavMeshQuery());
        return query && dtStatusSucceed(query->init(nav.get(), kMaxQueryNodes));
    }

    // Which obstacles cover each carved polygon: the polygon's centre tells, with a cell of slack
    // for the voxel edges.
    void MapCarvedPolys(float cs, float ch) {
        carvedPolys.clear();
        const dtNavMesh* cnav = nav.get();
        for (int t = 0; t < cnav->getMaxTiles(); ++t) {
            const dtMeshTile* tile = cnav->getTile(t);
            if (!tile || !tile->header) continue;
            const dtPolyRef base = cnav->getPolyRefBase(tile);
            for (int i = 0; i < tile->header->polyCount; ++i) {
                const dtPoly& poly = tile->polys[i];
                if (poly.getArea() == RC_WALKABLE_AREA || poly.vertCount == 0) continue;
                float cx = 0, cy = 0, cz = 0;
                for (int j = 0; j < poly.vertCount; ++j) {
                    const float* v = &tile->verts[poly.verts[j] * 3];
                    cx += v[0];
                    cy += v[1];
                    cz += v[2];
                }
                const float n = static_cast<float>(poly.vertCount);
                const XZ c{cx / n, cz / n};
                const float y = cy / n;
                CarvedPoly carved{base | static_cast<dtPolyRef>(i), {}};
                for (const auto& [id, o] : obstacles) {
                    if (y < o.low - 2 * ch || y > o.high + 2 * ch) continue;
                    if (InsideHull(o.hull, c, cs)) carved.obstacles.push_back(id);
                }
                carvedPolys.push_back(std::move(carved));
            }
        }
    }

    void ApplyFlags() {
        if (!nav) return;
        for (const CarvedPoly& p : carvedPolys) {
            bool blocked = false;
            for (ObstacleId id : p.obstacles) {
                auto it = obstacles.find(id);
                if (it != obstacles.end() && it->second.active) blocked = true;
            }
            nav->setPolyFlags(p.ref, blocked ? 0 : kWalkFlag);
        }
        projectedValid = false;
        checkGround = true;
    }

    void ObstaclesSwitched() {
        ApplyFlags();
        // Paths planned through (or around) an obstacle are out of date everywhere, not only near it.
        for (Agent& a : agents)
            if (a.hasDestination) Request(a, a.destination);
    }

    bool Stale() const {
        if (walkable.empty()) return false;
        for (const auto& [id, o] : obstacles) {
            if (!o.active) continue;
            if (!o.carved) return true;
            if (o.box.center != o.carvedBox.center || o.box.halfExtents != o.carvedBox.halfExtents ||
                o.box.rotation != o.carvedBox.rotation)
                return true;
        }
        return false;
    }

    // Our own ground under a point: Recast's heights sit up to a cell above the real floor.
    float GroundY(float x, float z, float navY) const {
        const float reach = settings.agentClimb + 2 * settings.cellHeight;
        float best = navY, bestGap = std::numeric_limits<float>::max();
        const auto [first, last] = groundGrid.At(x, z);
        for (const int* box = first; box != last; ++box) {
            float top = 0;
            if (!grounds[*box].Top(x, z, top)) continue;
            const float gap = std::fabs(top - navY);
            if (gap <= reach && gap < bestGap) {
                best = top;
                bestGap = gap;
            }
        }
        return best;
    }

    bool Nearest(Vector3 p, const float* halfExtents, dtPolyRef& ref, float* nearest) const {
        ref = 0;
        if (!query) return false;
        const float pos[3] = {p.x, p.y, p.z};
        if (dtStatusFailed(query->findNearestPoly(pos, halfExtents, &filter, &ref, nearest))) return false;
        return ref != 0;
    }

    bool NearestForAgent(Vector3 p, dtPolyRef& ref, float* nearest) const {
        const float ext[3] = {2.0f, std::max(settings.agentHeight, 1.0f), 2.0f};
        return Nearest(p, ext, ref, nearest);
    }

    bool NearestForDestination(Vector3 p, dtPolyRef& ref, Vector3& nearest) const {
        if (projectedValid && projectedFrom.x == p.x && projectedFrom.y == p.y && projectedFrom.z == p.z) {
            ref = projectedRef;
            nearest = projectedTo;
            return ref != 0;
        }
        const float ext[3] = {2.0f, 2 * std::max(settings.agentHeight, 1.0f), 2.0f};
        float n[3];
        const bool found = Nearest(p, ext, ref, n);
        projectedValid = true;
        projectedFrom = p;
        projectedRef = found ? ref : 0;
        projectedTo = found ? Vector3{n[0], n[1], n[2]} : p;
        nearest = projectedTo;
        return found;
    }

    static float MaxSpeed(const Agent& a) { return a.stopped ? 0.0f : a.params.speed; }

    void Place(Agent& a) {
        Hot& h = HotOf(a);
        if (h.placed || a.gone || !query) return;
        dtPolyRef ref = 0;
        float n[3];
        if (!NearestForAgent(a.position, ref, n)) return;
        h.placed = true;
        a.corridor->reset(ref, n);
        dtVcopy(a.pos, n);
        dtVset(a.vel, 0, 0, 0);
        dtVset(a.desiredVel, 0, 0, 0);
        h.way = Way::None;
        a.partial = false;
        h.sincePlan = h.sinceTopology = 0;
        a.heldFor = 0;
        a.cornerCount = 0;
        a.cornersStale = true;
        a.position = {n[0], GroundY(n[0], n[2], n[1]), n[2]};
        a.arrived = false;
        h.direct = false;
        if (a.hasDestination) Request(a, a.destination);
    }

    void Unplace(Agent& a) { HotOf(a).placed = false; }

    // Drops the way; the agent brakes.
    void StopWalking(Agent& a) {
        HotOf(a).way = Way::None;
        a.targetRef = 0;
        dtVset(a.desiredVel, 0, 0, 0);
    }

    // Asks for a plan to (ref, pos); it is made in the next update.
    void AskPlan(Agent& a, dtPolyRef ref, const float* pos) {
        a.targetRef = ref;
        dtVcopy(a.targetPos, pos);
        HotOf(a).way = ref ? Way::Requesting : Way::Failed;
    }

    float StraightDistance(const Agent& a, Vector3 to) const {
        const Vector3 d = to - a.position;
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    // Full plan to `destination`; an agent already there just stops.
    bool Request(Agent& a, Vector3 destination) {
        a.retargetWhenValid = false;
        HotOf(a).direct = false;
        dtPolyRef ref = 0;
        Vector3 target;
        if (!NearestForDestination(destination, ref, target)) return false;
        a.hasDestination = true;
        a.destination = destination;
        a.arrived = false;
        if (!HotOf(a).placed) return true;
        if (StraightDistance(a, target) <= std::max(a.params.stoppingDistance, kArriveEpsilon)) {
            StopWalking(a);
            a.arrived = true;
            return true;
        }
        const float pos[3] = {target.x, target.y, target.z};
        AskPlan(a, ref, pos);
        return true;
    }

    // A chaser's target mostly moves within the path's last polygon; there Detour's slide along
    // the surface ends at the new point and leaves the path as it is, so the point is set directly.
    // (The path must not pass that polygon earlier: Detour would cut the path back to it.)
    bool MoveTargetWithinLastPoly(dtPathCorridor& corridor, const float* pos) const {
        const int count = corridor.getPathCount();
        if (count <= 0 || count > kMaxSlidePath) return false;
        const dtPolyRef* path = corridor.getPath();
        const dtPolyRef last = path[count - 1];
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(nav->getTileAndPolyByRef(last, &tile, &poly)) || !(poly->flags & filter.getIncludeFlags()) ||
            (poly->flags & filter.getExcludeFlags()))
            return false;
        if (std::find(path, path + count - 1, last) != path + count - 1 || !InsidePoly(last, pos)) return false;
        dtPolyRef copy[kMaxSlidePath];
        std::copy(path, path + count, copy);
        corridor.setCorridor(pos, copy, count);
        return true;
    }

    // Slides the end of a valid path to `destination`; false when a fresh plan is needed.
    bool Slide(Agent& a, Vector3 destination) {
        if (HotOf(a).way != Way::Valid || a.partial) return false;
        dtPolyRef ref = 0;
        Vector3 target;
        if (!NearestForDestination(destination, ref, target)) return false;
        const float pos[3] = {target.x, target.y, target.z};
        if (Dist2D(pos, a.corridor->getTarget()) > kRetargetSlack) return false;
        if (MoveTargetWithinLastPoly(*a.corridor, pos)) {
            // The same polygons: only the path's end moved.
            const int n = a.cornerCount;
            if (n > 0 && (a.cornerFlags[n - 1] & DT_STRAIGHTPATH_END)) dtVcopy(&a.corners[(n - 1) * 3], a.corridor->getTarget());
        } else if (a.corridor->moveTargetPosition(pos, query.get(), &filter)) {
            a.cornersStale = true;
        } else {
            return false;
        }
        if (Dist2D(pos, a.corridor->getTarget()) > kRetargetTolerance) return false;
        dtVcopy(a.targetPos, a.corridor->getTarget());
        a.targetRef = a.corridor->getLastPoly();
        a.destination = destination;
        return true;
    }

    bool SetDestination(Agent& a, Vector3 destination) {
        if (!HotOf(a).placed || !query) {
            if (query) {
                dtPolyRef ref = 0;
                Vector3 target;
                if (!NearestForDestination(destination, ref, target)) return false;
            }
            a.hasDestination = true;
            a.destination = destination;
            a.arrived = false;
            return true;
        }
        if (HotOf(a).direct) {
            dtPolyRef ref = 0;
            Vector3 target;
            if (!NearestForDestination(destination, ref, target)) return false;
            // A jump of the destination may put something in between: plan again.
            if (std::hypot(target.x - a.directTarget.x, target.z - a.directTarget.z) > kRetargetSlack)
                return Request(a, destination);
            a.destination = destination;
            return true;
        }
        if (a.hasDestination && !a.arrived) {
            if (HotOf(a).way == Way::Requesting) {
                // Restarting a pending plan every frame would never let it finish.
                a.destination = destination;
                a.retargetWhenValid = true;
                return true;
            }
            if (Slide(a, destination)) return true;
        }
        if (a.hasDestination && a.arrived) {
            dtPolyRef ref = 0;
            Vector3 target;
            if (NearestForDestination(destination, ref, target) &&
                StraightDistance(a, target) <= std::max(a.params.stoppingDistance, kArriveEpsilon)) {
                a.destination = destination;
                return true;
            }
        }
        return Request(a, destination);
    }

    // Length of the straight path left, from the crowd's corner list or a longer search.
    float PathLength(const Agent& a, int maxCorners) const {
        std::vector<float> verts(maxCorners * 3);
        std::vector<unsigned char> flags(maxCorners);
        std::vector<dtPolyRef> polys(maxCorners);
        const int n = a.corridor->findCorners(verts.data(), flags.data(), polys.data(), maxCorners, query.get(), &filter);
        float length = 0;
        const float* from = a.pos;
        for (int i = 0; i < n; ++i) {
            length += dtVdist(from, &verts[i * 3]);
            from = &verts[i * 3];
        }
        if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) length += dtVdist(from, a.corridor->getTarget());
        return length;
    }

    // An agent as the separation sees it. Where it is pushed to and how fast it goes are arrays
    // of their own (`spots`, `speeds`): the pairs read them in no order of memory, and that small
    // they stay in the nearest cache even for a big pack. Speeds go back to the agents once.
    struct Body {
        std::uint32_t agent;  // its place in `agents`
        float radius, weight;
        int cx, cz;
        bool fixed;  // held by a wall: the others give way
        float fromX, fromZ;  // where its own step took it
    };
    struct Flat {
        float x, z;
    };
    struct Contact {
        int a, b;
        float touch;         // sum of the radii
        float share;         // a's part of a push: the heavier one gives way less
        float moveA, moveB;  // the parts this round, with agents held by a wall not moving
        float apart2;        // squared distance from which on the pair needs no push
    };
    std::vector<Body> bodies;
    std::vector<Flat> spots, speeds;
    std::vector<unsigned> pushedIn;  // the last relaxation round that pushed each body
    std::vector<int> cellHead, cellNext;
    std::vector<Contact> contacts;
    std::vector<int> bodyContactsFrom, bodyContacts;  // each body's contacts
    // The pairs the next relaxation round looks at and the bodies the current round pushed: the
    // first `activeCount` and `pushedCount` of them (room for all is made once a frame).
    std::vector<int> active, pushedBodies;
    std::size_t activeCount = 0, pushedCount = 0;
    std::vector<unsigned> contactListed;  // the round a pair was last listed for
    unsigned round = 0;
    unsigned frame = 0;

    // The agent at `i` after its own step, as a body of the separation.
    void AddBody(std::size_t i) {
        const Agent& a = agents[i];
        const float r = a.params.radius;
        bodies.push_back({static_cast<std::uint32_t>(i), r, r * r, 0, 0, false, a.pos[0], a.pos[2]});
        spots.push_back({a.pos[0], a.pos[2]});
        speeds.push_back({a.vel[0], a.vel[2]});
    }

    // Pairs closer than their radii and a margin, each once, in a fixed order: the bodies go into
    // cells a pair's reach wide (a grid over them, or a hash of cells when they are spread far),
    // and each body looks into its own cell and the four ahead of it.
    void GatherContacts(float margin, float maxRadius) {
        contacts.clear();
        const int n = static_cast<int>(bodies.size());
        const float cell = 2 * maxRadius + margin;
        int minX = std::numeric_limits<int>::max(), minZ = minX, maxX = std::numeric_limits<int>::min(), maxZ = maxX;
        for (int i = 0; i < n; ++i) {
            Body& b = bodies[i];
            b.cx = static_cast<int>(std::floor(spots[i].x / cell));
            b.cz = static_cast<int>(std::floor(spots[i].z / cell));
            minX = std::min(minX, b.cx);
            maxX = std::max(maxX, b.cx);
            minZ = std::min(minZ, b.cz);
            maxZ = std::max(maxZ, b.cz);
        }
        // A grid with a spare cell round it while it is small, else a hash.
        const long long width = static_cast<long long>(maxX) - minX + 3;
        const long long depth = static_cast<long long>(maxZ) - minZ + 3;
        const bool grid = width * depth <= 16LL * n + 64;
        std::size_t buckets = 1;
        if (grid) {
            buckets = static_cast<std::size_t>(width * depth);
        } else {
            while (buckets < 2 * static_cast<std::size_t>(n)) buckets <<= 1;
        }
        const auto slot = [&](int cx, int cz) -> std::size_t {
            if (grid) return static_cast<std::size_t>((cz - minZ + 1) * width + (cx - minX + 1));
            return (static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cz) * 19349663u) & (buckets - 1);
        };
        cellHead.assign(buckets, -1);
        cellNext.resize(n);
        for (int i = n - 1; i >= 0; --i) {
            const std::size_t h = slot(bodies[i].cx, bodies[i].cz);
            cellNext[i] = cellHead[h];
            cellHead[h] = i;
        }
        static constexpr int kAhead[5][2] = {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (int i = 0; i < n; ++i) {
            const Body& a = bodies[i];
            for (const auto& [dx, dz] : kAhead) {
                const int cx = a.cx + dx, cz = a.cz + dz;
                for (int j = cellHead[slot(cx, cz)]; j >= 0; j = cellNext[j]) {
                    const Body& b = bodies[j];
                    if ((dx == 0 && dz == 0 && j <= i) || b.cx != cx || b.cz != cz) continue;
                    const float ox = spots[j].x - spots[i].x, oz = spots[j].z - spots[i].z;
                    const float touch = a.radius + b.radius;
                    if (ox * ox + oz * oz >= (touch + margin) * (touch + margin)) continue;
                    // Two agents without a radius never touch: the pair is a no-op, share it evenly.
                    const float weights = a.weight + b.weight;
                    const float share = weights > 0 ? b.weight / weights : 0.5f;
                    const float apart = touch * (1 - kRelaxSlack);
                    contacts.push_back({i, j, touch, share, share, 1 - share, apart * apart});
                }
            }
        }
    }

    // Each body's contacts, so a round can look only at the pairs a push may have changed.
    void IndexContacts() {
        const std::size_t n = bodies.size();
        bodyContactsFrom.assign(n + 1, 0);
        for (const Contact& c : contacts) {
            ++bodyContactsFrom[c.a + 1];
            ++bodyContactsFrom[c.b + 1];
        }
        for (std::size_t i = 0; i < n; ++i) bodyContactsFrom[i + 1] += bodyContactsFrom[i];
        bodyContacts.resize(2 * contacts.size());
        std::vector<int>& fill = pushedBodies;  // scratch: the next free place of each body
        fill.assign(bodyContactsFrom.begin(), bodyContactsFrom.end() - 1);
        for (int k = 0; k < static_cast<int>(contacts.size()); ++k) {
            bodyContacts[fill[contacts[k].a]++] = k;
            bodyContacts[fill[contacts[k].b]++] = k;
        }
        // Room for every body and pair, and one place more: the lists are written before the
        // check whether the entry is new.
        pushedBodies.resize(n + 1);
        pushedCount = 0;
        contactListed.assign(contacts.size(), 0);
        round = 0;
        // The first round looks at every pair.
        active.resize(contacts.size() + 1);
        std::iota(active.begin(), active.end(), 0);
        activeCount = contacts.size();
    }

    // The pairs of the bodies pushed in the last round, each once: only they can overlap anew.
    // (Without branches: a pair whose bodies were both pushed comes twice, in no order a
    // processor could guess.)
    void ListPairsOfPushed() {
        std::size_t n = 0;
        for (std::size_t p = 0; p < pushedCount; ++p) {
            const int i = pushedBodies[p];
            for (int k = bodyContactsFrom[i]; k < bodyContactsFrom[i + 1]; ++k) {
                const int c = bodyContacts[k];
                active[n] = c;
                n += contactListed[c] != round;
                contactListed[c] = round;
            }
        }
        activeCount = n;
        pushedCount = 0;
    }

    // Agents in touch stop closing in on each other: the speed at which a pair closes along the
    // line between them is taken out, shared as a push would be.
    void StopClosing() {
        for (const Contact& c : contacts) {
            const float ox = spots[c.b].x - spots[c.a].x, oz = spots[c.b].z - spots[c.a].z;
            const float d2 = ox * ox + oz * oz;
            const float reach = c.touch * (1 + kTouchSlack);
            if (d2 >= reach * reach || d2 < 1e-8f) continue;
            Flat& va = speeds[c.a];
            Flat& vb = speeds[c.b];
            const float closing = (va.x - vb.x) * ox + (va.z - vb.z) * oz;
            if (closing <= 0) continue;
            const float k = closing / d2;
            va.x -= ox * k * c.share;
            va.z -= oz * k * c.share;
            vb.x += ox * k * (1 - c.share);
            vb.z += oz * k * (1 - c.share);
        }
    }

    // Pushes overlapping pairs apart until none overlaps by more than a sliver: the listed pairs
    // first, then in each further round the pairs of the bodies the round before pushed (a pair
    // whose bodies stayed put cannot have come to overlap).
    void Relax(int iterations) {
        for (int it = 0; it < iterations && activeCount > 0; ++it) {
            ++round;
            // Pairs next to each other in the list share an agent; walking it with a stride lets
            // the processor work on several independent pairs at once.
            const std::size_t count = activeCount;
            std::size_t stride = count / 7 + 1;
            while (std::gcd(stride, count) != 1) ++stride;
            for (std::size_t k = 0, at = 0; k < count; ++k, at = at + stride >= count ? at + stride - count : at + stride) {
                const Contact& c = contacts[active[at]];
                Flat& a = spots[c.a];
                Flat& b = spots[c.b];
                float ox = b.x - a.x, oz = b.z - a.z;
                float d2 = ox * ox + oz * oz;
                if (d2 >= c.apart2) continue;  // apart enough: no square root needed
                if (d2 < 1e-8f) [[unlikely]] {
                    // On the same spot: part them along a direction fixed by the pair.
                    ox = 1e-4f * std::cos(static_cast<float>(c.a + c.b));
                    oz = 1e-4f * std::sin(static_cast<float>(c.a + c.b));
                    d2 = 1e-8f;
                }
                const float d = std::sqrt(d2);
                const float depth = c.touch - d;
                const float push = depth > c.touch * kRelaxSlack ? std::min(kOverRelax * depth, c.touch) / d : 0.0f;
                a.x -= ox * push * c.moveA;
                a.z -= oz * push * c.moveA;
                b.x += ox * push * c.moveB;
                b.z += oz * push * c.moveB;
                if (push > 0) {
                    for (const int i : {c.a, c.b}) {
                        pushedBodies[pushedCount] = i;
                        pushedCount += pushedIn[i] != round;
                        pushedIn[i] = round;
                    }
                }
            }
            ListPairsOfPushed();
        }
    }

    // Agents a wall held stay put; the others take all of the push. Their pairs, and those still
    // being pushed apart, are relaxed again.
    void HoldFixed() {
        for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
            if (!bodies[i].fixed) continue;
            for (int k = bodyContactsFrom[i]; k < bodyContactsFrom[i + 1]; ++k) {
                const int at = bodyContacts[k];
                Contact& c = contacts[at];
                const bool fa = bodies[c.a].fixed, fb = bodies[c.b].fixed;
                c.moveA = fa ? 0.0f : fb ? 1.0f : c.share;
                c.moveB = fb ? 0.0f : fa ? 1.0f : 1 - c.share;
                if (contactListed[at] == round) continue;
                contactListed[at] = round;
                active[activeCount++] = at;
            }
        }
    }

    // What the others and the walls took back of an agent's own step it does not walk on with,
    // and for a few frames it does not speed up against the push: an agent held in a pack stops
    // pressing into it instead of pushing it on frame after frame. And an agent without a path to
    // follow keeps only the polygon it stands on as its corridor.
    void EndStep(float dt) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Body& b = bodies[i];
            Agent& ag = agents[b.agent];
            if (const Hot& h = hot[b.agent]; h.way == Way::None || h.direct) {
                ag.corridor->reset(ag.corridor->getFirstPoly(), ag.pos);
                ag.partial = false;
            }
            ag.vel[0] = speeds[i].x;
            ag.vel[2] = speeds[i].z;
            const float dx = ag.pos[0] - b.fromX, dz = ag.pos[2] - b.fromZ;
            const float along = ag.vel[0] * dx + ag.vel[2] * dz;
            const float d2 = dx * dx + dz * dz;
            if (along >= 0 || d2 < 1e-12f) continue;
            const float d = std::sqrt(d2);
            // The speed it had into the push, at most the speed the push took away.
            const float cut = std::min(-along / d, d / dt) / d;
            ag.vel[0] += dx * cut;
            ag.vel[2] += dz * cut;
            ag.heldX = dx / d;
            ag.heldZ = dz / d;
            ag.heldSpeed = std::max(0.0f, -(ag.vel[0] * ag.heldX + ag.vel[2] * ag.heldZ));
            ag.heldFor = kHeldFrames;
        }
    }

    // Whether `p` lies over the polygon; `level` tells whether the polygon is flat (then a point
    // on it has the height of any other).
    bool InsidePoly(dtPolyRef ref, const float* p, bool* level = nullptr) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(nav->getTileAndPolyByRef(ref, &tile, &poly))) return false;
        float verts[DT_VERTS_PER_POLYGON * 3];
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        for (int i = 0; i < poly->vertCount; ++i) {
            dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
            low = std::min(low, verts[i * 3 + 1]);
            high = std::max(high, verts[i * 3 + 1]);
        }
        if (level) *level = high - low < 1e-4f;
        return dtPointInPolygon(p, verts, poly->vertCount);
    }

    // Puts bodies back on the mesh: all of them, or those a relaxation round after `pushedAfter`
    // pushed; true when one could not go where it was pushed.
    bool Settle(bool all, unsigned pushedAfter) {
        bool clamped = false;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (!all && pushedIn[i] <= pushedAfter) continue;
            Body& b = bodies[i];
            Flat& at = spots[i];
            Agent& ag = agents[b.agent];
            const float to[3] = {at.x, ag.pos[1], at.z};
            bool level = false;
            if (InsidePoly(ag.corridor->getFirstPoly(), to, &level) && level) {
                // Still on its flat polygon: the corridor's next move starts from here.
                ag.pos[0] = at.x;
                ag.pos[2] = at.z;
                continue;
            }
            if (ag.corridor->movePosition(to, query.get(), &filter)) dtVcopy(ag.pos, ag.corridor->getPos());
            if (std::fabs(ag.pos[0] - at.x) + std::fabs(ag.pos[2] - at.z) > 1e-3f) {
                at.x = ag.pos[0];
                at.z = ag.pos[2];
                b.fixed = true;
                clamped = true;
            }
        }
        return clamped;
    }

    // After each agent's own step, pairs in touch stop closing in, pairs that overlap are pushed
    // apart (gathered once through a grid of cells, then relaxed in a fixed order, bigger agents
    // shoving smaller ones), and every agent is put back onto the mesh along its corridor. Agents
    // a wall stopped stay put in a second round and the others give way. What was taken back of
    // an agent's step it loses of its speed too. The bodies are the agents as their own steps left them.
    void MoveAndSeparate(float dt) {
        pushedIn.assign(bodies.size(), 0);
        contacts.clear();
        float maxRadius = 0;
        for (const Body& b : bodies) maxRadius = std::max(maxRadius, b.radius);
        if (bodies.size() >= 2 && maxRadius > 0) GatherContacts(kContactMargin * maxRadius, maxRadius);
        const bool touching = !contacts.empty();
        if (touching) {
            IndexContacts();
            StopClosing();
            Relax(kRelaxIterations);
        }
        // Every body moved by its own step and is put back on the mesh.
        if (Settle(true, 0) && touching) {
            HoldFixed();
            const unsigned settled = round;
            Relax(kFixedIterations);
            Settle(false, settled);
        }
        EndStep(dt);
    }

    // Whether the straight line from the agent to `target` (on polygon `ref`) stays on the mesh.
    bool InSight(const Agent& a, dtPolyRef ref, Vector3 target) const {
        const float to[3] = {target.x, target.y, target.z};
        float t = 0;
        float normal[3];
        dtPolyRef path[kSightPolys];
        int count = 0;
        const dtStatus status =
            query->raycast(a.corridor->getFirstPoly(), a.pos, to, &filter, &t, normal, path, &count, kSightPolys);
        return dtStatusSucceed(status) && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL) && t > 1.0f && count > 0 &&
               path[count - 1] == ref;
    }

    // An agent walking straight at its destination is given the velocity a path's last stretch
    // would give it (braking over the last radii), so it needs neither corners nor a path. Now
    // and then it checks that its way is still clear, else plans.
    void SteerDirect(Agent& a) {
        dtPolyRef ref = 0;
        Vector3 target;
        if (!NearestForDestination(a.destination, ref, target) ||
            ((frame + a.id) % kSightEvery == 0 && !InSight(a, ref, target))) {
            Request(a, a.destination);
            return;
        }
        a.directTarget = target;
        const float dx = target.x - a.pos[0], dz = target.z - a.pos[2];
        const float distance = std::sqrt(dx * dx + dz * dz);
        const float slowDown = kSlowDownRadii * a.params.radius;
        float speed = 0;
        if (!a.stopped && distance >= 1e-4f)
            speed = a.params.speed * (slowDown > 0 ? std::min(distance, slowDown) / slowDown : 1.0f) / distance;
        dtVset(a.desiredVel, dx * speed, 0, dz * speed);
    }

    // A partial path whose end is near: plan again, the way may have opened.
    void ReplanNearEnd(Agent& a) {
        if (a.corridor->getPathCount() >= kNearEndPolys || a.corridor->getLastPoly() == a.targetRef) return;
        const float target[3] = {a.targetPos[0], a.targetPos[1], a.targetPos[2]};
        AskPlan(a, a.targetRef, target);
    }

    // Ground switched off under an agent (an obstacle switched on where it stands): it is placed
    // again at the nearest walkable point, or waits where it is.
    void CheckGround() {
        checkGround = false;
        for (Agent& a : agents) {
            if (!HotOf(a).placed || query->isValidPolyRef(a.corridor->getFirstPoly(), &filter)) continue;
            const Vector3 at = a.position;
            Unplace(a);
            a.position = at;
            Place(a);
        }
    }

    // Plans the way of agents that asked for one, at most a few an update.
    void Plan() {
        int budget = kPlansPerUpdate;
        const std::size_t from = std::lower_bound(agents.begin(), agents.end(), planFrom,
                                                  [](const Agent& a, AgentId id) { return a.id < id; }) -
                                 agents.begin();
        const auto planIn = [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                if (!hot[i].placed || hot[i].way != Way::Requesting) continue;
                Agent& a = agents[i];
                if (budget-- == 0) {
                    planFrom = a.id;
                    return false;
                }
                if (a.retargetWhenValid) Reaim(a);
                PlanPath(a);
            }
            return true;
        };
        if (planIn(from, agents.size()) && planIn(0, from)) planFrom = 0;
    }

    // A plan that waited for its turn goes to where the destination is now: in a long queue the
    // point it was asked for is stale when it comes, the path would not slide there and the agent
    // would queue again.
    void Reaim(Agent& a) {
        dtPolyRef ref = 0;
        Vector3 target;
        if (!NearestForDestination(a.destination, ref, target)) return;
        const float pos[3] = {target.x, target.y, target.z};
        AskPlan(a, ref, pos);
        a.retargetWhenValid = false;
    }

    // A path from where the agent stands to its target; one that cannot reach it ends at the
    // reachable point nearest it.
    void PlanPath(Agent& a) {
        dtPolyRef path[kMaxPath];
        int count = 0;
        const dtStatus status =
            query->findPath(a.corridor->getFirstPoly(), a.targetRef, a.pos, a.targetPos, &filter, path, &count, kMaxPath);
        float end[3];
        dtVcopy(end, a.targetPos);
        a.partial = count > 0 && path[count - 1] != a.targetRef;
        if (dtStatusFailed(status) || count == 0 ||
            (a.partial && dtStatusFailed(query->closestPointOnPoly(path[count - 1], a.targetPos, end, nullptr)))) {
            HotOf(a).way = Way::Failed;
            return;
        }
        a.corridor->setCorridor(end, path, count);
        a.cornersStale = true;
        HotOf(a).way = Way::Valid;
        HotOf(a).sincePlan = 0;
    }

    // Steers along the corridor: at the next corner, bending early toward the one after it, and
    // slowing down near the path's end. Every few frames it takes a shortcut it can see.
    void SteerAlongPath(Agent& a) {
        const float toCorner = a.cornerCount > 0 ? dtVdist2D(a.pos, a.corners) : 0.0f;
        const unsigned every = toCorner > kFarCornerRadii * a.params.radius ? 2 * kCornersEvery : kCornersEvery;
        if (a.cornersStale || a.cornerCount == 0 || a.corridor->getFirstPoly() != a.cornersFrom ||
            (frame + a.id) % every == 0 || toCorner < a.params.radius) {
            a.cornerCount = a.corridor->findCorners(a.corners, a.cornerFlags, a.cornerPolys, kMaxCorners, query.get(), &filter);
            a.cornersFrom = a.corridor->getFirstPoly();
            a.cornersStale = false;
        }
        const int n = a.cornerCount;
        if (n > 0 && HotOf(a).way == Way::Valid && (frame + a.id) % kShortcutEvery == 0) {
            // A shortcut replaces at most the polygons its ray crossed at the path's start: the
            // corners stand unless the count or that start changed.
            const int count = a.corridor->getPathCount();
            dtPolyRef start[kShortcutPolys];
            std::copy_n(a.corridor->getPath(), std::min(count, kShortcutPolys), start);
            a.corridor->optimizePathVisibility(&a.corners[std::min(1, n - 1) * 3], kShortcutRadii * a.params.radius,
                                              query.get(), &filter);
            if (a.corridor->getPathCount() != count ||
                !std::equal(start, start + std::min(count, kShortcutPolys), a.corridor->getPath()))
                a.cornersStale = true;
        }
        float dir[3] = {0, 0, 0};
        if (n > 0) {
            const float* p0 = &a.corners[0];
            const float* p1 = &a.corners[std::min(1, n - 1) * 3];
            float dir0[3] = {p0[0] - a.pos[0], 0, p0[2] - a.pos[2]};
            float dir1[3] = {p1[0] - a.pos[0], 0, p1[2] - a.pos[2]};
            const float len0 = dtVlen(dir0), len1 = dtVlen(dir1);
            if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
            dtVset(dir, dir0[0] - dir1[0] * len0 * 0.5f, 0, dir0[2] - dir1[2] * len0 * 0.5f);
            const float len = dtVlen(dir);
            if (len > 0) dtVscale(dir, dir, 1.0f / len);
        }
        const float slowDown = kSlowDownRadii * a.params.radius;
        float toGoal = slowDown;
        if (n > 0 && (a.cornerFlags[n - 1] & DT_STRAIGHTPATH_END))
            toGoal = std::min(dtVdist2D(a.pos, &a.corners[(n - 1) * 3]), slowDown);
        const float scale = slowDown > 0 ? toGoal / slowDown : 1.0f;
        dtVscale(a.desiredVel, dir, MaxSpeed(a) * scale);
    }

    // Speeds up toward the wanted velocity within the agent's acceleration and moves on.
    static void Integrate(Agent& a, float dt) {
        const float maxDelta = a.params.acceleration * dt;
        float dv[3];
        dtVsub(dv, a.desiredVel, a.vel);
        const float ds = dtVlen(dv);
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(a.vel, a.vel, dv);
        if (a.heldFor > 0) {
            --a.heldFor;
            const float beyond = -(a.vel[0] * a.heldX + a.vel[2] * a.heldZ) - a.heldSpeed;
            if (beyond > 0) {
                a.vel[0] += a.heldX * beyond;
                a.vel[2] += a.heldZ * beyond;
            }
        }
        if (dtVlen(a.vel) > 0.0001f) {
            dtVmad(a.pos, a.pos, a.vel, dt);
        } else {
            dtVset(a.vel, 0, 0, 0);
        }
    }

    // One update of every agent on the mesh, each pass over them in id order. The first is each
    // agent's own turn: one walking straight steers at its destination, a partial path near its
    // end plans again, and the time since it looked for a shorter way through the polygons round
    // it counts; once the plans are made, the one that waited longest looks.
    void Step(float dt) {
        ++frame;
        if (checkGround) CheckGround();
        constexpr std::size_t kNobody = std::numeric_limits<std::size_t>::max();
        std::size_t longest = kNobody;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            Hot& h = hot[i];
            if (!h.placed) continue;
            h.sincePlan += dt;
            if (h.direct) {
                SteerDirect(agents[i]);
            } else if (h.way == Way::Valid && h.sincePlan > kPartialReplanDelay) {
                ReplanNearEnd(agents[i]);
            }
            if (h.way == Way::None || h.direct) continue;
            h.sinceTopology += dt;
            if (h.sinceTopology >= kTopologyEvery && (longest == kNobody || h.sinceTopology > hot[longest].sinceTopology))
                longest = i;
        }
        Plan();
        if (longest != kNobody) {
            Agent& a = agents[longest];
            if (a.corridor->optimizePathTopology(query.get(), &filter)) a.cornersStale = true;
            hot[longest].sinceTopology = 0;
        }
        bodies.clear();
        spots.clear();
        speeds.clear();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Hot& h = hot[i];
            if (!h.placed) continue;
            if (h.way != Way::None && !h.direct) SteerAlongPath(agents[i]);
            Integrate(agents[i], dt);
            AddBody(i);
        }
        MoveAndSeparate(dt);
    }

    void Advance(float dt) {
        if (!query) return;
        if (dt > 0) Step(dt);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            Agent& a = agents[i];
            Hot& h = hot[i];
            if (!h.placed) {
                Place(a);
                continue;
            }
            a.position = {a.pos[0], GroundY(a.pos[0], a.pos[2], a.pos[1]), a.pos[2]};
            if (!a.hasDestination || a.arrived) continue;
            if (h.direct) {
                if (StraightDistance(a, a.directTarget) <= std::max(a.params.stoppingDistance, kArriveEpsilon)) {
                    StopWalking(a);
                    h.direct = false;
                    a.arrived = true;
                }
                continue;
            }
            if (h.way == Way::Failed) {
                Request(a, a.destination);
                continue;
            }
            if (h.way != Way::Valid) continue;
            if (a.retargetWhenValid) {
                a.retargetWhenValid = false;
                if (!Slide(a, a.destination)) Request(a, a.destination);
                continue;
            }
            const float stop = std::max(a.params.stoppingDistance, kArriveEpsilon);
            const int n = a.cornerCount;
            if (n > 0 && (a.cornerFlags[n - 1] & DT_STRAIGHTPATH_END)) {
                float length = 0;
                const float* from = a.pos;
                for (int k = 0; k < n; ++k) {
                    length += dtVdist2D(from, &a.corners[k * 3]);
                    from = &a.corners[k * 3];
                }
                if (length <= stop) {
                    StopWalking(a);
                    a.arrived = true;
                } else if (n == 1 && !a.partial) {
                    // Nothing left to turn round: steer straight at the destination from now on.
                    h.direct = true;
                    a.directTarget = {a.corners[0], a.corners[1], a.corners[2]};
                }
            }
        }
    }
};

NavMeshCrowd::NavMeshCrowd() : _impl(std::make_unique<Impl>()) {}
NavMeshCrowd::~NavMeshCrowd() = default;

bool NavMeshCrowd::Bake(std::vector<NavBox> walkable, std::vector<NavBox> blocking, const NavBakeSettings& settings) {
    _impl->walkable = std::move(walkable);
    _impl->blocking = std::move(blocking);
    _impl->settings = settings;
    return _impl->Build();
}

bool NavMeshCrowd::HasMesh() const { return _impl->nav != nullptr; }

NavBakeReport NavMeshCrowd::LastBake() const { return _impl->lastBake; }

void NavMeshCrowd::SetBakeThreads(int threads) { _impl->baker.SetThreads(threads); }

std::vector<std::uint8_t> NavMeshCrowd::MeshBytes() const {
    std::vector<std::uint8_t> bytes;
    for (const navbake::BakedTile& t : _impl->baker.Tiles()) {
        for (int v : {t.tx, t.tz, static_cast<int>(t.data.size())}) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
            bytes.insert(bytes.end(), p, p + sizeof v);
        }
        bytes.insert(bytes.end(), t.data.begin(), t.data.end());
    }
    return bytes;
}

bool NavMeshCrowd::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const {
    const float ext[3] = {maxDistance, 2 * std::max(_impl->settings.agentHeight, 1.0f), maxDistance};
    dtPolyRef ref = 0;
    float n[3];
    if (!_impl->Nearest(point, ext, ref, n)) return false;
    // Detour picks among polygons whose bounds meet the box, so its nearest point can lie further.
    if (std::hypot(n[0] - point.x, n[2] - point.z) > maxDistance) return false;
    onMesh = {n[0], _impl->GroundY(n[0], n[2], n[1]), n[2]};
    return true;
}

bool NavMeshCrowd::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    dtPolyRef start = 0, end = 0;
    float startPos[3], endPos[3];
    if (!_impl->NearestForAgent(from, start, startPos) || !_impl->NearestForAgent(to, end, endPos)) return false;
    constexpr int kMaxPolys = 256;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    if (dtStatusFailed(_impl->query->findPath(start, end, startPos, endPos, &_impl->filter, polys, &polyCount, kMaxPolys)) ||
        polyCount == 0)
        return false;
    // A partial path ends on the last polygon reached: aim for its point nearest the goal.
    if (polys[polyCount - 1] != end) {
        bool overPoly = false;
        _impl->query->closestPointOnPoly(polys[polyCount - 1], endPos, endPos, &overPoly);
    }
    float straight[kMaxPolys * 3];
    int count = 0;
    if (dtStatusFailed(_impl->query->findStraightPath(startPos, endPos, polys, polyCount, straight, nullptr, nullptr,
                                                      &count, kMaxPolys)))
        return false;
    for (int i = 0; i < count; ++i) {
        const float* c = straight + 3 * i;
        corners.push_back({c[0], _impl->GroundY(c[0], c[2], c[1]), c[2]});
    }
    return !corners.empty();
}

NavMeshCrowd::ObstacleId NavMeshCrowd::AddObstacle(const NavBox& box, bool active) {
    const ObstacleId id = _impl->nextObstacle++;
    Impl::Obstacle& o = _impl->obstacles[id];
    o.box = box;
    o.active = active;
    return id;
}

void NavMeshCrowd::RemoveObstacle(ObstacleId id) {
    auto it = _impl->obstacles.find(id);
    if (it == _impl->obstacles.end()) return;
    const bool wasActive = it->second.active;
    _impl->obstacles.erase(it);
    if (wasActive) _impl->ObstaclesSwitched();
}

void NavMeshCrowd::SetObstacleBox(ObstacleId id, const NavBox& box) {
    auto it = _impl->obstacles.find(id);
    if (it != _impl->obstacles.end()) it->second.box = box;
}

void NavMeshCrowd::SetObstacleActive(ObstacleId id, bool active) {
    auto it = _impl->obstacles.find(id);
    if (it == _impl->obstacles.end() || it->second.active == active) return;
    it->second.active = active;
    _impl->ObstaclesSwitched();
}

NavMeshCrowd::AgentId NavMeshCrowd::AddAgent(Vector3 position, const NavAgentParams& params) {
    return _impl->Add(position, params).id;
}

void NavMeshCrowd::RemoveAgent(AgentId id) {
    if (Impl::Agent* a = _impl->Find(id)) _impl->Remove(*a);
}

void NavMeshCrowd::SetAgentParams(AgentId id, const NavAgentParams& params) {
    Impl::Agent* a = _impl->Find(id);
    if (!a) return;
    a->params = params;
}

bool NavMeshCrowd::SetDestination(AgentId id, Vector3 destination) {
    Impl::Agent* a = _impl->Find(id);
    return a && _impl->SetDestination(*a, destination);
}

void NavMeshCrowd::ResetPath(AgentId id) {
    Impl::Agent* a = _impl->Find(id);
    if (!a) return;
    a->hasDestination = false;
    a->arrived = false;
    a->retargetWhenValid = false;
    if (_impl->HotOf(*a).placed) _impl->StopWalking(*a);
}

void NavMeshCrowd::SetStopped(AgentId id, bool stopped) {
    Impl::Agent* a = _impl->Find(id);
    if (!a || a->stopped == stopped) return;
    a->stopped = stopped;
    SetAgentParams(id, a->params);
}

bool NavMeshCrowd::Warp(AgentId id, Vector3 position) {
    Impl::Agent* a = _impl->Find(id);
    if (!a) return false;
    // The crowd owns agent positions: a teleport places the agent afresh.
    _impl->Unplace(*a);
    a->position = position;
    _impl->Place(*a);
    return _impl->HotOf(*a).placed;
}

Vector3 NavMeshCrowd::Position(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    return a ? a->position : Vector3{};
}

Vector3 NavMeshCrowd::Velocity(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    if (!a || !_impl->HotOf(*a).placed) return {};
    const float* v = a->vel;
    return {v[0], v[1], v[2]};
}

bool NavMeshCrowd::IsOnMesh(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    return a && _impl->HotOf(*a).placed;
}

NavAgentState NavMeshCrowd::State(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    NavAgentState state;
    if (!a) return state;
    state.position = a->position;
    if (_impl->HotOf(*a).placed) {
        state.onMesh = true;
        state.velocity = {a->vel[0], a->vel[1], a->vel[2]};
    }
    return state;
}

bool NavMeshCrowd::HasDestination(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    return a && a->hasDestination;
}

Vector3 NavMeshCrowd::Destination(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    return a ? a->destination : Vector3{};
}

bool NavMeshCrowd::PathPending(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    if (!a || !a->hasDestination || a->arrived) return false;
    if (!_impl->HotOf(*a).placed) return true;
    return a->retargetWhenValid || _impl->HotOf(*a).way == Impl::Way::Requesting;
}

float NavMeshCrowd::RemainingDistance(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    if (!a || !a->hasDestination) return 0;
    if (PathPending(id)) return Mathf::Infinity;
    if (a->arrived || _impl->HotOf(*a).direct) {
        dtPolyRef ref = 0;
        Vector3 target;
        if (!_impl->NearestForDestination(a->destination, ref, target)) return 0;
        return _impl->StraightDistance(*a, target);
    }
    return _impl->PathLength(*a, kMaxRemainingCorners);
}

void NavMeshCrowd::Update(float dt) {
    if (dt > 0) _impl->sinceBuild += dt;
    if (_impl->sinceBuild >= kMinRebakeInterval && _impl->Stale()) _impl->Build();
    _impl->projectedValid = false;
    _impl->Advance(dt);
}

}  // namespace host
