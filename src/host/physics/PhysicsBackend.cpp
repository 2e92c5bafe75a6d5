#include "host/physics/PhysicsBackend.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

namespace host {

namespace {

constexpr float kMinSize = 1e-4f;
constexpr float kFarDistance = 1e6f;
constexpr float kSkin = 0.01f;
constexpr float kWalkableNormalY = 0.7f;
constexpr int kSlideIterations = 4;
// A moving proxy's leaf reaches this many of its last move ahead; a longer move is a jump.
constexpr btScalar kMovesAhead = 4;
constexpr btScalar kLongestMove = 2;
// Proxies whose leaf has not changed for this many passes go to their set's still tree.
constexpr std::uint64_t kStillAfter = 8;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform MakeTransform(Vector3 p, Quaternion q) { return btTransform(ToBt(q.Normalized()), ToBt(p)); }

std::uint32_t LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

std::uint64_t PairKey(PhysicsId a, PhysicsId b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}
PhysicsId PairLow(std::uint64_t key) { return static_cast<PhysicsId>(key >> 32); }
PhysicsId PairHigh(std::uint64_t key) { return static_cast<PhysicsId>(key & 0xffffffffu); }

std::unique_ptr<btConvexShape> MakeShape(const ShapeDesc& d) {
    switch (d.type) {
        case ShapeType::Box: {
            btVector3 half(std::max(d.size.x, kMinSize) * 0.5f, std::max(d.size.y, kMinSize) * 0.5f,
                           std::max(d.size.z, kMinSize) * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // Thin boxes need a margin below their half size or they grow.
            float margin = std::min(0.04f, half[half.minAxis()] * 0.5f);
            box->setMargin(margin);
            return box;
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.radius, kMinSize));
        case ShapeType::Capsule: {
            float r = std::max(d.radius, kMinSize);
            float cylinder = std::max(d.height - 2 * r, 0.0f);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

/// A convex shape as the contact tests see it: a core (a point, a segment or a box) grown by a
/// radius. A sphere is its centre grown by its radius and a capsule its axis grown by its radius;
/// against those, a box is its inner box (its half size less its margin) grown by the margin, so
/// its edges and corners are rounded as in Bullet's convex tests. Two boxes meet as sharp boxes,
/// as in Bullet's box-box test.
struct Core {
    enum Kind { Point, Segment, Box } kind = Point;
    btVector3 a{0, 0, 0}, b{0, 0, 0};  // the point, or the segment's ends
    btTransform frame;                 // a box's frame
    btVector3 inner{0, 0, 0};          // a box's half size less its margin
    btVector3 half{0, 0, 0};           // a box's half size
    btScalar radius = 0;               // a box's margin

    Core(const btConvexShape& shape, const btTransform& t) : frame(t) {
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const auto& box = static_cast<const btBoxShape&>(shape);
                kind = Box;
                inner = box.getHalfExtentsWithoutMargin();
                half = box.getHalfExtentsWithMargin();
                radius = box.getMargin();
                break;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                kind = Segment;
                const btVector3 axis = t.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
                a = t.getOrigin() - axis;
                b = t.getOrigin() + axis;
                radius = capsule.getRadius();
                break;
            }
            default:  // a sphere
                kind = Point;
                a = b = t.getOrigin();
                radius = static_cast<const btSphereShape&>(shape).getRadius();
                break;
        }
    }
};

/// Squared distance between segments p0-p1 and q0-q1 (either may be a point).
btScalar SegmentSegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr btScalar kTiny = 1e-12f;
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

/// Squared distance from a point to the box [-h, h].
btScalar PointBoxDistance2(const btVector3& p, const btVector3& h) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::max(std::abs(p[i]) - h[i], btScalar(0));
        d2 += out * out;
    }
    return d2;
}

/// Squared distance from the segment p0-p1 to the box [-h, h], both in the box's frame. Along
/// the segment the squared distance is a quadratic between the points where a coordinate
/// crosses a face's plane; the least of the quadratics' minima is the answer.
btScalar SegmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& h) {
    const btVector3 d = p1 - p0;
    std::array<btScalar, 8> cuts{0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar plane : {-h[i], h[i]}) {
            const btScalar t = (plane - p0[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            int k = n++;
            for (; cuts[static_cast<std::size_t>(k - 1)] > t; --k) cuts[static_cast<std::size_t>(k)] = cuts[static_cast<std::size_t>(k - 1)];
            cuts[static_cast<std::size_t>(k)] = t;
        }
    }
    btScalar best = std::numeric_limits<btScalar>::max();
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        const btScalar mid = (t0 + t1) / 2;
        // In this piece each coordinate stays below, inside or above its slab.
        btScalar qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = p0[i] + d[i] * mid;
            const btScalar face = x > h[i] ? h[i] : x < -h[i] ? -h[i] : x;
            if (face == x) continue;
            qa += d[i] * d[i];
            qb += d[i] * (p0[i] - face);
        }
        const btScalar t = qa > 0 ? std::clamp(-qb / qa, t0, t1) : t0;
        best = std::min(best, PointBoxDistance2(p0 + d * t, h));
        if (best == 0) break;
    }
    return best;
}

/// Whether two boxes (frames and half sizes) overlap or touch: the separating axis test over
/// their face normals and edge directions.
bool BoxesOverlap(const btTransform& ta, const btVector3& a, const btTransform& tb, const btVector3& b) {
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    btScalar r[3][3], abs[3][3];
    const btVector3 between = tb.getOrigin() - ta.getOrigin();
    btScalar t[3];
    // Edges that are nearly parallel give a cross product of nearly nothing; the small term
    // keeps such an axis from separating boxes that touch.
    constexpr btScalar kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        const btVector3 axis = ra.getColumn(i);
        t[i] = axis.dot(between);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axis.dot(rb.getColumn(j));
            abs[i][j] = std::abs(r[i][j]) + kParallel;
        }
    }
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > a[i] + b[0] * abs[i][0] + b[1] * abs[i][1] + b[2] * abs[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        const btScalar tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > a[0] * abs[0][j] + a[1] * abs[1][j] + a[2] * abs[2][j] + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra2 = a[i1] * abs[i2][j] + a[i2] * abs[i1][j];
            const btScalar rb2 = b[j1] * abs[i][j2] + b[j2] * abs[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra2 + rb2) return false;
        }
    }
    return true;
}

/// Whether two shapes overlap or touch, as Bullet's contact tests decide it (see Core).
bool ShapesTouch(const Core& x, const Core& y) {
    if (x.kind == Core::Box && y.kind == Core::Box) return BoxesOverlap(x.frame, x.half, y.frame, y.half);
    const btScalar reach = x.radius + y.radius;
    if (x.kind == Core::Box || y.kind == Core::Box) {
        const Core& box = x.kind == Core::Box ? x : y;
        const Core& round = x.kind == Core::Box ? y : x;
        const btVector3 p0 = box.frame.invXform(round.a);
        if (round.kind == Core::Point) return PointBoxDistance2(p0, box.inner) <= reach * reach;
        return SegmentBoxDistance2(p0, box.frame.invXform(round.b), box.inner) <= reach * reach;
    }
    if (x.kind == Core::Point && y.kind == Core::Point) return (x.a - y.a).length2() <= reach * reach;
    return SegmentSegmentDistance2(x.a, x.b, y.a, y.b) <= reach * reach;
}

/// A broadphase that files its proxies into separate trees by what they can pair with, so that
/// a moved proxy is only collided against the trees holding proxies it may pair with: a capsule
/// that only pairs with triggers never walks the static floor or its packed neighbours on a
/// layer it ignores, and a query for some layers never walks the trees of the others.
///
/// A proxy's class is its filter group and mask (two classes may pair when each one's group
/// meets the other's mask) and the layers its object's layers touch (two classes may pair when
/// the layers of one meet the touched layers of the other); proxies of one class share a tree
/// whatever layers they are on. The class is read when a proxy is created; an object whose class
/// changes leaves and re-enters. The pair cache's
/// filter still decides every candidate, so the class test only leaves out pairs it would refuse.
///
/// Moved proxies are collided against the other trees in the next `calculateOverlappingPairs`,
/// in the order they moved (a tree most of whose leaves moved, as a whole against each partner
/// tree); a pair leaves the cache in the pass in which the fattened boxes of its proxies stop
/// overlapping. Everything happens in the order of the calls made, so the same
/// calls give the same pairs in the same order.
class PartitionedBroadphase final : public btBroadphaseInterface {
public:
    struct Layers {
        std::uint32_t on = ~0u;       // the layers the object is on, as bits
        std::uint32_t touches = ~0u;  // the layers one of those touches
    };
    /// Reads the layers of the object a proxy is made for (the proxy's client object).
    using LayersOf = Layers (*)(const void* clientObject);

    explicit PartitionedBroadphase(LayersOf layersOf);
    ~PartitionedBroadphase() override;
    PartitionedBroadphase(const PartitionedBroadphase&) = delete;
    PartitionedBroadphase& operator=(const PartitionedBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &_pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &_pairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    /// A ray test (as `rayTest`) that only visits proxies on one of `layers`.
    void RayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 std::uint32_t layers, const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0));
    /// A box test (as `aabbTest`) that only visits proxies on one of `layers`.
    void AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback,
                  std::uint32_t layers);

