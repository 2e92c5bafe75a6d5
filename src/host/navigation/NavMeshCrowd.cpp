#include "host/navigation/NavMeshCrowd.h"

#include "host/math/Mathf.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace host {
namespace {

constexpr unsigned short kWalkFlag = 1;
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
// The crowd starts this big and doubles whenever an agent finds it full, so empty slots never
// outnumber the agents by much and there is no cap.
constexpr int kInitialCrowdCapacity = 32;
// Tile edge in cells: small enough that re-carving one obstacle rebuilds little, large enough
// that the tiles' borders do not double the work of a whole bake.
constexpr int kTileCells = 32;

// Owns a Recast/Detour object and frees it with the library's own function.
template <auto Free>
struct Freed {
    template <class T>
    void operator()(T* p) const {
        Free(p);
    }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Freed<Free>>;

struct XZ {
    float x, z;
};

std::array<Vector3, 8> Corners(const NavBox& box) {
    std::array<Vector3, 8> out;
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x, (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                      (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
        out[i] = box.center + box.rotation * local;
    }
    return out;
}

// Convex hull in the x-z plane (monotone chain), counter-clockwise, no repeated points.
std::vector<XZ> Hull(std::vector<XZ> pts) {
    std::sort(pts.begin(), pts.end(), [](XZ a, XZ b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (pts.size() < 3) return pts;
    auto cross = [](XZ o, XZ a, XZ b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<XZ> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

// The box's footprint grown by `offset` all round (Minkowski sum with a circumscribed octagon).
std::vector<XZ> Footprint(const NavBox& box, float offset) {
    std::vector<XZ> pts;
    const float r = offset / std::cos(Mathf::PI / 8.0f);
    for (const Vector3& c : Corners(box)) {
        if (offset <= 0) {
            pts.push_back({c.x, c.z});
            continue;
        }
        for (int k = 0; k < 8; ++k) {
            const float a = (k + 0.5f) * Mathf::PI / 4.0f;
            pts.push_back({c.x + r * std::cos(a), c.z + r * std::sin(a)});
        }
    }
    return Hull(std::move(pts));
}

bool InsideHull(const std::vector<XZ>& hull, XZ p, float tolerance) {
    if (hull.size() < 3) return false;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const XZ a = hull[i];
        const XZ b = hull[(i + 1) % hull.size()];
        const float ex = b.x - a.x, ez = b.z - a.z;
        const float len = std::sqrt(ex * ex + ez * ez);
        if (len <= 0) continue;
        // Counter-clockwise hull: inside is to the left of every edge.
        const float side = (ex * (p.z - a.z) - ez * (p.x - a.x)) / len;
        if (side < -tolerance) return false;
    }
    return true;
}

float VerticalSpan(const NavBox& box, float& low) {
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const Vector3& c : Corners(box)) {
        lo = std::min(lo, c.y);
        hi = std::max(hi, c.y);
    }
    low = lo;
    return hi;
}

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

void AppendBox(const NavBox& box, bool walkable, float walkableCos, std::vector<float>& verts, std::vector<int>& tris,
               std::vector<unsigned char>& areas) {
    const auto corners = Corners(box);
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vector3& c : corners) {
        verts.push_back(c.x);
        verts.push_back(c.y);
        verts.push_back(c.z);
    }
    // Faces by corner index bits: x is bit 0, y bit 1, z bit 2.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        Vector3 faceCenter;
        for (int i : f) faceCenter += corners[i];
        faceCenter = faceCenter * 0.25f;
        const Vector3 outward = faceCenter - box.center;
        const int quad[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (const auto& t : quad) {
            int a = t[0], b = t[1], c = t[2];
            Vector3 n = Vector3::Cross(corners[b] - corners[a], corners[c] - corners[a]);
            // Recast takes (v1 - v0) x (v2 - v0) as the face normal: make it point out of the box.
            if (Vector3::Dot(n, outward) < 0) {
                std::swap(b, c);
                n = -n;
            }
            const float len = n.Magnitude();
            tris.push_back(base + a);
            tris.push_back(base + b);
            tris.push_back(base + c);
            const bool up = len > 0 && n.y / len >= walkableCos;
            areas.push_back(walkable && up ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
}

// A carved obstacle as a tile sees it: its grown footprint, the heights it covers and its area.
struct Carve {
    std::vector<XZ> hull;
    float low = 0, high = 0;
    unsigned char area = 0;
};

// Everything one tile is made from. The build reads nothing else, so equal keys give byte-equal
// tiles whatever thread builds them and whenever.
struct TileJob {
    int tx = 0, tz = 0;
    rcConfig cfg{};
    std::vector<NavBox> walkable;
    std::vector<NavBox> blocking;
    std::vector<Carve> carves;
    float walkableCos = 1;
    float agentHeight = 0, agentRadius = 0, agentClimb = 0;
    std::string key;
    std::vector<unsigned char> data;  // the tile; empty when nothing in it is walkable
    bool built = false;

    std::string Key() const {
        std::string k;
        auto put = [&k](auto v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
        auto putBox = [&](const NavBox& b) {
            for (float f : {b.center.x, b.center.y, b.center.z, b.halfExtents.x, b.halfExtents.y, b.halfExtents.z,
                            b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w})
                put(f);
        };
        put(tx);
        put(tz);
        for (int v : {cfg.width, cfg.height, cfg.tileSize, cfg.borderSize, cfg.walkableHeight, cfg.walkableClimb,
                      cfg.walkableRadius, cfg.maxEdgeLen, cfg.minRegionArea, cfg.mergeRegionArea, cfg.maxVertsPerPoly})
            put(v);
        for (float v : {cfg.cs, cfg.ch, cfg.bmin[0], cfg.bmin[1], cfg.bmin[2], cfg.bmax[0], cfg.bmax[1], cfg.bmax[2],
                        cfg.walkableSlopeAngle, cfg.maxSimplificationError, cfg.detailSampleDist,
                        cfg.detailSampleMaxError, walkableCos, agentHeight, agentRadius, agentClimb})
            put(v);
        put(walkable.size());
        for (const NavBox& b : walkable) putBox(b);
        put(blocking.size());
        for (const NavBox& b : blocking) putBox(b);
        put(carves.size());
        for (const Carve& c : carves) {
            put(c.area);
            put(c.low);
            put(c.high);
            put(c.hull.size());
            for (XZ p : c.hull) {
                put(p.x);
                put(p.z);
            }
        }
        return k;
    }
};

// Voxelises one tile (its border included) and turns it into Detour tile data.
bool BuildTile(TileJob& job) {
    const rcConfig& cfg = job.cfg;
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (const NavBox& b : job.walkable) AppendBox(b, true, job.walkableCos, verts, tris, areas);
    for (const NavBox& b : job.blocking) AppendBox(b, false, job.walkableCos, verts, tris, areas);

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    for (const Carve& c : job.carves) {
        if (c.hull.size() < 3) continue;
        std::vector<float> poly;
        for (XZ p : c.hull) {
            poly.push_back(p.x);
            poly.push_back(0);
            poly.push_back(p.z);
        }
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(c.hull.size()), c.low, c.high, c.area, *chf);
    }

    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    job.data.clear();
    if (pmesh->npolys == 0) return true;

    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = kWalkFlag;
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = job.agentHeight;
    params.walkableRadius = job.agentRadius;
    params.walkableClimb = job.agentClimb;
    params.tileX = job.tx;
    params.tileY = job.tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;
    job.data.assign(data, data + dataSize);
    dtFree(data);
    return true;
}

// Builds the jobs on up to `threads` threads, the calling one included. Each job is built by
// exactly one thread into its own slot, so the order they finish in changes nothing.
void BuildTiles(const std::vector<TileJob*>& jobs, int threads) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) jobs[i]->built = BuildTile(*jobs[i]);
    };
    const int helpers = std::min(std::max(threads, 1), static_cast<int>(jobs.size())) - 1;
    std::vector<std::jthread> pool;
    for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
}

int DefaultBakeThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

// The lowest point of the box's faces an agent could stand on; its top when it has none.
float LowestStandingY(const NavBox& box, float walkableCos) {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    AppendBox(box, true, walkableCos, verts, tris, areas);
    float lowest = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    for (std::size_t t = 0; t < areas.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const float y = verts[static_cast<std::size_t>(tris[t * 3 + k]) * 3 + 1];
            top = std::max(top, y);
            if (areas[t] == RC_WALKABLE_AREA) lowest = std::min(lowest, y);
        }
    }
    return std::min(lowest, top);
}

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

    struct Agent {
        NavAgentParams params;
        Vector3 position;
        int crowdIndex = -1;
        bool hasDestination = false;
        Vector3 destination;
        bool arrived = false;
        bool stopped = false;
        // A new destination came while the path was still being planned.
        bool retargetWhenValid = false;
    };

    NavBakeSettings settings;
    std::vector<NavBox> walkable;
    std::vector<NavBox> blocking;
    std::vector<Ground> grounds;

    Owned<dtNavMesh, dtFreeNavMesh> nav;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
    Owned<dtCrowd, dtFreeCrowd> crowd;
    dtQueryFilter filter;
    struct CarvedPoly {
        dtPolyRef ref;
        std::vector<ObstacleId> obstacles;
    };
    std::vector<CarvedPoly> carvedPolys;
    struct Tile {
        int tx, tz;
        std::string key;
        std::vector<unsigned char> data;  // as the tile builder made it, before the mesh linked it
    };
    std::vector<Tile> tiles;  // the current mesh's tiles in grid order, empty ones (no polygon) too
    int bakeThreads = DefaultBakeThreads();
    NavBakeReport lastBake;

    std::map<ObstacleId, Obstacle> obstacles;
    std::map<AgentId, Agent> agents;  // in id order, the order of every pass over the agents
    std::unordered_map<AgentId, Agent*> agentIndex;  // per-agent calls come every frame for every agent
    AgentId nextAgent = 1;
    ObstacleId nextObstacle = 1;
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

    Agent* Find(AgentId id) {
        auto it = agentIndex.find(id);
        return it == agentIndex.end() ? nullptr : it->second;
    }
    const Agent* Find(AgentId id) const {
        auto it = agentIndex.find(id);
        return it == agentIndex.end() ? nullptr : it->second;
    }

    void Clear() {
        for (auto& [id, agent] : agents) agent.crowdIndex = -1;
        crowd.reset();
        query.reset();
        nav.reset();
        carvedPolys.clear();
        grounds.clear();
        projectedValid = false;
        for (auto& [id, o] : obstacles) o.carved = false;
    }

    float MaxAgentRadius() const {
        float r = settings.agentRadius;
        for (const auto& [id, a] : agents) r = std::max(r, a.params.radius);
        return std::max(r, 0.1f);
    }

    bool Build() {
        sinceBuild = 0;
        const float cs = std::max(settings.cellSize, 0.01f);
        const float ch = std::max(settings.cellHeight, 0.01f);
        rcConfig cfg{};
        cfg.cs = cs;
        cfg.ch = ch;
        cfg.walkableSlopeAngle = settings.maxSlope;
        cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
        cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
        cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
        cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
        cfg.maxSimplificationError = 1.3f;
        // Keep tiny regions: a small carved obstacle must not vanish from the mesh.
        cfg.minRegionArea = 4;
        cfg.mergeRegionArea = 400;
        cfg.maxVertsPerPoly = 6;
        cfg.detailSampleDist = cs * 6.0f;
        cfg.detailSampleMaxError = ch;
        cfg.tileSize = kTileCells;
        // The border holds what lies next to the tile, so erosion and regions match its neighbours.
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;

        // Obstacles are carved, on or off, so switching later is only a flag change. The
        // footprint is grown by the agent radius: polygons hold agent centres, not bodies.
        std::vector<Carve> carves;
        int order = 0;
        for (auto& [id, o] : obstacles) {
            o.hull = Footprint(o.box, settings.agentRadius);
            float low = 0;
            const float high = VerticalSpan(o.box, low);
            o.low = low - settings.agentHeight;
            o.high = high;
            carves.push_back({o.hull, o.low, o.high, static_cast<unsigned char>(1 + order++ % kObstacleAreaCount)});
        }

        std::vector<TileJob> jobs = PlanTiles(cfg, carves);
        if (jobs.empty()) {
            Clear();
            tiles.clear();
            lastBake = {};
            return false;
        }

        // Tiles whose inputs are what the current mesh was built from are kept as they are.
        std::map<std::pair<int, int>, const Tile*> current;
        for (const Tile& t : tiles) current[{t.tx, t.tz}] = &t;
        std::vector<TileJob*> pending;
        for (TileJob& job : jobs) {
            auto it = current.find({job.tx, job.tz});
            if (it != current.end() && it->second->key == job.key) {
                job.data = it->second->data;
                job.built = true;
            } else {
                pending.push_back(&job);
            }
        }
        BuildTiles(pending, bakeThreads);

        std::vector<Tile> next;
        for (TileJob& job : jobs) {
            if (!job.built) {
                Clear();
                tiles.clear();
                lastBake = {};
                return false;
            }
            next.push_back({job.tx, job.tz, std::move(job.key), std::move(job.data)});
        }
        const bool unchanged = nav && next.size() == tiles.size() &&
                               std::equal(next.begin(), next.end(), tiles.begin(), [](const Tile& a, const Tile& b) {
                                   return a.tx == b.tx && a.tz == b.tz && a.key == b.key;
                               });
        tiles = std::move(next);
        lastBake = {static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return !t.data.empty(); })),
                    static_cast<int>(pending.size())};
        if (!unchanged && !Assemble(cs * kTileCells)) {
            Clear();
            tiles.clear();
            return false;
        }
        for (auto& [id, o] : obstacles) {
            o.carvedBox = o.box;
            o.carved = true;
        }
        grounds.clear();
        for (const NavBox& b : walkable) grounds.emplace_back(b);
        MapCarvedPolys(cs, ch);
        ApplyFlags();
        for (auto& [id, agent] : agents) Place(agent);
        return true;
    }

    // One job per tile of the world-aligned grid that has walkable ground within its reach,
    // each holding only the boxes and carvings that reach into it.
    std::vector<TileJob> PlanTiles(const rcConfig& base, const std::vector<Carve>& carves) const {
        const float tileWorld = base.cs * static_cast<float>(base.tileSize);
        const float reach = base.cs * static_cast<float>(base.borderSize);
        const float walkableCos = std::cos(settings.maxSlope * Mathf::Deg2Rad);
        struct Bounds {
            float minX, maxX, minY, maxY, minZ, maxZ;
        };
        auto boundsOf = [](const NavBox& b) {
            Bounds r{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
            for (const Vector3& c : Corners(b)) {
                r.minX = std::min(r.minX, c.x);
                r.maxX = std::max(r.maxX, c.x);
                r.minY = std::min(r.minY, c.y);
                r.maxY = std::max(r.maxY, c.y);
                r.minZ = std::min(r.minZ, c.z);
                r.maxZ = std::max(r.maxZ, c.z);
            }
            return r;
        };
        std::vector<Bounds> walkBounds, blockBounds, carveBounds;
        Bounds all{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 0, 0,
                   std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
        std::vector<float> standing;
        for (const NavBox& b : walkable) {
            standing.push_back(LowestStandingY(b, walkableCos));
            walkBounds.push_back(boundsOf(b));
            all.minX = std::min(all.minX, walkBounds.back().minX);
            all.maxX = std::max(all.maxX, walkBounds.back().maxX);
            all.minZ = std::min(all.minZ, walkBounds.back().minZ);
            all.maxZ = std::max(all.maxZ, walkBounds.back().maxZ);
        }
        for (const NavBox& b : blocking) blockBounds.push_back(boundsOf(b));
        for (const Carve& c : carves) {
            Bounds r{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), c.low, c.high,
                     std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
            for (XZ p : c.hull) {
                r.minX = std::min(r.minX, p.x);
                r.maxX = std::max(r.maxX, p.x);
                r.minZ = std::min(r.minZ, p.z);
                r.maxZ = std::max(r.maxZ, p.z);
            }
            carveBounds.push_back(r);
        }

        std::vector<TileJob> jobs;
        if (walkable.empty()) return jobs;
        const int tx0 = static_cast<int>(std::floor(all.minX / tileWorld));
        const int tx1 = static_cast<int>(std::ceil(all.maxX / tileWorld)) - 1;
        const int tz0 = static_cast<int>(std::floor(all.minZ / tileWorld));
        const int tz1 = static_cast<int>(std::ceil(all.maxZ / tileWorld)) - 1;
        for (int tz = tz0; tz <= std::max(tz0, tz1); ++tz) {
            for (int tx = tx0; tx <= std::max(tx0, tx1); ++tx) {
                const float x0 = static_cast<float>(tx) * tileWorld - reach, x1 = static_cast<float>(tx + 1) * tileWorld + reach;
                const float z0 = static_cast<float>(tz) * tileWorld - reach, z1 = static_cast<float>(tz + 1) * tileWorld + reach;
                auto touches = [&](const Bounds& b) { return b.maxX >= x0 && b.minX <= x1 && b.maxZ >= z0 && b.minZ <= z1; };
                TileJob job;
                job.tx = tx;
                job.tz = tz;
                float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
                for (std::size_t i = 0; i < walkable.size(); ++i) {
                    if (!touches(walkBounds[i])) continue;
                    job.walkable.push_back(walkable[i]);
                    minY = std::min(minY, standing[i]);
                    maxY = std::max(maxY, walkBounds[i].maxY);
                }
                if (job.walkable.empty()) continue;
                for (std::size_t i = 0; i < blocking.size(); ++i)
                    if (touches(blockBounds[i])) job.blocking.push_back(blocking[i]);
                for (std::size_t i = 0; i < carves.size(); ++i)
                    if (touches(carveBounds[i])) job.carves.push_back(carves[i]);
                job.cfg = base;
                job.cfg.bmin[0] = x0;
                job.cfg.bmin[2] = z0;
                job.cfg.bmax[0] = x1;
                job.cfg.bmax[2] = z1;
                // Heights sit on one lattice of cells for every tile, so neighbours' edges meet.
                // Below a step under the lowest ground nothing changes where agents can stand,
                // and leaving it out spares the voxels of the floors' undersides.
                job.cfg.bmin[1] = (std::floor((minY - settings.agentClimb) / base.ch) - 1) * base.ch;
                job.cfg.bmax[1] = maxY + settings.agentHeight + 2 * base.ch;
                job.walkableCos = walkableCos;
                job.agentHeight = settings.agentHeight;
                job.agentRadius = settings.agentRadius;
                job.agentClimb = settings.agentClimb;
                job.key = job.Key();
                jobs.push_back(std::move(job));
            }
        }
        return jobs;
    }

    // A fresh mesh of the current tiles, with its query and crowd.
    bool Assemble(float tileWorld) {
        Clear();
        dtNavMeshParams params{};
        params.tileWidth = tileWorld;
        params.tileHeight = tileWorld;
        params.maxTiles = 1;
        params.maxPolys = 1;
        for (const Tile& t : tiles) {
            if (t.data.empty()) continue;
            ++params.maxTiles;
            params.maxPolys = std::max(params.maxPolys, reinterpret_cast<const dtMeshHeader*>(t.data.data())->polyCount);
        }
        nav.reset(dtAllocNavMesh());
        if (!nav || dtStatusFailed(nav->init(&params))) return false;
        for (const Tile& t : tiles) {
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
        crowd.reset(dtAllocCrowd());
        int capacity = kInitialCrowdCapacity;
        while (capacity < static_cast<int>(agents.size())) capacity *= 2;
        if (!query || dtStatusFailed(query->init(nav.get(), kMaxQueryNodes)) || !crowd ||
            !crowd->init(capacity, MaxAgentRadius(), nav.get()))
            return false;
        *crowd->getEditableFilter(0) = filter;
        return true;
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
    }

    void ObstaclesSwitched() {
        ApplyFlags();
        // Paths planned through (or around) an obstacle are out of date everywhere, not only near it.
        for (auto& [id, a] : agents)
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
        for (const Ground& g : grounds) {
            float top = 0;
            if (!g.Top(x, z, top)) continue;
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

    dtCrowdAgentParams CrowdParams(const Agent& a) const {
        dtCrowdAgentParams p{};
        p.radius = a.params.radius;
        p.height = a.params.height;
        p.maxAcceleration = a.params.acceleration;
        p.maxSpeed = a.stopped ? 0.0f : a.params.speed;
        p.collisionQueryRange = a.params.radius * 8.0f;
        p.pathOptimizationRange = a.params.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    void Place(Agent& a) {
        if (a.crowdIndex >= 0 || !crowd) return;
        dtPolyRef ref = 0;
        float n[3];
        if (!NearestForAgent(a.position, ref, n)) return;
        const dtCrowdAgentParams p = CrowdParams(a);
        int idx = crowd->addAgent(n, &p);
        if (idx < 0 && Grow()) idx = crowd->addAgent(n, &p);
        if (idx < 0) return;
        a.crowdIndex = idx;
        a.position = {n[0], GroundY(n[0], n[2], n[1]), n[2]};
        a.arrived = false;
        if (a.hasDestination) Request(a, a.destination);
    }

    // Moves every placed agent into a crowd of twice the size, keeping where it is, how fast it
    // goes and where it is headed.
    bool Grow() {
        Owned<dtCrowd, dtFreeCrowd> bigger(dtAllocCrowd());
        if (!bigger || !bigger->init(crowd->getAgentCount() * 2, MaxAgentRadius(), nav.get())) return false;
        *bigger->getEditableFilter(0) = filter;
        Owned<dtCrowd, dtFreeCrowd> old = std::move(crowd);
        crowd = std::move(bigger);
        for (auto& [id, a] : agents) {
            if (a.crowdIndex < 0) continue;
            const dtCrowdAgent* from = old->getAgent(a.crowdIndex);
            const dtCrowdAgentParams p = CrowdParams(a);
            a.crowdIndex = crowd->addAgent(from->npos, &p);
            dtCrowdAgent* to = crowd->getEditableAgent(a.crowdIndex);
            dtVcopy(to->vel, from->vel);
            dtVcopy(to->dvel, from->dvel);
            dtVcopy(to->nvel, from->nvel);
            if (a.hasDestination && !a.arrived) Request(a, a.destination);
        }
        return true;
    }

    void Unplace(Agent& a) {
        if (a.crowdIndex >= 0 && crowd) crowd->removeAgent(a.crowdIndex);
        a.crowdIndex = -1;
    }

    float StraightDistance(const Agent& a, Vector3 to) const {
        const Vector3 d = to - a.position;
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    // Full plan to `destination`; an agent already there just stops.
    bool Request(Agent& a, Vector3 destination) {
        a.retargetWhenValid = false;
        dtPolyRef ref = 0;
        Vector3 target;
        if (!NearestForDestination(destination, ref, target)) return false;
        a.hasDestination = true;
        a.destination = destination;
        a.arrived = false;
        if (a.crowdIndex < 0) return true;
        if (StraightDistance(a, target) <= std::max(a.params.stoppingDistance, kArriveEpsilon)) {
            crowd->resetMoveTarget(a.crowdIndex);
            a.arrived = true;
            return true;
        }
        const float pos[3] = {target.x, target.y, target.z};
        return crowd->requestMoveTarget(a.crowdIndex, ref, pos);
    }

    // Slides the end of a valid path to `destination`; false when a fresh plan is needed.
    bool Slide(Agent& a, Vector3 destination) {
        dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex);
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->partial) return false;
        dtPolyRef ref = 0;
        Vector3 target;
        if (!NearestForDestination(destination, ref, target)) return false;
        const float pos[3] = {target.x, target.y, target.z};
        if (Dist2D(pos, ag->corridor.getTarget()) > kRetargetSlack) return false;
        if (!ag->corridor.moveTargetPosition(pos, query.get(), &filter)) return false;
        if (Dist2D(pos, ag->corridor.getTarget()) > kRetargetTolerance) return false;
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        ag->targetRef = ag->corridor.getLastPoly();
        a.destination = destination;
        return true;
    }

    bool SetDestination(Agent& a, Vector3 destination) {
        if (a.crowdIndex < 0 || !crowd) {
            if (crowd) {
                dtPolyRef ref = 0;
                Vector3 target;
                if (!NearestForDestination(destination, ref, target)) return false;
            }
            a.hasDestination = true;
            a.destination = destination;
            a.arrived = false;
            return true;
        }
        const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex);
        if (a.hasDestination && !a.arrived) {
            const unsigned char state = ag->targetState;
            if (state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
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
        dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex);
        std::vector<float> verts(maxCorners * 3);
        std::vector<unsigned char> flags(maxCorners);
        std::vector<dtPolyRef> polys(maxCorners);
        const int n = ag->corridor.findCorners(verts.data(), flags.data(), polys.data(), maxCorners, query.get(), &filter);
        float length = 0;
        const float* from = ag->npos;
        for (int i = 0; i < n; ++i) {
            length += dtVdist(from, &verts[i * 3]);
            from = &verts[i * 3];
        }
        if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) length += dtVdist(from, ag->corridor.getTarget());
        return length;
    }

    void Advance(float dt) {
        if (!crowd) return;
        if (dt > 0) crowd->update(dt, nullptr);
        for (auto& [id, a] : agents) {
            if (a.crowdIndex < 0) {
                Place(a);
                continue;
            }
            const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex);
            if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
                // Pushed off the mesh (an obstacle switched on under it): re-place at the nearest
                // walkable point, or wait where it is.
                const Vector3 at = a.position;
                Unplace(a);
                a.position = at;
                Place(a);
                continue;
            }
            a.position = {ag->npos[0], GroundY(ag->npos[0], ag->npos[2], ag->npos[1]), ag->npos[2]};
            if (!a.hasDestination || a.arrived) continue;
            if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                Request(a, a.destination);
                continue;
            }
            if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
            if (a.retargetWhenValid) {
                a.retargetWhenValid = false;
                if (!Slide(a, a.destination)) Request(a, a.destination);
                continue;
            }
            const float stop = std::max(a.params.stoppingDistance, kArriveEpsilon);
            if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
                float length = 0;
                const float* from = ag->npos;
                for (int i = 0; i < ag->ncorners; ++i) {
                    length += dtVdist2D(from, &ag->cornerVerts[i * 3]);
                    from = &ag->cornerVerts[i * 3];
                }
                if (length <= stop) {
                    crowd->resetMoveTarget(a.crowdIndex);
                    a.arrived = true;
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

void NavMeshCrowd::SetBakeThreads(int threads) { _impl->bakeThreads = std::max(threads, 1); }

std::vector<std::uint8_t> NavMeshCrowd::MeshBytes() const {
    std::vector<std::uint8_t> bytes;
    for (const Impl::Tile& t : _impl->tiles) {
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
    const AgentId id = _impl->nextAgent++;
    Impl::Agent& a = _impl->agents[id];
    _impl->agentIndex.emplace(id, &a);
    a.params = params;
    a.position = position;
    _impl->Place(a);
    return id;
}

void NavMeshCrowd::RemoveAgent(AgentId id) {
    Impl::Agent* a = _impl->Find(id);
    if (!a) return;
    _impl->Unplace(*a);
    _impl->agents.erase(id);
    _impl->agentIndex.erase(id);
}

void NavMeshCrowd::SetAgentParams(AgentId id, const NavAgentParams& params) {
    Impl::Agent* a = _impl->Find(id);
    if (!a) return;
    a->params = params;
    if (a->crowdIndex >= 0) {
        const dtCrowdAgentParams p = _impl->CrowdParams(*a);
        _impl->crowd->updateAgentParameters(a->crowdIndex, &p);
    }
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
    if (a->crowdIndex >= 0) _impl->crowd->resetMoveTarget(a->crowdIndex);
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
    // The crowd owns agent positions: a teleport is a remove and a fresh add.
    _impl->Unplace(*a);
    a->position = position;
    _impl->Place(*a);
    return a->crowdIndex >= 0;
}

Vector3 NavMeshCrowd::Position(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    return a ? a->position : Vector3{};
}

Vector3 NavMeshCrowd::Velocity(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    if (!a || a->crowdIndex < 0) return {};
    const float* v = _impl->crowd->getAgent(a->crowdIndex)->vel;
    return {v[0], v[1], v[2]};
}

bool NavMeshCrowd::IsOnMesh(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    return a && a->crowdIndex >= 0;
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
    if (a->crowdIndex < 0) return true;
    const unsigned char state = _impl->crowd->getAgent(a->crowdIndex)->targetState;
    return a->retargetWhenValid || state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshCrowd::RemainingDistance(AgentId id) const {
    const Impl::Agent* a = _impl->Find(id);
    if (!a || !a->hasDestination) return 0;
    if (PathPending(id)) return Mathf::Infinity;
    if (a->arrived) {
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
