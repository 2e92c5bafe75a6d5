#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "host/navigation/NavMeshCrowd.h"

// The tile side of the navigation mesh: box geometry, tile planning and the parallel tile build.
// Only the navigation sources include this; it keeps Recast out of the crowd's code.
namespace host::navbake {

/// Polygon flag of walkable ground; carved polygons of an obstacle that is on have none.
constexpr unsigned short kWalkFlag = 1;
/// Tile edge in cells: small enough that re-carving one obstacle rebuilds little, large enough
/// that the tiles' borders do not double the work of a whole bake.
constexpr int kTileCells = 32;

/// Owns a Recast/Detour object and frees it with the library's own function.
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

std::array<Vector3, 8> Corners(const NavBox& box);
/// The box's footprint grown by `offset` all round, counter-clockwise.
std::vector<XZ> Footprint(const NavBox& box, float offset);
bool InsideHull(const std::vector<XZ>& hull, XZ p, float tolerance);
/// Highest corner of the box; its lowest goes to `low`.
float VerticalSpan(const NavBox& box, float& low);

/// A carved obstacle as a tile sees it: its grown footprint, the heights it covers and its area.
struct Carve {
    std::vector<XZ> hull;
    float low = 0, high = 0;
    unsigned char area = 0;
};

/// One tile of the mesh as the builder made it, before a mesh linked it. `key` is everything it
/// was made from; `data` is empty when nothing in it is walkable.
struct BakedTile {
    int tx = 0, tz = 0;
    std::string key;
    std::vector<unsigned char> data;
};

/// Cell size the settings bake with, and the world size of a tile's edge.
float CellSize(const NavBakeSettings& settings);
float CellHeight(const NavBakeSettings& settings);
float TileWorldSize(const NavBakeSettings& settings);

/// Keeps the tiles of the current mesh and bakes new inputs into them: tiles whose key is the
/// key of the tile already at their place are kept, the others are built on up to `threads`
/// threads (the calling one included). The tiles do not depend on the thread count.
class TileBaker {
public:
    TileBaker();
    ~TileBaker();
    TileBaker(const TileBaker&) = delete;
    TileBaker& operator=(const TileBaker&) = delete;

    void SetThreads(int threads);
    /// False (and no tiles) when nothing is walkable or a tile failed to build.
    bool Bake(const std::vector<NavBox>& walkable, const std::vector<NavBox>& blocking, const std::vector<Carve>& carves,
              const NavBakeSettings& settings);
    /// The tiles in grid order, empty ones too.
    const std::vector<BakedTile>& Tiles() const { return _tiles; }
    /// Tiles with polygons, and how many tiles the last bake built.
    int Walkable() const;
    int Built() const { return _built; }
    /// Whether the last bake's tiles differ from the ones before it (place or key).
    bool Changed() const { return _changed; }

private:
    int _threads;
    std::vector<BakedTile> _tiles;
    int _built = 0;
    bool _changed = true;
};

}  // namespace host::navbake