private:
    struct Proxy;
    struct Class {
        int group = 0;
        int mask = 0;
        Layers layers;
    };
    // A set's proxies are in one of two trees: those that moved lately and those that have not
    // for a while, so that a moving tree is collided with what it may meet and never still with
    // still.
    enum Tree { kMoving = 0, kStill = 1 };
    struct Set {
        Class cls;
        btDbvt trees[2];
        std::vector<int> partners;   // the sets whose proxies may pair with this set's, in creation order
        int balancedLeaves[2] = {};  // leaves at the last rebuild
        bool changed[2] = {};        // a leaf went in, out or moved since the last pass
        int moved = 0;               // moving leaves to collide in this pass
        bool wholeTree = false;      // its moving tree is collided tree against tree in this pass
    };

    static bool MayPair(const Class& a, const Class& b);
    int SetFor(const Class& cls);
    void ListPartners();
    void Insert(Proxy& p, Tree tree, const btDbvtVolume& volume);
    void Remove(Proxy& p);
    void Queue(Proxy& p);
    void Collide(Proxy& p);
    void CollideTrees();
    void RemoveSeparatedPairs(btDispatcher* dispatcher);
    void SettleStill();

    LayersOf _layersOf;
    btHashedOverlappingPairCache _pairs;
    std::vector<std::unique_ptr<Set>> _sets;
    std::vector<Proxy*> _moved;   // proxies to collide in the next pass, in the order they moved
    std::vector<Proxy*> _moving;  // proxies in moving trees
    std::vector<const btDbvtNode*> _stack;
    btAlignedObjectArray<const btDbvtNode*> _rayStack;
    int _nextUid = 0;
    std::uint64_t _pass = 0;
};

struct PartitionedBroadphase::Proxy : btBroadphaseProxy {
    using btBroadphaseProxy::btBroadphaseProxy;
    btDbvtNode* leaf = nullptr;
    int set = -1;
    int tree = 0;
    int queued = -1;             // its index in the moved list, -1 when not in it
    int movingIndex = -1;        // its index in the list of moving proxies, -1 when still
    std::uint64_t changedIn = 0; // the pass that last collided it after its box changed
};

struct RayVisit : btDbvt::ICollide {
    btBroadphaseRayCallback& callback;
    explicit RayVisit(btBroadphaseRayCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

struct PairVisit : btDbvt::ICollide {
    btOverlappingPairCache& pairs;
    explicit PairVisit(btOverlappingPairCache& p) : pairs(p) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a != b) pairs.addOverlappingPair(static_cast<btBroadphaseProxy*>(a->data), static_cast<btBroadphaseProxy*>(b->data));
    }
};

struct BoxVisit : btDbvt::ICollide {
    btBroadphaseAabbCallback& callback;
    explicit BoxVisit(btBroadphaseAabbCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

PartitionedBroadphase::PartitionedBroadphase(LayersOf layersOf) : _layersOf(layersOf) {}

PartitionedBroadphase::~PartitionedBroadphase() = default;

bool PartitionedBroadphase::MayPair(const Class& a, const Class& b) {
    return (a.group & b.mask) != 0 && (b.group & a.mask) != 0 &&
           ((a.layers.touches & b.layers.on) != 0 || (b.layers.touches & a.layers.on) != 0);
}

int PartitionedBroadphase::SetFor(const Class& cls) {
    // Layers that touch the same layers pair alike, so they share a set: fewer, fuller trees for
    // the queries to walk. The set's layers are those of every proxy it has held.
    for (std::size_t i = 0; i < _sets.size(); ++i) {
        Class& own = _sets[i]->cls;
        if (own.group != cls.group || own.mask != cls.mask || own.layers.touches != cls.layers.touches) continue;
        if ((own.layers.on | cls.layers.on) != own.layers.on) {
            own.layers.on |= cls.layers.on;
            ListPartners();
        }
        return static_cast<int>(i);
    }
    _sets.push_back(std::make_unique<Set>());
    _sets.back()->cls = cls;
    ListPartners();
    return static_cast<int>(_sets.size() - 1);
}

void PartitionedBroadphase::ListPartners() {
    for (auto& s : _sets) s->partners.clear();
    for (std::size_t i = 0; i < _sets.size(); ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            if (!MayPair(_sets[i]->cls, _sets[j]->cls)) continue;
            _sets[i]->partners.push_back(static_cast<int>(j));
            if (j != i) _sets[j]->partners.push_back(static_cast<int>(i));
        }
    }
}

btBroadphaseProxy* PartitionedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                                      int collisionFilterGroup, int collisionFilterMask, btDispatcher*) {
    auto* p = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    p->m_uniqueId = ++_nextUid;
    p->set = SetFor({collisionFilterGroup, collisionFilterMask, _layersOf(userPtr)});
    Insert(*p, kMoving, btDbvtVolume::FromMM(aabbMin, aabbMax));
    Queue(*p);
    return p;
}

void PartitionedBroadphase::Insert(Proxy& p, Tree tree, const btDbvtVolume& volume) {
    Set& s = *_sets[static_cast<std::size_t>(p.set)];
    btDbvt& t = s.trees[tree];
    p.tree = tree;
    p.leaf = t.insert(volume, &p);
    s.changed[tree] = true;
    if (tree == kMoving) {
        p.movingIndex = static_cast<int>(_moving.size());
        _moving.push_back(&p);
    }
    // A tree only rebalances a little per pass, so many leaves added at once (a level laying
    // its blocks along a road) would make a deep chain; rebuilding it whenever it has doubled
    // keeps it logarithmic at an amortised constant cost per leaf.
    if (t.m_leaves >= 2 * s.balancedLeaves[tree] + 64) {
        t.optimizeTopDown(8);
        s.balancedLeaves[tree] = t.m_leaves;
    }
}

void PartitionedBroadphase::Remove(Proxy& p) {
    Set& s = *_sets[static_cast<std::size_t>(p.set)];
    s.trees[p.tree].remove(p.leaf);
    s.changed[p.tree] = true;
    if (p.movingIndex >= 0) {
        Proxy* last = _moving.back();
        _moving[static_cast<std::size_t>(p.movingIndex)] = last;
        last->movingIndex = p.movingIndex;
        _moving.pop_back();
        p.movingIndex = -1;
    }
    p.leaf = nullptr;
}

void PartitionedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    if (p->queued >= 0) _moved[static_cast<std::size_t>(p->queued)] = nullptr;
    Remove(*p);
    _pairs.removeOverlappingPairsContainingProxy(p, dispatcher);
    delete p;
}

void PartitionedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                    btDispatcher*) {
    auto* p = static_cast<Proxy*>(proxy);
    const btVector3 move = (aabbMin + aabbMax - p->m_aabbMin - p->m_aabbMax) * btScalar(0.5);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (p->leaf->volume.Contain(box)) return;
    // A box that moves gets a leaf fattened all round and stretched ahead by a few of its last
    // move, kept until the box leaves it: a walker or a bullet is re-filed every few steps
    // rather than every step. One that jumped gets its exact box, as a new proxy does. A still
    // proxy that moves joins the moving.
    if (move.length2() <= kLongestMove * kLongestMove) {
        box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        box.SignedExpand(move * kMovesAhead);
    }
    Set& s = *_sets[static_cast<std::size_t>(p->set)];
    if (p->tree == kStill) {
        Remove(*p);
        Insert(*p, kMoving, box);
    } else {
        s.trees[kMoving].update(p->leaf, box);
        s.changed[kMoving] = true;
    }
    Queue(*p);
}

void PartitionedBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void PartitionedBroadphase::Queue(Proxy& p) {
    if (p.queued >= 0) return;
    p.queued = static_cast<int>(_moved.size());
    _moved.push_back(&p);
}

void PartitionedBroadphase::Collide(Proxy& p) {
    const btDbvtVolume& volume = p.leaf->volume;
    for (int index : _sets[static_cast<std::size_t>(p.set)]->partners) {
        const Set& partner = *_sets[static_cast<std::size_t>(index)];
        for (int t = kMoving; t <= kStill; ++t) {
            // A partner's moving tree collided as a whole has already met this proxy.
            const btDbvt& tree = partner.trees[t];
            if (!tree.m_root || (t == kMoving && partner.wholeTree)) continue;
            _stack.clear();
            _stack.push_back(tree.m_root);
            while (!_stack.empty()) {
                const btDbvtNode* n = _stack.back();
                _stack.pop_back();
                if (!Intersect(n->volume, volume)) continue;
                if (n->isinternal()) {
                    _stack.push_back(n->childs[0]);
                    _stack.push_back(n->childs[1]);
                } else if (n != p.leaf) {
                    _pairs.addOverlappingPair(&p, static_cast<Proxy*>(n->data));
                }
            }
        }
    }
}

