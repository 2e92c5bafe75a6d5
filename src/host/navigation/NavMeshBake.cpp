/*
 * Bakes walkable boxes, blocking boxes and carved areas into Detour navigation tiles with Recast.
 * PlanTiles cuts the ground into jobs on a world-aligned grid, each with its own copy of the
 * inputs and a key made from their bytes. TileBaker::Bake keeps the data of tiles whose key is
 * unchanged, has BuildTiles run BuildTile for the others on several threads, and swaps in the new
 * set only when every tile succeeded. If one fails, or there is no walkable ground, the baker ends
 * up with no tiles.
 */
#include "host/navigation/NavMeshBake.h"

#include "host/math/Mathf.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <thread>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace host::navbake {
namespace {

// Convex hull in the x-z plane (monotone chain), counter-clockwise, no repeated points.
std::vector<XZ> Hull(std::vector<XZ> pts) {
    // The chain needs the points in order of x, then z, so that the first and last are sure to be
    // hull corners.
    std::sort(pts.begin(), pts.end(), [](XZ a, XZ b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (pts.size() < 3) return pts;
    // Positive when b lies to the left of the line from o to a. Popping on zero as well drops
    // points in the middle of a straight edge.
    auto cross = [](XZ o, XZ a, XZ b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<XZ> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The way back adds the other side of the hull. The limit t stops it from popping points of
    // the first side, which ends at the last sorted point.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry is dropped: a unit
    // square fills five entries and keeps four.
    hull.resize(k - 1);
    return hull;
}

void AppendBox(const NavBox& box, bool walkable, float walkableCos, std::vector<float>& verts, std::vector<int>& tris,
               std::vector<unsigned char>& areas) {
    const auto corners = Corners(box);
    // Boxes share one vertex array, so this box's indices are shifted by the vertices already
    // there.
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
        // Each row of kFaces lists its corners in order around the face, so a cut from the first
        // to the third corner gives two triangles that cover it.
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
            // n.y / len is the cosine of the face's slope. With a 45 degree limit (0.707) a 30
            // degree face passes at 0.866 and a 60 degree one fails at 0.5. A box flattened to
            // zero thickness has faces with len 0, which are not walkable.
            const bool up = len > 0 && n.y / len >= walkableCos;
            // Blocking boxes go in as solid geometry without ground: they take up space and
            // headroom, but nobody can stand on them.
            areas.push_back(walkable && up ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
}

// Everything one tile is made from. The build reads nothing else, so equal keys give byte-equal
// tiles whatever thread builds them and whenever.
struct TileJob {
    int tx = 0, tz = 0;
    rcConfig cfg{};
    std::vector<NavBox> walkable;
    std::vector<NavBox> blocking;
    std::vector<Carve> carves;
    float walkableCos = 1;
    // World units as given, which the tile header receives; cfg holds the same limits rounded to
    // whole cells for the voxel steps.
    float agentHeight = 0, agentRadius = 0, agentClimb = 0;
    std::string key;
    std::vector<unsigned char> data;  // the tile; empty when nothing in it is walkable
    // Tells a failed build from a tile that was built but came out empty.
    bool built = false;

    std::string Key() const {
        std::string k;
        // Values are appended one by one because whole structs may contain padding bytes that
        // differ between equal inputs.
        auto put = [&k](auto v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
        auto putBox = [&](const NavBox& b) {
            for (float f : {b.center.x, b.center.y, b.center.z, b.halfExtents.x, b.halfExtents.y, b.halfExtents.z,
                            b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w})
                put(f);
        };
        put(tx);
        put(tz);
        // Any further setting that BuildTile comes to read must be added to the key, or Bake would
        // keep old tiles after that setting changed.
        for (int v : {cfg.width, cfg.height, cfg.tileSize, cfg.borderSize, cfg.walkableHeight, cfg.walkableClimb,
                      cfg.walkableRadius, cfg.maxEdgeLen, cfg.minRegionArea, cfg.mergeRegionArea, cfg.maxVertsPerPoly})
            put(v);
        for (float v : {cfg.cs, cfg.ch, cfg.bmin[0], cfg.bmin[1], cfg.bmin[2], cfg.bmax[0], cfg.bmax[1], cfg.bmax[2],
                        cfg.walkableSlopeAngle, cfg.maxSimplificationError, cfg.detailSampleDist,
                        cfg.detailSampleMaxError, walkableCos, agentHeight, agentRadius, agentClimb})
            put(v);
        // The counts keep the lists apart: without them, a box moved from the end of walkable to
        // the start of blocking would give the same key.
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

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // There is one area per triangle, so the size of areas is also the triangle count.
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return false;
    // This filter makes low obstacles walkable when they can be stepped onto, so it runs before
    // the next two, which take away spans beside a drop and spans without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // The compact field holds what the later steps need, so the larger one is freed early to lower
    // peak memory.
    solid.reset();
    // Pulls the walkable area back from walls and ledges by the agent's radius, so that a path can
    // be followed by the agent's centre.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // Carving comes after erosion, so carved shapes are not widened by the agent's radius here;
    // any clearance has to be in the hull already.
    for (const Carve& c : job.carves) {
        if (c.hull.size() < 3) continue;
        std::vector<float> poly;
        for (XZ p : c.hull) {
            poly.push_back(p.x);
            // Only x and z of these points count; the height range comes from c.low and c.high.
            poly.push_back(0);
            poly.push_back(p.z);
        }
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(c.hull.size()), c.low, c.high, c.area, *chf);
    }

    // Monotone regions: a sweep instead of a distance field and a watershed, a third of a tile's
    // work. Its long thin polygons stay short inside a small tile.
    if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    job.data.clear();
    // No polygons is a valid result, not a failure: the tile keeps its key with empty data, so an
    // unchanged one is not built again.
    if (pmesh->npolys == 0) return true;

    // Recast leaves the flags at zero, and Detour's standard query filter passes only polygons
    // that share a flag with its include mask.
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
    // Detour calls the second grid axis y; here it runs along world z.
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
    // Detour allocated the buffer, so the bytes are copied out and the buffer goes back through
    // dtFree.
    job.data.assign(data, data + dataSize);
    dtFree(data);
    return true;
}

// Builds the jobs on up to `threads` threads, the calling one included. Each job is built by
// exactly one thread into its own slot, so the order they finish in changes nothing.
void BuildTiles(const std::vector<TileJob*>& jobs, int threads) {
    // fetch_add hands out each index once, so no two threads get the same job and no lock is
    // needed.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) jobs[i]->built = BuildTile(*jobs[i]);
    };
    // The calling thread works too, hence the minus one: 4 threads and 2 jobs start one helper.
    // With no jobs this is -1 and the loop below starts none.
    const int helpers = std::min(std::max(threads, 1), static_cast<int>(jobs.size())) - 1;
    // Declared after next and work so that it is destroyed first: jthread joins in its destructor,
    // so the helpers are done before what they refer to goes away, and the jobs are complete on
    // return.
    std::vector<std::jthread> pool;
    for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
}

// hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
int DefaultBakeThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

// The lowest point of the box's faces an agent could stand on; its top when it has none.
float LowestStandingY(const NavBox& box, float walkableCos) {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // Going through AppendBox applies the same slope test as the real build, so the two cannot
    // disagree on what is ground.
    AppendBox(box, true, walkableCos, verts, tris, areas);
    float lowest = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    for (std::size_t t = 0; t < areas.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const float y = verts[static_cast<std::size_t>(tris[t * 3 + k]) * 3 + 1];
            top = std::max(top, y);
            if (areas[t] == RC_WALKABLE_AREA) lowest = std::min(lowest, y);
        }
    }
    // Without a walkable face, lowest is still the largest float, and the minimum picks the top.
    return std::min(lowest, top);
}

rcConfig TileConfig(const NavBakeSettings& settings) {
    const float cs = CellSize(settings);
    const float ch = CellHeight(settings);
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // Roundings go to the strict side: height and radius up, climb down. With cells 0.25 wide and
    // high, a height of 1.8 needs 8 cells, a climb of 0.4 allows 1 and a radius of 0.3 takes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    // An edge limit of 12 world units in cells, for example 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Keep tiny regions: a small carved obstacle must not vanish from the mesh.
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    cfg.tileSize = kTileCells;
    // The border holds what lies next to the tile, so the tile's own cells are eroded as its
    // neighbours' are: the heightfield's edge reads as a ledge, and erosion reaches walkableRadius
    // cells in from there. One cell more keeps a margin.
    cfg.borderSize = cfg.walkableRadius + 2;
    // The border is added on both sides: a radius of 2 cells gives a border of 4 and a grid 8
    // cells wider than the tile.
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    return cfg;
}

// One job per tile of the world-aligned grid that has walkable ground within its reach,
// each holding only the boxes and carvings that reach into it.
std::vector<TileJob> PlanTiles(const std::vector<NavBox>& walkable, const std::vector<NavBox>& blocking,
                              const std::vector<Carve>& carves, const NavBakeSettings& settings, const rcConfig& base) {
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
        // The x and z ranges start inverted, so a carving with an empty hull touches no tile.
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
    // With no walkable box the total bounds are still inverted and cannot be turned into tile
    // numbers.
    if (walkable.empty()) return jobs;
    const int tx0 = static_cast<int>(std::floor(all.minX / tileWorld));
    // The ceiling minus one leaves out a tile that is only touched at its edge: ground from 0 to
    // 10 with tiles of 10 gives tile 0 alone.
    const int tx1 = static_cast<int>(std::ceil(all.maxX / tileWorld)) - 1;
    const int tz0 = static_cast<int>(std::floor(all.minZ / tileWorld));
    const int tz1 = static_cast<int>(std::ceil(all.maxZ / tileWorld)) - 1;
    // Ground of zero width lying exactly on a tile line would give an end below the start; the max
    // keeps that one tile.
    for (int tz = tz0; tz <= std::max(tz0, tz1); ++tz) {
        for (int tx = tx0; tx <= std::max(tx0, tx1); ++tx) {
            // The tile's square widened by the border, the same area that the grid of cfg.width by
            // cfg.height cells covers.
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
            // Blocking boxes and carvings alone make no tile, as they offer nothing to stand on.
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
            // Leaves room for the agent's height over the highest ground, so that blocking boxes
            // hanging there are voxelised and count against the headroom.
            job.cfg.bmax[1] = maxY + settings.agentHeight + 2 * base.ch;
            job.walkableCos = walkableCos;
            job.agentHeight = settings.agentHeight;
            job.agentRadius = settings.agentRadius;
            job.agentClimb = settings.agentClimb;
            // Taken last, because it reads the bounds, lists and agent sizes filled in above.
            job.key = job.Key();
            jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

}  // namespace

std::array<Vector3, 8> Corners(const NavBox& box) {
    std::array<Vector3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs, in the order kFaces relies on: corner 5 is +x, -y, +z.
        Vector3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x, (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                      (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
        out[i] = box.center + box.rotation * local;
    }
    return out;
}

// The box's footprint grown by `offset` all round (Minkowski sum with a circumscribed octagon).
std::vector<XZ> Footprint(const NavBox& box, float offset) {
    std::vector<XZ> pts;
    // Puts the octagon's flat sides, not its corners, at offset from the centre, so the footprint
    // grows by at least offset in every direction: for offset 1, r is about 1.082.
    const float r = offset / std::cos(Mathf::PI / 8.0f);
    for (const Vector3& c : Corners(box)) {
        if (offset <= 0) {
            pts.push_back({c.x, c.z});
            continue;
        }
        for (int k = 0; k < 8; ++k) {
            // The half step turns flat sides toward the axes, so a box aligned with them grows by
            // exactly offset along x and z.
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
        // An edge of zero length has no direction and would divide by zero below.
        if (len <= 0) continue;
        // Counter-clockwise hull: inside is to the left of every edge.
        const float side = (ex * (p.z - a.z) - ez * (p.x - a.x)) / len;
        // Dividing by the edge length made side a distance, so tolerance is in world units: 0.1
        // still accepts a point 0.1 outside an edge, and a negative value demands a margin inside.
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

// The lower limit keeps a zero or negative setting from breaking the divisions by cell size.
float CellSize(const NavBakeSettings& settings) { return std::max(settings.cellSize, 0.01f); }
float CellHeight(const NavBakeSettings& settings) { return std::max(settings.cellHeight, 0.01f); }
float TileWorldSize(const NavBakeSettings& settings) { return CellSize(settings) * kTileCells; }

TileBaker::TileBaker() : _threads(DefaultBakeThreads()) {}
TileBaker::~TileBaker() = default;

void TileBaker::SetThreads(int threads) { _threads = std::max(threads, 1); }

int TileBaker::Walkable() const {
    // Tiles with empty data were baked but hold no ground, so they are not counted.
    return static_cast<int>(std::count_if(_tiles.begin(), _tiles.end(), [](const BakedTile& t) { return !t.data.empty(); }));
}

bool TileBaker::Bake(const std::vector<NavBox>& walkable, const std::vector<NavBox>& blocking,
                     const std::vector<Carve>& carves, const NavBakeSettings& settings) {
    std::vector<TileJob> jobs = PlanTiles(walkable, blocking, carves, settings, TileConfig(settings));
    // Drops the previous mesh too, so a failed bake never leaves tiles that no longer match the
    // world, and reports a change.
    auto fail = [this] {
        _tiles.clear();
        _built = 0;
        _changed = true;
        return false;
    };
    if (jobs.empty()) return fail();

    // Tiles whose inputs are what the current mesh was built from are kept as they are.
    std::map<std::pair<int, int>, const BakedTile*> current;
    // These pointers stay valid because _tiles is not modified until the comparison below is done.
    for (const BakedTile& t : _tiles) current[{t.tx, t.tz}] = &t;
    std::vector<TileJob*> pending;
    for (TileJob& job : jobs) {
        auto it = current.find({job.tx, job.tz});
        if (it != current.end() && it->second->key == job.key) {
            job.data = it->second->data;
            job.built = true;
        } else {
            // Points into jobs, which must not grow or be reordered from here on.
            pending.push_back(&job);
        }
    }
    BuildTiles(pending, _threads);

    std::vector<BakedTile> next;
    for (TileJob& job : jobs) {
        if (!job.built) return fail();
        next.push_back({job.tx, job.tz, std::move(job.key), std::move(job.data)});
    }
    // Equal keys mean equal tile bytes, so comparing keys is enough. Going pair by pair works
    // because PlanTiles lists tiles in a fixed order, by tz and then tx. It must run before _tiles
    // is replaced.
    _changed = next.size() != _tiles.size() ||
               !std::equal(next.begin(), next.end(), _tiles.begin(), [](const BakedTile& a, const BakedTile& b) {
                   return a.tx == b.tx && a.tz == b.tz && a.key == b.key;
               });
    _tiles = std::move(next);
    // Counts only tiles built in this bake, not those carried over.
    _built = static_cast<int>(pending.size());
    return true;
}

}  // namespace host::navbake