void PartitionedBroadphase::RemoveSeparatedPairs(btDispatcher* dispatcher) {
    // Removing a pair moves the last one into its place, which is then looked at in turn.
    btBroadphasePairArray& pairs = _pairs.getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        auto* a = static_cast<Proxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(pairs[i].m_pProxy1);
        if ((a->changedIn == _pass || b->changedIn == _pass) && !Intersect(a->leaf->volume, b->leaf->volume))
            _pairs.removeOverlappingPair(a, b, dispatcher);
        else
            ++i;
    }
}

void PartitionedBroadphase::CollideTrees() {
    // A set most of whose moving leaves moved (bullets in flight, a walking crowd) has its moving
    // tree collided tree against tree with each partner's trees (moving against moving once per
    // pair of sets), which shares the descent that separate queries would repeat for every leaf.
    // Pairs already known are found again and kept as they are.
    for (auto& s : _sets) s->wholeTree = s->moved > 0 && 4 * s->moved >= s->trees[kMoving].m_leaves;
    PairVisit visit(_pairs);
    for (std::size_t i = 0; i < _sets.size(); ++i) {
        Set& s = *_sets[i];
        if (!s.wholeTree || !s.trees[kMoving].m_root) continue;
        for (int index : s.partners) {
            const Set& partner = *_sets[static_cast<std::size_t>(index)];
            if (partner.trees[kStill].m_root)
                s.trees[kMoving].collideTTpersistentStack(s.trees[kMoving].m_root, partner.trees[kStill].m_root, visit);
            if ((partner.wholeTree && static_cast<std::size_t>(index) < i) || !partner.trees[kMoving].m_root) continue;
            s.trees[kMoving].collideTTpersistentStack(s.trees[kMoving].m_root, partner.trees[kMoving].m_root, visit);
        }
    }
}

void PartitionedBroadphase::SettleStill() {
    // Proxies whose leaf has not changed for a while go to their set's still tree with the leaf
    // they have, so no pair changes.
    for (std::size_t i = 0; i < _moving.size();) {
        Proxy& p = *_moving[i];
        if (_pass - p.changedIn < kStillAfter) {
            ++i;
            continue;
        }
        const btDbvtVolume volume = p.leaf->volume;
        Remove(p);  // puts the last moving proxy at i
        Insert(p, kStill, volume);
    }
}

void PartitionedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    ++_pass;
    bool changed = false;
    for (Proxy* p : _moved)
        if (p) ++_sets[static_cast<std::size_t>(p->set)]->moved;
    CollideTrees();
    for (Proxy* p : _moved) {
        if (!p) continue;
        p->queued = -1;
        p->changedIn = _pass;
        changed = true;
        if (!_sets[static_cast<std::size_t>(p->set)]->wholeTree) Collide(*p);
    }
    _moved.clear();
    if (changed) RemoveSeparatedPairs(dispatcher);
    SettleStill();
    for (auto& s : _sets) {
        s->moved = 0;
        s->wholeTree = false;
        for (int t = kMoving; t <= kStill; ++t) {
            if (!s->changed[t]) continue;
            s->trees[t].optimizeIncremental(1);
            s->changed[t] = false;
        }
    }
}

void PartitionedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                    const btVector3& aabbMin, const btVector3& aabbMax) {
    RayTest(rayFrom, rayTo, rayCallback, ~0u, aabbMin, aabbMax);
}

void PartitionedBroadphase::RayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                    std::uint32_t layers, const btVector3& aabbMin, const btVector3& aabbMax) {
    RayVisit visit(rayCallback);
    unsigned int signs[3] = {rayCallback.m_signs[0], rayCallback.m_signs[1], rayCallback.m_signs[2]};
    for (const auto& s : _sets) {
        if ((s->cls.layers.on & layers) == 0) continue;
        for (const btDbvt& tree : s->trees) {
            if (!tree.m_root) continue;
            tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, signs,
                                 rayCallback.m_lambda_max, aabbMin, aabbMax, _rayStack, visit);
        }
    }
}

void PartitionedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    AabbTest(aabbMin, aabbMax, callback, ~0u);
}

void PartitionedBroadphase::AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback,
                                     std::uint32_t layers) {
    BoxVisit visit(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const auto& s : _sets) {
        if ((s->cls.layers.on & layers) == 0) continue;
        for (const btDbvt& tree : s->trees)
            if (tree.m_root) tree.collideTV(tree.m_root, box, visit);
    }
}

void PartitionedBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume bounds;
    bool any = false;
    for (const auto& s : _sets) {
        for (const btDbvt& tree : s->trees) {
            if (!tree.m_root) continue;
            if (any) Merge(bounds, tree.m_root->volume, bounds);
            else bounds = tree.m_root->volume;
            any = true;
        }
    }
    if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

}  // namespace

struct PhysicsBackend::Impl {
    struct ColliderRec;

    /// What the filters and callbacks need to know about a Bullet object; its user pointer.
    struct Tag {
        PhysicsId collider = 0;  // own-object colliders: static ones and triggers
        PhysicsId body = 0;      // body objects
        ColliderRec* rec = nullptr;  // the own-object collider itself
        bool trigger = false;
        bool dynamic = false;
        bool solid = false;      // false for a body without solid colliders
        std::uint64_t owner = 0;
        std::uint32_t layerBits = 0;
        std::uint32_t touchBits = 0;  // layers that some layer of layerBits touches
        bool added = false;           // in Bullet's world
        bool pending = false;         // a static collider waiting for its first use (see Add)
        std::uint64_t movedAt = 0;    // the step count when it was last put or moved
    };

    struct ColliderRec {
        PhysicsId id = 0;
        ColliderDesc desc;
        bool enabled = true;
        std::unique_ptr<btConvexShape> shape;
        std::unique_ptr<btCompoundShape> wrapper;  // offsets the shape when it has a center
        std::unique_ptr<btCollisionObject> object; // static colliders and triggers
        Tag tag;
        bool inWorld = false;
        const Impl* impl = nullptr;
        bool OwnObject() const { return desc.body == 0 || desc.trigger; }
    };

    struct BodyRec {
        PhysicsId id = 0;
        BodyDesc desc;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rigid;
        std::vector<PhysicsId> solids;   // compound children, in this order
        std::vector<PhysicsId> triggers; // attached triggers with their own objects
        Tag tag;
        // Velocities before the step, so collisions report how fast things met.
        btVector3 preLinear{0, 0, 0};
        btVector3 preAngular{0, 0, 0};
    };

    // Broadphase groups by what an object can pair with: inert solids (colliders without a body,
    // agent-moved ones too, and kinematic bodies) only pair with triggers and dynamic bodies.
    // The broadphase files objects by group and layers, so a moving capsule is never collided
    // against the inert or ignored-layer objects around it. Every mask keeps bit 0, which
    // Bullet's default query callbacks ask for.
    static constexpr int kTriggerGroup = 1;
    static constexpr int kDynamicGroup = 2;
    static constexpr int kInertGroup = 4;
    static int GroupOf(const Tag& t) { return t.trigger ? kTriggerGroup : t.dynamic ? kDynamicGroup : kInertGroup; }
    static int MaskOf(const Tag& t) {
        return t.trigger || t.dynamic ? kTriggerGroup | kDynamicGroup | kInertGroup : kTriggerGroup | kDynamicGroup;
    }

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            auto* a = static_cast<const Tag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
            auto* b = static_cast<const Tag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
            if (!a || !b) return false;
            if (!(a->solid || a->trigger) || !(b->solid || b->trigger)) return false;
            if (a->owner != 0 && a->owner == b->owner) return false;
            if ((a->touchBits & b->layerBits) == 0) return false;
            if (a->trigger || b->trigger) return true;
            // Solid pairs only matter when something is simulated.
            return a->dynamic || b->dynamic;
        }
    };

    /// The narrowphase of a pair with a trigger on one side: all it needs is which of the
    /// pair's colliders touch, so it tests the shapes for overlap (see Core) instead of running
    /// Bullet's contact generation, and keeps no contact points.
    struct TriggerAlgorithm final : btCollisionAlgorithm {
        Impl& impl;
        int index;                            // in impl.triggerAlgorithms
        std::vector<std::uint64_t> touching;  // the collider pairs that touched at the last look

        TriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info, Impl& owner)
            : btCollisionAlgorithm(info), impl(owner), index(static_cast<int>(owner.triggerAlgorithms.size())) {
            owner.triggerAlgorithms.push_back(this);
        }
        ~TriggerAlgorithm() override {
            auto& list = impl.triggerAlgorithms;
            list[static_cast<std::size_t>(index)] = list.back();
            list[static_cast<std::size_t>(index)]->index = index;
            list.pop_back();
        }
        void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                              btManifoldResult*) override {
            touching.clear();
            impl.ForShapes(a->getCollisionObject(), [&](const ColliderRec& ca, const btTransform& ta) {
                const Core x(*ca.shape, ta);
                impl.ForShapes(b->getCollisionObject(), [&](const ColliderRec& cb, const btTransform& tb) {
                    if (&ca == &cb || !impl.Touch(ca.desc.layer, cb.desc.layer)) return;
                    if (ShapesTouch(x, Core(*cb.shape, tb))) touching.push_back(PairKey(ca.id, cb.id));
                });
            });
        }
        btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                       btManifoldResult*) override {
            return 1;
        }
        void getAllContactManifolds(btManifoldArray&) override {}
    };

    // Bullet looks at a pair only while one side is awake. Triggers and colliders without a body
    // sleep as far as Bullet knows, so a trigger that stands still beside still things (a body's
    // hit box on the floor) costs nothing; a trigger pair is looked at again in the step after
    // either side was put or moved. Until then its contact state cannot have changed.
    struct Dispatcher : btCollisionDispatcher {
        Impl& impl;
        Dispatcher(btCollisionConfiguration* c, Impl& owner) : btCollisionDispatcher(c), impl(owner) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (btCollisionDispatcher::needsCollision(a, b)) return true;
            const Tag* ta = TagOf(a);
            const Tag* tb = TagOf(b);
            return ta && tb && (ta->trigger || tb->trigger) && (ta->movedAt == impl.steps || tb->movedAt == impl.steps);
        }
        btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                            btPersistentManifold* shared, ebtDispatcherQueryType type) override {
            const Tag* ta = TagOf(a->getCollisionObject());
            const Tag* tb = TagOf(b->getCollisionObject());
            if (type != BT_CONTACT_POINT_ALGORITHMS || !ta || !tb || !(ta->trigger || tb->trigger))
                return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
            // Bullet frees a pair's algorithm through the dispatcher's pool, whose blocks are
            // sized for its own algorithms.
            static_assert(sizeof(TriggerAlgorithm) <= sizeof(btConvexConvexAlgorithm));
            btCollisionAlgorithmConstructionInfo info;
            info.m_dispatcher1 = this;
            info.m_manifold = shared;
            return new (allocateCollisionAlgorithm(sizeof(TriggerAlgorithm))) TriggerAlgorithm(info, impl);
        }
    };

    std::uint64_t steps = 1;  // steps run, plus one
    std::vector<TriggerAlgorithm*> triggerAlgorithms;  // every live one, for the contact scan
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config, *this};
    PartitionedBroadphase broadphase{[](const void* object) {
        const Tag* tag = TagOf(static_cast<const btCollisionObject*>(object));
        return tag ? PartitionedBroadphase::Layers{tag->layerBits, tag->touchBits} : PartitionedBroadphase::Layers{};
    }};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Vector3 gravity{0, -9.81f, 0};
    PhysicsId nextId = 1;
    // In id order for every pass over them; found by id through the indexes beside them.
    std::map<PhysicsId, std::unique_ptr<ColliderRec>> colliders;
    std::map<PhysicsId, std::unique_ptr<BodyRec>> bodies;
    std::unordered_map<PhysicsId, ColliderRec*> colliderIndex;
    std::unordered_map<PhysicsId, BodyRec*> bodyIndex;
    std::vector<std::uint64_t> triggerPairs;    // sorted
    std::vector<std::uint64_t> collisionPairs;  // sorted
    std::vector<ContactEvent> events;
    std::array<std::uint32_t, 32> touches;  // per layer, the layers it touches
    /// A collider pair's contact points seen by one step's scan.
    struct Found {
        std::uint64_t key = 0;
        float depth = std::numeric_limits<float>::max();
        bool touching = false;
        bool trigger = false;
        int points = 0;
        btVector3 point, normal;
        const btCollisionObject* objA = nullptr;
        const btCollisionObject* objB = nullptr;
    };
    // Kept between steps so the scan allocates nothing once warm.
    std::vector<Found> scannedPairs, mergedPairs;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> scanOrder;  // pair key, index in scannedPairs
    std::vector<PhysicsId> pendingAdds;     // static colliders not yet in the world, in creation order

    Impl() {
        touches.fill(0xffffffffu);
        // Bodies are compounds of colliders on their own layers: pairs of children are
        // filtered here, the broadphase only sees the union of a body's layers.
        gCompoundChildShapePairCallback = &Impl::ChildShapesTouch;
        gCompoundCompoundChildShapePairCallback = &Impl::ChildShapesTouch;
        world.setGravity(ToBt(gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (auto& [id, c] : colliders)
            if (c->object) Remove(*c->object);
        for (auto& [id, b] : bodies) Remove(*b->rigid);
    }

    ColliderRec* FindCollider(PhysicsId id) const {
        auto it = colliderIndex.find(id);
        return it == colliderIndex.end() ? nullptr : it->second;
    }
    BodyRec* FindBody(PhysicsId id) const {
        auto it = bodyIndex.find(id);
        return it == bodyIndex.end() ? nullptr : it->second;
    }

    static const Tag* TagOf(const btCollisionObject* o) { return static_cast<const Tag*>(o->getUserPointer()); }

    bool Touch(int a, int b) const { return (touches[static_cast<unsigned>(a) & 31u] & LayerBit(b)) != 0; }

    std::uint32_t TouchBits(std::uint32_t layerBits) const {
        std::uint32_t bits = 0;
        for (unsigned i = 0; i < 32; ++i)
            if ((layerBits >> i) & 1u) bits |= touches[i];
        return bits;
    }

    static bool ChildShapesTouch(const btCollisionShape* a, const btCollisionShape* b) {
        auto* ca = static_cast<const ColliderRec*>(a->getUserPointer());
        auto* cb = static_cast<const ColliderRec*>(b->getUserPointer());
        if (!ca || !cb || !ca->impl) return true;
        return ca->impl->Touch(ca->desc.layer, cb->desc.layer);
    }

    /// Drops the object's cached pairs so the broadphase filters it afresh; contacts that still
    /// hold are found again in the next step.
    void Refilter(btCollisionObject& o) {
        if (TagOf(&o)->pending) return;  // filtered when it goes in
        Remove(o);
        Add(o);
    }

    static Tag& MutableTag(btCollisionObject& o) { return *static_cast<Tag*>(o.getUserPointer()); }

    /// Puts an object into the world in the broadphase group its tag calls for. A static
    /// collider goes in on its first use (a step or a query), where its pose is final: a frame
    /// that makes many objects at the origin and then places them would otherwise pile them
    /// into one spot of the tree first. A kinematic body without solid colliders has nothing
    /// for Bullet to do and stays out.
    void Add(btCollisionObject& o) {
        Tag& tag = MutableTag(o);
        if (tag.added || tag.pending) return;
        if (!tag.body && !tag.trigger) {
            tag.pending = true;
            pendingAdds.push_back(tag.collider);
            return;
        }
        if (tag.body && !tag.solid && !tag.dynamic) return;
        Insert(o);
    }

    /// Bodies go into Bullet's world; static colliders and triggers only into the broadphase.
    /// Bullet never simulates those, and kept out of its list of objects they cost nothing in
    /// its passes over that list every step (the activity check of the boxes, the islands).
    void Insert(btCollisionObject& o) {
        Tag& tag = MutableTag(o);
        if (auto* rigid = btRigidBody::upcast(&o)) {
            world.addRigidBody(rigid, GroupOf(tag), MaskOf(tag));
        } else {
            btVector3 aabbMin, aabbMax;
            o.getCollisionShape()->getAabb(o.getWorldTransform(), aabbMin, aabbMax);
            o.setBroadphaseHandle(broadphase.createProxy(aabbMin, aabbMax, o.getCollisionShape()->getShapeType(), &o,
                                                         GroupOf(tag), MaskOf(tag), &dispatcher));
        }
        tag.added = true;
        tag.movedAt = steps;
    }

    void Remove(btCollisionObject& o) {
        Tag& tag = MutableTag(o);
        tag.pending = false;
        if (!tag.added) return;
        tag.added = false;
        if (auto* rigid = btRigidBody::upcast(&o)) {
            world.removeRigidBody(rigid);
        } else {
            broadphase.destroyProxy(o.getBroadphaseHandle(), &dispatcher);
            o.setBroadphaseHandle(nullptr);
        }
    }

    /// Puts the static colliders made since the last step or query into the world.
    /// They go in in bit-reversed order of creation: a batch made in a row along a road would
    /// otherwise grow the tree as a chain, as every new leaf lands beside the last one.
    void AddPending() {
        if (pendingAdds.empty()) return;
        const std::size_t n = pendingAdds.size();
        int bits = 0;
        while ((std::size_t{1} << bits) < n) ++bits;
        for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
            std::size_t j = 0;
            for (int b = 0; b < bits; ++b) j |= ((i >> b) & 1u) << (bits - 1 - b);
            if (j >= n) continue;
            ColliderRec* c = FindCollider(pendingAdds[j]);
            if (!c || !c->object || !c->tag.pending) continue;
            c->tag.pending = false;
            c->object->setWorldTransform(ColliderFrame(*c));
            Insert(*c->object);
        }
        pendingAdds.clear();
    }

    /// After its pose changed: its box in the broadphase, and a look at its trigger pairs.
    void Moved(btCollisionObject& o) {
        Tag& tag = MutableTag(o);
        tag.movedAt = steps;
        if (tag.added) world.updateSingleAabb(&o);
    }

    /// The collider behind a Bullet object and a child index reported by Bullet.
    ColliderRec* ColliderOf(const btCollisionObject* o, int index) const {
        const Tag* tag = TagOf(o);
        if (!tag) return nullptr;
        if (tag->collider) return tag->rec;
        BodyRec* b = FindBody(tag->body);
        if (!b || b->solids.empty()) return nullptr;
        std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
        return i < b->solids.size() ? FindCollider(b->solids[i]) : nullptr;
    }

    /// Each collider a Bullet object stands for, with its shape's world frame: the object's own
    /// collider (a static one or a trigger), or each solid collider of a body.
    template <class Fn>
    void ForShapes(const btCollisionObject* o, Fn fn) const {
        const Tag* tag = TagOf(o);
        const btTransform& t = o->getWorldTransform();
        if (tag->collider) {
            const ColliderRec& c = *tag->rec;
            fn(c, c.wrapper ? t * c.wrapper->getChildTransform(0) : t);
            return;
        }
        const auto& compound = *static_cast<const btCompoundShape*>(o->getCollisionShape());
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            fn(*static_cast<const ColliderRec*>(compound.getChildShape(i)->getUserPointer()), t * compound.getChildTransform(i));
    }

    /// Pose of the shape's own frame (collider frame plus center) relative to its parent frame.
    static btTransform ShapeLocal(const ColliderRec& c) {
        Quaternion q = c.desc.rotation.Normalized();
        return btTransform(ToBt(q), ToBt(c.desc.position + q * c.desc.shape.center));
    }

    btTransform ColliderFrame(const ColliderRec& c) const {
        btTransform local = MakeTransform(c.desc.position, c.desc.rotation);
        if (c.desc.body == 0) return local;
        BodyRec* b = FindBody(c.desc.body);
        return b ? b->rigid->getWorldTransform() * local : local;
    }

    void PurgePairs(PhysicsId id) {
        auto touches = [id](std::uint64_t k) { return PairLow(k) == id || PairHigh(k) == id; };
        std::erase_if(triggerPairs, touches);
        std::erase_if(collisionPairs, touches);
    }

    void BuildShape(ColliderRec& c) {
        c.shape = MakeShape(c.desc.shape);
        c.shape->setUserPointer(&c);
        c.impl = this;
        c.wrapper.reset();
        bool offset = !(c.desc.shape.center == Vector3::Zero());
        if (offset) {
            c.wrapper = std::make_unique<btCompoundShape>(false, 1);
            btTransform t;
            t.setIdentity();
            t.setOrigin(ToBt(c.desc.shape.center));
            c.wrapper->addChildShape(t, c.shape.get());
        }
    }

    btCollisionShape* ObjectShape(ColliderRec& c) {
        return c.wrapper ? static_cast<btCollisionShape*>(c.wrapper.get()) : c.shape.get();
    }

    /// Takes a collider out of the world (its own object or its body's compound).
    void Unlink(ColliderRec& c) {
        if (!c.inWorld) return;
        c.inWorld = false;
        PurgePairs(c.id);
        if (c.object) {
            Remove(*c.object);
            c.object.reset();
        }
        if (BodyRec* b = c.desc.body ? FindBody(c.desc.body) : nullptr) {
            std::erase(b->triggers, c.id);
            if (std::erase(b->solids, c.id) > 0) RebuildBody(*b);
        }
    }

    /// Puts an enabled collider into the world as its description says.
    void Link(ColliderRec& c) {
        if (c.inWorld || !c.enabled) return;
        BodyRec* b = c.desc.body ? FindBody(c.desc.body) : nullptr;
        if (c.desc.body && !b) return;
        c.inWorld = true;
        if (c.OwnObject()) {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(ObjectShape(c));
            c.tag = Tag{};
            c.tag.collider = c.id;
            c.tag.rec = &c;
            c.tag.trigger = c.desc.trigger;
            c.tag.solid = !c.desc.trigger;
            c.tag.owner = b ? BodyOwner(b->id) : c.desc.owner;
            c.tag.layerBits = LayerBit(c.desc.layer);
            c.tag.touchBits = TouchBits(c.tag.layerBits);
            c.object->setUserPointer(&c.tag);
            c.object->setWorldTransform(ColliderFrame(c));
            c.object->setFriction(0.6f);
            // Asleep as far as Bullet knows; see Dispatcher for when their pairs are looked at.
            c.object->setCollisionFlags(c.desc.trigger ? btCollisionObject::CF_KINEMATIC_OBJECT |
                                                             btCollisionObject::CF_NO_CONTACT_RESPONSE
                                                       : btCollisionObject::CF_STATIC_OBJECT);
            c.object->forceActivationState(ISLAND_SLEEPING);
            Add(*c.object);
            if (b) b->triggers.push_back(c.id);
        } else {
            b->solids.push_back(c.id);
            std::sort(b->solids.begin(), b->solids.end());
            RebuildBody(*b);
        }
    }

    static std::uint64_t BodyOwner(PhysicsId body) { return (std::uint64_t{1} << 32) | body; }

    void Relink(ColliderRec& c) {
        Unlink(c);
        Link(c);
    }

    void ApplyMotion(BodyRec& b) {
        btRigidBody& r = *b.rigid;
        bool dynamic = b.desc.motion == MotionType::Dynamic;
        if (dynamic) {
            float mass = std::max(b.desc.mass, 1e-7f);
            btVector3 inertia(0, 0, 0);
            if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
            r.setMassProps(mass, inertia);
            r.setCollisionFlags(r.getCollisionFlags() &
                                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
            r.forceActivationState(ACTIVE_TAG);
        } else {
            r.setMassProps(0, btVector3(0, 0, 0));
            r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
            r.forceActivationState(DISABLE_DEACTIVATION);
        }
        r.updateInertiaTensor();
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(b.desc.useGravity && dynamic ? ToBt(gravity) : btVector3(0, 0, 0));
        b.tag.dynamic = dynamic;
        b.tag.solid = !b.solids.empty();
        std::uint32_t bits = 0;
        for (PhysicsId id : b.solids) bits |= LayerBit(FindCollider(id)->desc.layer);
        b.tag.layerBits = bits;
        b.tag.touchBits = TouchBits(bits);
    }

    /// Re-creates the body's compound from its solid colliders. Bullet caches pairs and mass
    /// state per object, so the body leaves and re-enters the world around the change.
    void RebuildBody(BodyRec& b) {
        Remove(*b.rigid);
        for (PhysicsId id : b.solids) PurgePairs(id);
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
        for (PhysicsId id : b.solids) {
            ColliderRec* c = FindCollider(id);
            compound->addChildShape(ShapeLocal(*c), c->shape.get());
        }
        b.rigid->setCollisionShape(compound.get());
        b.compound = std::move(compound);
        ApplyMotion(b);
        Add(*b.rigid);
        b.rigid->activate(true);
    }

    void SyncAttachedTriggers(BodyRec& b) {
        const btTransform& pose = b.rigid->getWorldTransform();
        for (PhysicsId id : b.triggers) {
            ColliderRec* c = FindCollider(id);
            // A trigger on the body's own object (a bullet's) sits at the body's origin: its pose
            // is the body's, exactly what the product with an identity would give.
            const Vector3 p = c->desc.position;
            const Quaternion q = c->desc.rotation;
            if (p.x == 0 && p.y == 0 && p.z == 0 && q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1)
                c->object->setWorldTransform(pose);
            else
                c->object->setWorldTransform(pose * MakeTransform(p, q));
            Moved(*c->object);
        }
    }

    void ScanContacts() {
        // One entry per collider pair, in the order the manifolds give them; a pair whose points
        // come in several manifolds is merged after sorting (the first deepest point wins).
        std::vector<Found>& found = scannedPairs;
        found.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                ColliderRec* c0 = ColliderOf(o0, pt.m_index0);
                ColliderRec* c1 = ColliderOf(o1, pt.m_index1);
                if (!c0 || !c1 || c0 == c1 || !Touch(c0->desc.layer, c1->desc.layer)) continue;
                const std::uint64_t key = PairKey(c0->id, c1->id);
                if (found.empty() || found.back().key != key) {
                    found.emplace_back();
                    found.back().key = key;
                }
                Found& f = found.back();
                f.trigger = c0->desc.trigger || c1->desc.trigger;
                ++f.points;
                float d = pt.getDistance();
                if (d <= 0) f.touching = true;
                if (d < f.depth) {
                    f.depth = d;
                    // Bullet's normal points from body1 to body0; keep it "from b towards a".
                    bool lowIsFirst = c0->id < c1->id;
                    f.normal = lowIsFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
                    f.point = pt.getPositionWorldOnB();
                    f.objA = lowIsFirst ? o0 : o1;
                    f.objB = lowIsFirst ? o1 : o0;
                }
            }
        }
        for (const TriggerAlgorithm* t : triggerAlgorithms) {
            for (std::uint64_t key : t->touching) {
                Found& f = found.emplace_back();
                f.key = key;
                f.trigger = f.touching = true;
                f.points = 1;
                f.point = f.normal = btVector3(0, 0, 0);
            }
        }
        // In key order, and for one key in scan order (sorting keys with indices is cheaper than
        // a stable sort of the records).
        scanOrder.clear();
        for (std::size_t i = 0; i < found.size(); ++i) scanOrder.emplace_back(found[i].key, static_cast<std::uint32_t>(i));
        std::sort(scanOrder.begin(), scanOrder.end());
        std::vector<Found>& merged = mergedPairs;
        merged.clear();
        for (const auto& [key, index] : scanOrder) {
            const Found& g = found[index];
            if (merged.empty() || merged.back().key != key) {
                merged.push_back(g);
                continue;
            }
            Found& f = merged.back();
            f.points += g.points;
            f.touching = f.touching || g.touching;
            if (g.depth < f.depth) {
                f.depth = g.depth;
                f.normal = g.normal;
                f.point = g.point;
                f.objA = g.objA;
                f.objB = g.objB;
            }
        }
        auto at = [&](std::uint64_t key) -> const Found& {
            return *std::lower_bound(merged.begin(), merged.end(), key,
                                     [](const Found& f, std::uint64_t k) { return f.key < k; });
        };
        std::vector<std::uint64_t> nowTriggers, nowCollisions;
        for (const Found& f : merged) {
            const std::uint64_t key = f.key;
            if (f.trigger) {
                if (f.touching) nowTriggers.push_back(key);
            } else if (f.touching || (f.points > 0 && std::binary_search(collisionPairs.begin(), collisionPairs.end(), key))) {
                // Resting contacts hover around zero distance: once touching, any kept point keeps it.
                nowCollisions.push_back(key);
            }
        }
        events.clear();
        std::vector<std::uint64_t> diff;
        std::set_difference(triggerPairs.begin(), triggerPairs.end(), nowTriggers.begin(), nowTriggers.end(),
                            std::back_inserter(diff));
        for (auto key : diff) events.push_back({ContactKind::TriggerExit, PairLow(key), PairHigh(key), {}, {}, {}});
        diff.clear();
        std::set_difference(nowTriggers.begin(), nowTriggers.end(), triggerPairs.begin(), triggerPairs.end(),
                            std::back_inserter(diff));
        for (auto key : diff) {
            const Found& f = at(key);
            events.push_back({ContactKind::TriggerEnter, PairLow(key), PairHigh(key), FromBt(f.point), FromBt(f.normal), {}});
        }
        diff.clear();
        std::set_difference(nowCollisions.begin(), nowCollisions.end(), collisionPairs.begin(), collisionPairs.end(),
                            std::back_inserter(diff));
        for (auto key : diff) {
            const Found& f = at(key);
            btVector3 va = PreStepVelocity(f.objA, f.point), vb = PreStepVelocity(f.objB, f.point);
            events.push_back({ContactKind::CollisionEnter, PairLow(key), PairHigh(key), FromBt(f.point), FromBt(f.normal),
                              FromBt(va - vb)});
        }
        triggerPairs = std::move(nowTriggers);
        collisionPairs = std::move(nowCollisions);
    }

    btVector3 PreStepVelocity(const btCollisionObject* o, const btVector3& point) const {
        const Tag* tag = o ? TagOf(o) : nullptr;
        BodyRec* b = tag && tag->body ? FindBody(tag->body) : nullptr;
        if (!b) return {0, 0, 0};
        return b->preLinear + b->preAngular.cross(point - b->rigid->getCenterOfMassPosition());
    }

    /// World frame of a collider's shape (its frame moved by the center).
    btTransform ShapeWorld(const ColliderRec& c) const {
        if (c.object) {
            btTransform t = c.object->getWorldTransform();
            t.setOrigin(t * ToBt(c.desc.shape.center));
            return t;
        }
        BodyRec* b = FindBody(c.desc.body);
        return b->rigid->getWorldTransform() * ShapeLocal(c);
    }

    /// The colliders a broadphase proxy stands for.
    template <class Fn>
    void ForCollidersOf(const btCollisionObject* o, Fn fn) const {
        const Tag* tag = TagOf(o);
        if (!tag) return;
        if (tag->collider) {
            if (ColliderRec* c = FindCollider(tag->collider)) fn(*c);
        } else if (BodyRec* b = FindBody(tag->body)) {
            for (PhysicsId id : b->solids) fn(*FindCollider(id));
        }
    }

    /// Exact entry of a ray (unit direction) into a shape, in the shape's frame. A ray that
    /// starts inside does not hit.
    static bool RayShape(const ShapeDesc& s, const btVector3& o, const btVector3& d, float maxT, float& t, btVector3& n) {
        auto sphere = [&](const btVector3& center, float r, float& hitT) {
            btVector3 oc = o - center;
            float b = oc.dot(d), c = oc.length2() - r * r;
            float disc = b * b - c;
            if (disc < 0) return false;
            hitT = -b - std::sqrt(disc);
            return hitT >= 0;
        };
        switch (s.type) {
            case ShapeType::Sphere: {
                float r = std::max(s.radius, kMinSize);
                if (o.length2() <= r * r || !sphere(btVector3(0, 0, 0), r, t) || t > maxT) return false;
                n = (o + d * t) / r;
                return true;
            }
            case ShapeType::Box: {
                float tNear = -std::numeric_limits<float>::max(), tFar = std::numeric_limits<float>::max();
                int axis = -1;
                for (int i = 0; i < 3; ++i) {
                    float h = std::max(s.size[i], kMinSize) * 0.5f;
                    if (std::abs(d[i]) < 1e-9f) {
                        if (o[i] < -h || o[i] > h) return false;
                        continue;
                    }
                    float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
                    if (t1 > t2) std::swap(t1, t2);
                    if (t1 > tNear) {
                        tNear = t1;
                        axis = i;
                    }
                    tFar = std::min(tFar, t2);
                }
                if (axis < 0 || tNear > tFar || tNear < 0 || tNear > maxT) return false;
                t = tNear;
                n = btVector3(0, 0, 0);
                n[axis] = d[axis] > 0 ? -1 : 1;
                return true;
            }
            case ShapeType::Capsule: {
                float r = std::max(s.radius, kMinSize);
                float hc = std::max(s.height - 2 * r, 0.0f) * 0.5f;
                btVector3 nearest(0, std::clamp(o.y(), -hc, hc), 0);
                if ((o - nearest).length2() <= r * r) return false;
                float best = std::numeric_limits<float>::max();
                float a = d.x() * d.x() + d.z() * d.z();
                if (a > 1e-12f) {
                    float b = o.x() * d.x() + o.z() * d.z();
                    float c = o.x() * o.x() + o.z() * o.z() - r * r;
                    float disc = b * b - a * c;
                    if (disc >= 0) {
                        float tc = (-b - std::sqrt(disc)) / a;
                        float y = o.y() + d.y() * tc;
                        if (tc >= 0 && y >= -hc && y <= hc) {
                            best = tc;
                            n = btVector3(o.x() + d.x() * tc, 0, o.z() + d.z() * tc) / r;
                        }
                    }
                }
                for (float cy : {-hc, hc}) {
                    float ts;
                    btVector3 center(0, cy, 0);
                    if (sphere(center, r, ts) && ts < best) {
                        best = ts;
                        n = (o + d * ts - center) / r;
                    }
                }
                if (best > maxT) return false;
                t = best;
                return true;
            }
        }
        return false;
    }

    /// Whether a sphere (in the shape's frame) touches the shape.
    static bool SphereTouches(const ShapeDesc& s, const btVector3& c, float radius) {
        switch (s.type) {
            case ShapeType::Sphere: {
                float r = std::max(s.radius, kMinSize) + radius;
                return c.length2() <= r * r;
            }
            case ShapeType::Box: {
                btVector3 q;
                for (int i = 0; i < 3; ++i) {
                    float h = std::max(s.size[i], kMinSize) * 0.5f;
                    q[i] = std::clamp(c[i], -h, h);
                }
                return (c - q).length2() <= radius * radius;
            }
            case ShapeType::Capsule: {
                float r = std::max(s.radius, kMinSize);
                float hc = std::max(s.height - 2 * r, 0.0f) * 0.5f;
                btVector3 q(0, std::clamp(c.y(), -hc, hc), 0);
                return (c - q).length2() <= (r + radius) * (r + radius);
            }
        }
        return false;
    }

    struct RayQuery : btBroadphaseRayCallback {
        const Impl& impl;
        std::uint32_t mask;
        bool includeTriggers = true;
        btVector3 origin, direction;
        float length;
        PhysicsId best = 0;
        float bestT = std::numeric_limits<float>::max();
        btVector3 normal;

        RayQuery(const Impl& i, std::uint32_t m, btVector3 from, btVector3 dir, float len)
            : impl(i), mask(m), origin(from), direction(dir), length(len) {
            for (int k = 0; k < 3; ++k) m_rayDirectionInverse[k] = dir[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[k];
            m_signs[0] = m_rayDirectionInverse[0] < 0;
            m_signs[1] = m_rayDirectionInverse[1] < 0;
            m_signs[2] = m_rayDirectionInverse[2] < 0;
            m_lambda_max = len;
        }
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const Tag* tag = TagOf(o);
            if (!tag || (tag->layerBits & mask) == 0 || (!includeTriggers && tag->trigger)) return true;
            impl.ForCollidersOf(o, [&](const ColliderRec& c) {
                if ((LayerBit(c.desc.layer) & mask) == 0) return;
                btTransform w = impl.ShapeWorld(c);
                btTransform inv = w.inverse();
                float t;
                btVector3 n;
                if (!RayShape(c.desc.shape, inv * origin, inv.getBasis() * direction, length, t, n)) return;
                if (t < bestT || (t == bestT && c.id < best)) {
                    bestT = t;
                    best = c.id;
                    normal = w.getBasis() * n;
                }
            });
            return true;
        }
    };

    struct SphereQuery : btBroadphaseAabbCallback {
        const Impl& impl;
        std::uint32_t mask;
        btVector3 center;
        float radius;
        std::vector<PhysicsId> found;

        SphereQuery(const Impl& i, std::uint32_t m, btVector3 c, float r) : impl(i), mask(m), center(c), radius(r) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const Tag* tag = TagOf(o);
            if (!tag || (tag->layerBits & mask) == 0) return true;
            impl.ForCollidersOf(o, [&](const ColliderRec& c) {
                if ((LayerBit(c.desc.layer) & mask) == 0) return;
                btTransform inv = impl.ShapeWorld(c).inverse();
                if (SphereTouches(c.desc.shape, inv * center, radius)) found.push_back(c.id);
            });
            return true;
        }
    };

    struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
        const btCollisionObject* self;
        std::uint64_t owner;
        std::uint32_t touchBits;
        btVector3 motion;

        const std::vector<PhysicsId>& ignore;

        SweepCallback(const Tag& s, const btCollisionObject* o, const btVector3& from, const btVector3& to,
                      const std::vector<PhysicsId>& skip)
            : ClosestConvexResultCallback(from, to), self(o), owner(s.owner), touchBits(s.touchBits), motion(to - from),
              ignore(skip) {
            m_collisionFilterGroup = -1;
            m_collisionFilterMask = -1;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o == self) return false;
            const Tag* tag = TagOf(o);
            if (!tag || tag->trigger || !tag->solid || (tag->layerBits & touchBits) == 0) return false;
            if (owner != 0 && tag->owner == owner) return false;
            for (PhysicsId id : ignore) {
                if ((tag->collider != 0 && tag->collider == id) || (tag->body != 0 && tag->body == id)) return false;
            }
            return true;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Surfaces we move away from or along never block.
            if (n.dot(motion) >= 0) return m_closestHitFraction;
            return ClosestConvexResultCallback::addSingleResult(r, true);
        }
    };
};

PhysicsBackend::PhysicsBackend() : _impl(std::make_unique<Impl>()) {}
PhysicsBackend::~PhysicsBackend() = default;

void PhysicsBackend::SetGravity(Vector3 gravity) {
    _impl->gravity = gravity;
    _impl->world.setGravity(ToBt(gravity));
    for (auto& [id, b] : _impl->bodies) {
        if (b->desc.useGravity && b->desc.motion == MotionType::Dynamic) {
            b->rigid->setGravity(ToBt(gravity));
            b->rigid->activate(true);
        }
    }
}

Vector3 PhysicsBackend::Gravity() const { return _impl->gravity; }

PhysicsId PhysicsBackend::CreateBody(const BodyDesc& desc) {
    auto b = std::make_unique<Impl::BodyRec>();
    b->id = _impl->nextId++;
    b->desc = desc;
    b->compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->compound.get());
    info.m_startWorldTransform = MakeTransform(desc.position, desc.rotation);
    info.m_friction = 0.6f;
    info.m_angularDamping = 0.05f;
    b->rigid = std::make_unique<btRigidBody>(info);
    b->tag.body = b->id;
    b->tag.owner = Impl::BodyOwner(b->id);
    b->rigid->setUserPointer(&b->tag);
    _impl->ApplyMotion(*b);
    _impl->Add(*b->rigid);
    PhysicsId id = b->id;
    _impl->bodyIndex.emplace(id, b.get());
    _impl->bodies.emplace(id, std::move(b));
    return id;
}

void PhysicsBackend::DestroyBody(PhysicsId body) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b) return;
    btTransform pose = b->rigid->getWorldTransform();
    std::vector<PhysicsId> attached = b->solids;
    attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
    for (PhysicsId id : attached) {
        Impl::ColliderRec* c = _impl->FindCollider(id);
        _impl->Unlink(*c);
    }
    _impl->Remove(*b->rigid);
    for (auto& [id, c] : _impl->colliders) {
        if (c->desc.body != body) continue;
        btTransform world = pose * MakeTransform(c->desc.position, c->desc.rotation);
        c->desc.body = 0;
        c->desc.position = FromBt(world.getOrigin());
        c->desc.rotation = FromBt(world.getRotation());
        _impl->Link(*c);
    }
    _impl->bodyIndex.erase(body);
    _impl->bodies.erase(body);
}

bool PhysicsBackend::HasBody(PhysicsId body) const { return _impl->FindBody(body) != nullptr; }

void PhysicsBackend::SetMotion(PhysicsId body, MotionType motion) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b || b->desc.motion == motion) return;
    b->desc.motion = motion;
    _impl->Remove(*b->rigid);
    b->rigid->setLinearVelocity(btVector3(0, 0, 0));
    b->rigid->setAngularVelocity(btVector3(0, 0, 0));
    b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
    b->rigid->clearForces();
    _impl->ApplyMotion(*b);
    _impl->Add(*b->rigid);
    b->rigid->activate(true);
}

MotionType PhysicsBackend::Motion(PhysicsId body) const {
    Impl::BodyRec* b = _impl->FindBody(body);
    return b ? b->desc.motion : MotionType::Kinematic;
}

void PhysicsBackend::SetMass(PhysicsId body, float mass) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b) return;
    b->desc.mass = mass;
    if (b->desc.motion == MotionType::Dynamic) {
        _impl->ApplyMotion(*b);
        b->rigid->activate(true);
    }
}

void PhysicsBackend::SetUseGravity(PhysicsId body, bool useGravity) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b) return;
    b->desc.useGravity = useGravity;
    b->rigid->setGravity(useGravity && b->desc.motion == MotionType::Dynamic ? ToBt(_impl->gravity) : btVector3(0, 0, 0));
    b->rigid->activate(true);
}

void PhysicsBackend::SetBodyPose(PhysicsId body, Vector3 position, Quaternion rotation) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b) return;
    btTransform t = MakeTransform(position, rotation);
    b->rigid->setWorldTransform(t);
    // Kinematic bodies derive their velocity from the previous pose; dynamic ones teleport.
    if (b->desc.motion == MotionType::Dynamic) {
        b->rigid->setInterpolationWorldTransform(t);
        b->rigid->activate(true);
    }
    _impl->Moved(*b->rigid);
    _impl->SyncAttachedTriggers(*b);
}

Vector3 PhysicsBackend::BodyPosition(PhysicsId body) const {
    Impl::BodyRec* b = _impl->FindBody(body);
    return b ? FromBt(b->rigid->getWorldTransform().getOrigin()) : Vector3{};
}

Quaternion PhysicsBackend::BodyRotation(PhysicsId body) const {
    Impl::BodyRec* b = _impl->FindBody(body);
    return b ? FromBt(b->rigid->getWorldTransform().getRotation()) : Quaternion{};
}

Vector3 PhysicsBackend::Velocity(PhysicsId body) const {
    Impl::BodyRec* b = _impl->FindBody(body);
    return b ? FromBt(b->rigid->getLinearVelocity()) : Vector3{};
}

void PhysicsBackend::SetVelocity(PhysicsId body, Vector3 velocity) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b || b->desc.motion != MotionType::Dynamic) return;
    b->rigid->setLinearVelocity(ToBt(velocity));
    b->rigid->activate(true);
}

Vector3 PhysicsBackend::AngularVelocity(PhysicsId body) const {
    Impl::BodyRec* b = _impl->FindBody(body);
    return b ? FromBt(b->rigid->getAngularVelocity()) : Vector3{};
}

void PhysicsBackend::SetAngularVelocity(PhysicsId body, Vector3 velocity) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b || b->desc.motion != MotionType::Dynamic) return;
    b->rigid->setAngularVelocity(ToBt(velocity));
    b->rigid->activate(true);
}

void PhysicsBackend::AddForce(PhysicsId body, Vector3 force, ForceMode mode) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b || b->desc.motion != MotionType::Dynamic) return;
    btRigidBody& r = *b->rigid;
    float mass = std::max(b->desc.mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force: r.applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: r.applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: r.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: r.setLinearVelocity(r.getLinearVelocity() + ToBt(force)); break;
    }
    r.activate(true);
}

void PhysicsBackend::AddExplosionForce(PhysicsId body, float force, Vector3 center, float radius, float upwardsModifier,
                                       ForceMode mode) {
    Impl::BodyRec* b = _impl->FindBody(body);
    if (!b || b->desc.motion != MotionType::Dynamic) return;
    Vector3 position = BodyPosition(body);
    float distance = Vector3::Distance(position, center);
    if (radius > 0 && distance > radius) return;
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vector3 direction = (position - (center - Vector3::Up() * upwardsModifier)).Normalized();
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForce(body, direction * (force * falloff), mode);
}

PhysicsId PhysicsBackend::CreateCollider(const ColliderDesc& desc) {
    auto c = std::make_unique<Impl::ColliderRec>();
    c->id = _impl->nextId++;
    c->desc = desc;
    if (c->desc.body && !_impl->FindBody(c->desc.body)) c->desc.body = 0;
    _impl->BuildShape(*c);
    Impl::ColliderRec& rec = *c;
    _impl->colliderIndex.emplace(rec.id, &rec);
    _impl->colliders.emplace(rec.id, std::move(c));
    _impl->Link(rec);
    return rec.id;
}

void PhysicsBackend::DestroyCollider(PhysicsId collider) {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    if (!c) return;
    _impl->Unlink(*c);
    _impl->colliderIndex.erase(collider);
    _impl->colliders.erase(collider);
}

bool PhysicsBackend::HasCollider(PhysicsId collider) const { return _impl->FindCollider(collider) != nullptr; }

void PhysicsBackend::SetColliderEnabled(PhysicsId collider, bool enabled) {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    if (!c || c->enabled == enabled) return;
    c->enabled = enabled;
    if (enabled) _impl->Link(*c);
    else _impl->Unlink(*c);
}

void PhysicsBackend::SetColliderPose(PhysicsId collider, Vector3 position, Quaternion rotation) {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    if (!c) return;
    c->desc.position = position;
    c->desc.rotation = rotation;
    if (!c->inWorld) return;
    if (c->object) {
        c->object->setWorldTransform(_impl->ColliderFrame(*c));
        _impl->Moved(*c->object);
    } else if (Impl::BodyRec* b = _impl->FindBody(c->desc.body)) {
        auto it = std::find(b->solids.begin(), b->solids.end(), c->id);
        b->compound->updateChildTransform(static_cast<int>(it - b->solids.begin()), Impl::ShapeLocal(*c));
        _impl->Moved(*b->rigid);
    }
}

void PhysicsBackend::SetColliderShape(PhysicsId collider, const ShapeDesc& shape) {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    if (!c) return;
    // Unlink first: the old shape is still referenced by Bullet until then.
    bool linked = c->inWorld;
    std::vector<std::uint64_t> keepTriggers = _impl->triggerPairs, keepCollisions = _impl->collisionPairs;
    _impl->Unlink(*c);
    c->desc.shape = shape;
    _impl->BuildShape(*c);
    _impl->Link(*c);
    // A resize keeps the contacts: the next step decides whether they still hold.
    if (linked) {
        _impl->triggerPairs = std::move(keepTriggers);
        _impl->collisionPairs = std::move(keepCollisions);
    }
}

void PhysicsBackend::SetColliderLayer(PhysicsId collider, int layer) {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    if (!c || c->desc.layer == layer) return;
    c->desc.layer = layer;
    if (!c->inWorld) return;
    if (c->object) {
        c->tag.layerBits = LayerBit(layer);
        c->tag.touchBits = _impl->TouchBits(c->tag.layerBits);
        _impl->Refilter(*c->object);
    } else if (Impl::BodyRec* b = _impl->FindBody(c->desc.body)) {
        _impl->ApplyMotion(*b);
        _impl->Refilter(*b->rigid);
    }
}

void PhysicsBackend::SetLayerTouches(const std::array<std::uint32_t, 32>& touches) {
    if (_impl->touches == touches) return;
    _impl->touches = touches;
    for (auto& [id, c] : _impl->colliders) {
        if (!c->object || !c->inWorld) continue;
        c->tag.touchBits = _impl->TouchBits(c->tag.layerBits);
        _impl->Refilter(*c->object);
    }
    for (auto& [id, b] : _impl->bodies) {
        b->tag.touchBits = _impl->TouchBits(b->tag.layerBits);
        _impl->Refilter(*b->rigid);
    }
}

void PhysicsBackend::SetColliderTrigger(PhysicsId collider, bool trigger) {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    if (!c || c->desc.trigger == trigger) return;
    _impl->Unlink(*c);
    c->desc.trigger = trigger;
    _impl->Link(*c);
}

void PhysicsBackend::SetColliderBody(PhysicsId collider, PhysicsId body, Vector3 position, Quaternion rotation) {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    if (!c) return;
    if (body && !_impl->FindBody(body)) body = 0;
    _impl->Unlink(*c);
    c->desc.body = body;
    c->desc.position = position;
    c->desc.rotation = rotation;
    _impl->Link(*c);
}

Vector3 PhysicsBackend::ColliderPosition(PhysicsId collider) const {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    return c ? FromBt(_impl->ColliderFrame(*c).getOrigin()) : Vector3{};
}

Quaternion PhysicsBackend::ColliderRotation(PhysicsId collider) const {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    return c ? FromBt(_impl->ColliderFrame(*c).getRotation()) : Quaternion{};
}

PhysicsId PhysicsBackend::ColliderBody(PhysicsId collider) const {
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    return c ? c->desc.body : 0;
}

void PhysicsBackend::Step(float dt) {
    if (dt <= 0) {
        _impl->events.clear();
        return;
    }
    for (auto& [id, b] : _impl->bodies) {
        b->preLinear = b->rigid->getLinearVelocity();
        b->preAngular = b->rigid->getAngularVelocity();
    }
    _impl->AddPending();
    _impl->world.stepSimulation(dt, 0, dt);
    ++_impl->steps;
    for (auto& [id, b] : _impl->bodies)
        if (b->desc.motion == MotionType::Dynamic && !b->triggers.empty()) _impl->SyncAttachedTriggers(*b);
    _impl->ScanContacts();
}

const std::vector<ContactEvent>& PhysicsBackend::Events() const { return _impl->events; }

bool PhysicsBackend::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                             PhysicsHit& hit, bool includeTriggers) const {
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, kFarDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    _impl->AddPending();
    Impl::RayQuery query(*_impl, layerMask, from, ToBt(dir), length);
    query.includeTriggers = includeTriggers;
    _impl->broadphase.RayTest(from, to, query, layerMask);
    if (query.best == 0) return false;
    hit.collider = query.best;
    hit.distance = query.bestT;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(query.normal.normalized());
    return true;
}

std::vector<PhysicsId> PhysicsBackend::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask) const {
    float r = std::max(radius, 0.0f);
    btVector3 c = ToBt(center), extent(r, r, r);
    _impl->AddPending();
    Impl::SphereQuery query(*_impl, layerMask, c, r);
    _impl->broadphase.AabbTest(c - extent, c + extent, query, layerMask);
    std::sort(query.found.begin(), query.found.end());
    query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
    return std::move(query.found);
}

Vector3 PhysicsBackend::MoveCharacter(PhysicsId collider, Vector3 delta, bool* grounded,
                                      const std::vector<PhysicsId>& ignore) {
    if (grounded) *grounded = false;
    Impl::ColliderRec* c = _impl->FindCollider(collider);
    if (!c) return {};
    if (c->desc.body) return ColliderPosition(collider);
    if (!c->object || !c->inWorld) {
        // Out of the world nothing blocks it.
        c->desc.position = c->desc.position + delta;
        return c->desc.position;
    }
    _impl->AddPending();
    btTransform frame = c->object->getWorldTransform();
    btTransform shapeFrame = frame;
    shapeFrame.setOrigin(frame * ToBt(c->desc.shape.center));
    btVector3 position = shapeFrame.getOrigin();
    btVector3 remaining = ToBt(delta);
    for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-12f; ++i) {
        btTransform from = shapeFrame, to = shapeFrame;
        from.setOrigin(position);
        to.setOrigin(position + remaining);
        Impl::SweepCallback cb(c->tag, c->object.get(), position, position + remaining, ignore);
        _impl->world.convexSweepTest(c->shape.get(), from, to, cb);
        if (!cb.hasHit()) {
            position += remaining;
            break;
        }
        btVector3 n = cb.m_hitNormalWorld.normalized();
        if (grounded && n.y() > kWalkableNormalY) *grounded = true;
        position += remaining * cb.m_closestHitFraction + n * kSkin;
        btVector3 rest = remaining * (1 - cb.m_closestHitFraction);
        remaining = rest - n * rest.dot(n);
    }
    btTransform moved = frame;
    moved.setOrigin(position - (shapeFrame.getOrigin() - frame.getOrigin()));
    c->desc.position = FromBt(moved.getOrigin());
    c->object->setWorldTransform(moved);
    _impl->Moved(*c->object);
    return c->desc.position;
}

std::size_t PhysicsBackend::ColliderCount() const { return _impl->colliders.size(); }

}  // namespace host
