/*
 * Tests which contacts between colliders are found and whom they are told to. Small scenes compare
 * the journal with the exact entries expected. Two long random runs instead keep a set of standing
 * contacts and compare it after each step with a separate search over pairs of shapes. Hear
 * carries the journal's enters and exits into that set. For turned boxes and capsules, each
 * collider is copied into a Solid and Gap tells whether two of them overlap. The journal is
 * cleared before each step of these runs, but the set must be kept.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "host/physics/LayerRules.h"
#include "host/services/Random.h"

namespace host::testing {
namespace {

using PhysicsContactTest = PhysicsTest;

using Heard = std::set<std::pair<std::string, std::string>>;  // (hearer, other), as the hooks tell them

// Keeps `heard` as the trigger contacts the journal's enters and exits leave standing.
void Hear(const std::vector<std::string>& journal, Heard& heard) {
    for (const std::string& entry : journal) {
        // "zone enter:a" splits at the first space and the first colon into hearer "zone" and
        // other "a", so object names must hold neither character.
        const std::size_t space = entry.find(' '), colon = entry.find(':');
        std::pair<std::string, std::string> h{entry.substr(0, space), entry.substr(colon + 1)};
        if (entry.compare(space + 1, 5, "enter") == 0) {
            // The insert fails if the contact already stands, so a second enter without an exit
            // between them is reported as an error.
            EXPECT_TRUE(heard.insert(h).second) << entry;
        } else if (entry.compare(space + 1, 4, "exit") == 0) {
            // In the same way, an exit needs an enter that still stands. Entries of other kinds,
            // such as collisions, are passed over.
            EXPECT_EQ(heard.erase(h), 1u) << entry;
        }
    }
}

// The brute force's shapes, in double precision: a core (a point, a segment or a box) grown by
// a radius. Against spheres and capsules a box is its half size less its margin grown by the
// margin (the smaller of 0.04 and a quarter of its thinnest side); two boxes meet sharp.
struct D3 {
    // A small vector of doubles, so that rounding in the brute force stays far below the distances
    // at which pairs are left unjudged.
    double x = 0, y = 0, z = 0;
    D3() = default;
    D3(double a, double b, double c) : x(a), y(b), z(c) {}
    explicit D3(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    D3 operator+(D3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    D3 operator-(D3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    D3 operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(D3 o) const { return x * o.x + y * o.y + z * o.z; }
    double Length() const { return std::sqrt(Dot(*this)); }
};

// A copy of one collider in world space, taken when it is built; it does not follow the collider
// afterwards. The kind decides which fields count: a and b for points and segments, the centre,
// axes and half sizes for boxes. Sizes and radii are read without the object's scale, so it fits
// only objects left at scale 1.
struct Solid {
    enum Kind { Point, Segment, Box } kind = Point;
    D3 a, b;         // the point, or the segment's ends
    D3 center;       // a box's
    D3 axes[3];
    double half[3] = {};
    double radius = 0;  // a box's margin

    explicit Solid(const Collider& c) {
        const Transform& t = c.GetTransform();
        const Quaternion q = t.Rotation();
        // The collider's own centre is given in the object's space, so turning the object swings
        // an offset centre around as well.
        center = D3(t.TransformPoint(c.Center()));
        if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
            // A point is stored as a segment whose ends coincide, so Gap can handle spheres and
            // capsules with the same code.
            a = b = center;
            radius = sphere->Radius();
        } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
            kind = Segment;
            // The core reaches from the centre to where the round caps begin. A height of 0.2 with
            // a radius of 0.5 would give 0.1 - 0.5, below zero; the clamp makes it 0 and the
            // capsule becomes a sphere.
            const D3 axis = D3(q * Vector3::Up()) * std::max(capsule->Height() / 2.0 - capsule->Radius(), 0.0);
            a = center - axis;
            b = center + axis;
            radius = capsule->Radius();
        } else {
            kind = Box;
            const Vector3 size = static_cast<const BoxCollider&>(c).Size();
            axes[0] = D3(q * Vector3::Right());
            axes[1] = D3(q * Vector3::Up());
            axes[2] = D3(q * Vector3::Forward());
            half[0] = size.x / 2.0;
            half[1] = size.y / 2.0;
            half[2] = size.z / 2.0;
            // Half of the smallest half size is a quarter of the thinnest side. A side of 0.05
            // gives 0.0125, while a side of 1 would give 0.25 and is held to 0.04.
            radius = std::min(0.04, std::min({half[0], half[1], half[2]}) / 2);
        }
    }
    // The axes are perpendicular and of unit length, so three dot products give the coordinates
    // along the box's sides.
    D3 Local(D3 p) const { return {(p - center).Dot(axes[0]), (p - center).Dot(axes[1]), (p - center).Dot(axes[2])}; }
    // Distance from p to the box grown by `grow` (negative: shrunk).
    double BoxDistance(D3 p, double grow) const {
        const D3 l = Local(p);
        D3 out;
        // Each axis adds only the part by which the point lies outside. With half sizes of 1 and
        // no growth, the local point (2, 0.5, 4) leaves (1, 0, 3), a distance of about 3.16. A
        // point inside gives 0, not a negative depth.
        out.x = std::max(std::abs(l.x) - half[0] - grow, 0.0);
        out.y = std::max(std::abs(l.y) - half[1] - grow, 0.0);
        out.z = std::max(std::abs(l.z) - half[2] - grow, 0.0);
        return out.Length();
    }
    // Whether the segment p-q passes through the box grown by `grow` (slab by slab).
    bool SegmentMeetsBox(D3 p, D3 q, double grow) const {
        const D3 lp = Local(p), lq = Local(q);
        const double from[3] = {lp.x, lp.y, lp.z}, to[3] = {lq.x, lq.y, lq.z};
        // The stretch of the segment still inside all slabs so far, as fractions of its length.
        // Starting from 0 to 1 keeps hits beyond its ends out and lets a segment lying wholly
        // inside the box count.
        double enter = 0, leave = 1;
        for (int i = 0; i < 3; ++i) {
            const double h = half[i] + grow, d = to[i] - from[i];
            // The segment runs along this slab and a division by d would blow up. It either lies
            // outside the slab and misses the box, or puts no limit on the stretch.
            if (std::abs(d) < 1e-15) {
                if (std::abs(from[i]) > h) return false;
                continue;
            }
            // The fractions at which the line crosses the two faces. From -3 to 3 with h = 1, d is
            // 6, so t0 is 2/6 and t1 is 4/6.
            double t0 = (-h - from[i]) / d, t1 = (h - from[i]) / d;
            // When the segment runs in the negative direction, it meets the far face first.
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        // An empty stretch means that the segment left one slab before it entered another.
        return enter <= leave;
    }
    std::vector<std::pair<D3, D3>> Edges(double grow) const {
        std::vector<D3> corners;
        for (int i = 0; i < 8; ++i) {
            D3 p = center;
            // Bit k of i picks the side along axis k. Corner 5 is binary 101, so it lies on the
            // plus side of axes 0 and 2 and on the minus side of axis 1. The loop below relies on
            // this numbering.
            for (int k = 0; k < 3; ++k) p = p + axes[k] * (((i >> k) & 1 ? 1 : -1) * (half[k] + grow));
            corners.push_back(p);
        }
        // An edge joins two corners that differ in one bit. Starting only from the corner where
        // that bit is clear lists each of the 12 edges once.
        std::vector<std::pair<D3, D3>> edges;
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k)
                if (!((i >> k) & 1)) edges.push_back({corners[i], corners[i | (1 << k)]});
        return edges;
    }
};

// The least of a convex function of t over [0, 1], by ternary search.
template <class F>
double Least(F f) {
    // Each round drops a third of the range, and after 100 rounds it is narrower than a double can
    // tell apart. The function must be convex: only then does the lower of two samples show which
    // outer third cannot hold the least value.
    double lo = 0, hi = 1;
    for (int i = 0; i < 100; ++i) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (f(m1) < f(m2)) hi = m2;
        else lo = m1;
    }
    return f((lo + hi) / 2);
}

double PointSegmentDistance(D3 p, D3 a, D3 b) {
    const D3 d = b - a;
    // When both ends coincide, as for a sphere's core, the projection would divide zero by zero,
    // so t is set to 0 and the distance is taken to a.
    const double t = d.Dot(d) > 0 ? std::clamp((p - a).Dot(d) / d.Dot(d), 0.0, 1.0) : 0;
    return (p - (a + d * t)).Length();
}

// Two boxes grown by `grow` overlap when an edge of one passes through the other.
bool BoxesOverlap(const Solid& x, const Solid& y, double grow) {
    // Both directions are needed: an edge of x may pierce a face of y while no edge of y reaches
    // x. A box wholly inside the other is found too, since its edges lie within the larger one.
    for (const auto& [p, q] : x.Edges(grow))
        if (y.SegmentMeetsBox(p, q, grow)) return true;
    for (const auto& [p, q] : y.Edges(grow))
        if (x.SegmentMeetsBox(p, q, grow)) return true;
    return false;
}

// Distance between the shapes' surfaces (negative when they overlap only as far as telling
// the sign goes); for two boxes, +1 or -1 when clearly apart or overlapping and 0 within
// `hair` of touching.
double Gap(const Solid& x, const Solid& y, double hair) {
    if (x.kind == Solid::Box && y.kind == Solid::Box) {
        // If growing and shrinking both boxes by a hair give different answers, the boxes are too
        // close to call. The result is then 0, which the caller skips as being within a hair.
        const bool grown = BoxesOverlap(x, y, hair), shrunk = BoxesOverlap(x, y, -hair);
        return grown != shrunk ? 0 : shrunk ? -1 : 1;
    }
    double core;
    if (x.kind == Solid::Box || y.kind == Solid::Box) {
        const Solid& box = x.kind == Solid::Box ? x : y;
        const Solid& round = x.kind == Solid::Box ? y : x;
        // The box is shrunk by its margin here, and the same margin is taken off again at the end.
        // That leaves the faces in place and rounds only the edges and corners. The distance from
        // a point moving along a line to a convex box is a convex function, as Least requires.
        core = Least([&](double t) { return box.BoxDistance(round.a + (round.b - round.a) * t, -box.radius); });
    } else {
        // The outer search walks along one core and the inner function finds the nearest point on
        // the other, so each t gives a true distance to the whole second segment.
        core = Least([&](double t) { return PointSegmentDistance(x.a + (x.b - x.a) * t, y.a, y.b); });
    }
    return core - x.radius - y.radius;
}

TEST_F(PhysicsContactTest, KinematicBulletTriggerEntersAndExitsEachColliderOnce) {
    // Three targets of different kinds along the path; the bullet moves by transform each step.
    Listen(Box("wall", {3, 0, 0}, {1, 2, 2}));
    Listen(Sphere("zombie", {6, 0, 0}, 0.6f, 0, true));
    Listen(Capsule("post", {9, 0, 0}, 0.4f, 3));
    SphereCollider& bullet = Sphere("bullet", {0, 0, 0}, 0.1f, 0, true);
    bullet.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
    bullet.GetGameObject().AddComponent<StepMover>();
    Listen(bullet);

    world.StepFrames(60);  // 15 units
    ASSERT_GT(bullet.GetTransform().Position().x, 11);
    std::vector<std::string> bulletSide;
    // The space after the name keeps only what the bullet itself heard. Its order along the path
    // is checked as a whole, while the targets' entries are counted separately.
    for (const auto& e : journal)
        if (e.rfind("bullet ", 0) == 0) bulletSide.push_back(e);
    EXPECT_EQ(bulletSide, (std::vector<std::string>{"bullet enter:wall", "bullet exit:wall", "bullet enter:zombie",
                                                     "bullet exit:zombie", "bullet enter:post", "bullet exit:post"}));
    for (const char* target : {"wall", "zombie", "post"}) {
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(target) + " enter:bullet"), 1) << target;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(target) + " exit:bullet"), 1) << target;
    }
}

TEST_F(PhysicsContactTest, StaticTriggerZoneSeesTheCharacterMoverComeAndGo) {
    Listen(Box("zone", {5, 1, 0}, {2, 2, 2}, 0, true));
    GameObject& player = Object("player", {0, 1, 0});
    auto& mover = player.AddComponent<CharacterController>();
    Listen(mover);
    // A hundred moves of 0.1 go from x = 0 to 10, through a zone that spans 4 to 6. The step after
    // each move gives the zone a chance to notice.
    for (int i = 0; i < 100; ++i) {
        mover.Move({0.1f, 0, 0});
        world.Step();
    }
    EXPECT_NEAR(player.GetTransform().Position().x, 10, 1e-3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:player", "player enter:zone", "zone exit:player",
                                                  "player exit:zone"}));
}

TEST_F(PhysicsContactTest, ATriggerResizedAroundAStillColliderReportsEnter) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {1, 1, 1}, 0, true);
    Listen(zone);
    Box("crate", {3, 0, 0}, {1, 1, 1});
    world.StepFrames(2);
    EXPECT_TRUE(journal.empty());
    // The zone now reaches x = 3, and the crate begins at 2.5. Neither object has moved, so the
    // change of size alone has to bring on the new check.
    zone.SetSize({6, 1, 1});
    world.StepFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"zone enter:crate"});
}

TEST_F(PhysicsContactTest, DisablingOrDestroyingASideSendsNoExitAndReEnablingEntersAgain) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    Listen(zone);
    SphereCollider& a = Sphere("a", {0, 0, 0}, 0.5f);
    SphereCollider& b = Sphere("b", {1, 0, 0}, 0.5f);
    world.StepFrames(2);
    ASSERT_EQ(journal, (std::vector<std::string>{"zone enter:a", "zone enter:b"}));
    journal.clear();

    // One contact ends by disabling a collider and the other by destroying an object; neither may
    // leave an exit behind, in this step or the next ones.
    a.SetEnabled(false);
    world.Destroy(b.GetGameObject());
    world.StepFrames(3);
    EXPECT_TRUE(journal.empty()) << journal.front();

    // The old contact was dropped without a word, so the same overlap now counts as a new one and
    // enters again.
    a.SetEnabled(true);
    world.StepFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"zone enter:a"});
    journal.clear();
    a.GetGameObject().SetActive(false);
    world.StepFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsContactTest, DisabledComponentsAreNotToldButTheOtherSideIs) {
    // Listen returns the journal, so it is the listener that is switched off here and not the
    // collider. The zone still makes contact, and the sphere still hears of it.
    Listen(Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true)).SetEnabled(false);
    Listen(Sphere("a", {0, 0, 0}, 0.5f));
    world.StepFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"a enter:zone"});
}

TEST_F(PhysicsContactTest, FallingBodyTellsBothSidesOfTheLandingOnceWithTheOtherObject) {
    Listen(Box("floor", {0, -0.5f, 0}, {20, 1, 20}));
    SphereCollider& ball = Sphere("ball", {0, 3, 0}, 0.5f);
    auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
    auto& ballJournal = Listen(ball);
    world.StepFrames(150);  // lands and rests

    // The ball goes on resting on the floor for the remaining frames, but the landing must be told
    // just once to each side.
    EXPECT_EQ(journal, (std::vector<std::string>{"floor collision:ball", "ball collision:floor"}));
    ASSERT_EQ(ballJournal.collisions.size(), 1u);
    const Collision& c = ballJournal.collisions[0];
    EXPECT_EQ(c.gameObject->Name(), "floor");
    EXPECT_EQ(&c.collider->GetGameObject(), c.gameObject);
    EXPECT_EQ(c.rigidbody, nullptr) << "the floor is static";
    EXPECT_GT(c.normal.y, 0.9f) << "from the floor towards the ball";
    // The ball's centre drops 2.5 units from 3 to 0.5, which under normal gravity gives about 7
    // units per second at the landing.
    EXPECT_LT(c.relativeVelocity.y, -5) << "the ball was falling";
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f) << "rests on the floor";
    EXPECT_LT(body.Velocity().Magnitude(), 0.1f);
}

TEST_F(PhysicsContactTest, ChildCollidersRideOnTheBodyAndReportToItsObject) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = Object("crate", {0, 4, 0});
    crate.AddComponent<Rigidbody>();
    Listen(*crate.GetComponent<Rigidbody>());
    // The crate has a body but no collider of its own; only this child box, one unit lower, can
    // hold it up. The foot therefore rests at 0.5 and the crate at 1.5.
    GameObject& foot = world.CreateGameObject("foot", &crate.GetTransform());
    foot.GetTransform().SetLocalPosition({0, -1, 0});
    foot.AddComponent<BoxCollider>();
    Listen(*foot.GetComponent<BoxCollider>());
    world.StepFrames(150);

    EXPECT_NEAR(foot.GetTransform().Position().y, 0.5f, 0.05f) << "the child's box carries the body";
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_EQ(foot.GetComponent<BoxCollider>()->AttachedRigidbody(), crate.GetComponent<Rigidbody>());
    // The collision belongs to the child's collider, yet a listener on the body's object hears it
    // as well as one on the child.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "crate collision:floor"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "foot collision:floor"), 1);
}

TEST_F(PhysicsContactTest, StillTriggersKeepTheirContactsAndWakeForWhatMovesIn) {
    // A zone on the floor beside a still crate and a still hit box: nothing moves for a long
    // while, then a crate moved by hand and a kinematic trigger body pass through.
    Listen(Box("zone", {0, 0.9f, 0}, {4, 2, 4}, 0, true));
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("crate", {1, 1, 0}, {1, 1, 1});
    Box("hitbox", {-1, 1, 0}, {1, 2, 1}, 0, true);
    BoxCollider& pushed = Box("pushed", {10, 1, 0}, {1, 1, 1});
    SphereCollider& shot = Sphere("shot", {0, 1, -8}, 0.1f, 0, true);
    shot.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
    world.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:floor", "zone enter:crate", "zone enter:hitbox"}));
    journal.clear();
    // A long stretch in which nothing moves must bring neither repeated enters nor false exits.
    world.StepFrames(100);
    EXPECT_TRUE(journal.empty()) << journal.front();

    // The box has no rigid body and is placed by its transform alone, so the change of position
    // has to reach the resting zone within one step.
    pushed.GetTransform().SetPosition({1.5f, 1, 1});
    world.StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"zone enter:pushed"});
    world.StepFrames(50);
    pushed.GetTransform().SetPosition({10, 1, 0});
    world.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:pushed", "zone exit:pushed"}));
    journal.clear();

    // Forty moves of 0.4 take the shot from z = -8 to 8, through the zone between -2 and 2. At x =
    // 0 it passes between the crate and the hitbox.
    for (int i = 0; i < 40; ++i) {
        shot.GetTransform().Translate({0, 0, 0.4f});
        world.Step();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:shot", "zone exit:shot"}));
}

TEST_F(PhysicsContactTest, CollidersMadeTogetherAndPlacedInTheSameFrameAreWhereTheyWerePlaced) {
    // Like a level laying its blocks: each is made at the origin, then placed along a road.
    Listen(Box("zone", {0, 0, 0}, {1, 1, 1}, 0, true));
    world.StepFrames(1);
    for (int i = 1; i <= 300; ++i) {
        BoxCollider& block = Box("block" + std::to_string(i), {0, 0, 0}, {1, 1, 1});
        block.GetTransform().SetPosition({0, 0, 2.0f * static_cast<float>(i)});
    }
    RaycastHit hit;
    // No step has run since the blocks were placed, so the query itself must already see them in
    // place. Block 100 was put at z = 200.
    ASSERT_TRUE(physics().Raycast({0, 5, 200}, {0, -1, 0}, 10, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "block100");
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 400}, 0.2f, Physics::kAllLayers)), std::vector<std::string>{"block200"});
    world.StepFrames(2);
    EXPECT_TRUE(journal.empty()) << "no block stayed at the origin: " << journal.front();
    // This block is left at the origin for a step, which shows that the zone does report such a
    // block and that the empty journal above means something.
    BoxCollider& late = Box("late", {0, 0, 0}, {1, 1, 1});
    world.StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"zone enter:late"});
    late.GetTransform().SetPosition({0, 0, 1000});
    world.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:late", "zone exit:late"}));
}

TEST_F(PhysicsContactTest, TriggerContactsAreTheTouchingPairsTheRulesAllowWhateverIsMadeMovedOrChanged) {
    // Spheres of four kinds (static or on a kinematic body, solid or trigger) on six layers are
    // made, nudged, thrown across the field, put on other layers and destroyed at random while
    // the layer rules change twice. After every step the contacts heard must be the pairs that
    // touch, have a trigger on one side and are on layers that touch, found by testing every
    // pair, and a sphere overlap on one or two layers must find the spheres on them that it
    // touches. Pairs within a hair of touching may go either way and are not judged.
    LayerRules rules, other;
    rules.SetIgnore(1, 2);
    rules.SetIgnore(3, 3);
    other.SetIgnore(0, 3);
    other.SetIgnore(1, 1);
    physics().SetLayers(rules);
    // Points to the rules that physics was last given, so the expected result is always worked out
    // from the rules in force.
    const LayerRules* current = &rules;
    // The seed is fixed, so each run makes the same sequence of choices and a failing step can be
    // reproduced.
    Random random(17);
    struct Item {
        SphereCollider* sphere;
        std::string name;
    };
    std::vector<Item> items;
    Heard heard;
    int made = 0;
    auto point = [&] { return Vector3(random.Range(-5.0f, 5.0f), random.Range(0.0f, 2.0f), random.Range(-5.0f, 5.0f)); };
    auto make = [&] {
        // The low bit of kind makes the sphere a trigger and the values 2 and 3 give it a
        // kinematic body, so the four values cover each combination.
        const int kind = random.Range(0, 4);
        // The counter only goes up, so a new sphere never takes the name of a destroyed one and
        // cannot be mistaken for it in the set.
        const std::string name = "s" + std::to_string(made++);
        SphereCollider& s = Sphere(name, point(), random.Range(0.2f, 1.0f), random.Range(0, 6), kind % 2 == 1);
        if (kind >= 2) s.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
        Listen(s);
        items.push_back({&s, name});
    };
    for (int i = 0; i < 60; ++i) make();
    int judged = 0, touching = 0;
    for (int step = 0; step < 160; ++step) {
        if (step == 60) current = &other;
        if (step == 110) current = &rules;
        if (step == 60 || step == 110) physics().SetLayers(*current);
        for (Item& item : items) {
            const float roll = random.Value();
            Transform& t = item.sphere->GetTransform();
            if (roll < 0.3f) t.Translate({random.Range(-0.3f, 0.3f), random.Range(-0.2f, 0.2f), random.Range(-0.3f, 0.3f)});
            else if (roll < 0.33f) t.SetPosition(point());
            else if (roll < 0.35f) item.sphere->GetGameObject().SetLayer(random.Range(0, 6));
        }
        if (random.Value() < 0.5f) make();
        if (random.Value() < 0.4f) {
            // A destroyed side ends its contacts without an exit.
            const auto gone = items.begin() + random.Range(0, static_cast<int>(items.size()));
            // The set is cleaned while gone still points at the item; erasing the item comes last,
            // since it makes that iterator invalid.
            std::erase_if(heard, [&](const auto& h) { return h.first == gone->name || h.second == gone->name; });
            world.Destroy(gone->sphere->GetGameObject());
            items.erase(gone);
        }
        journal.clear();
        world.StepFrames(1);
        Hear(journal, heard);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Starting at i + 1 judges each pair once; both orders of the names are looked up
            // further down.
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const SphereCollider& a = *items[i].sphere;
                const SphereCollider& b = *items[j].sphere;
                const Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
                const double gap = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z) -
                                   double(a.Radius()) - double(b.Radius());
                if (std::abs(gap) < 0.03) continue;
                // A contact needs overlap, a trigger on at least one side, and layers that touch
                // under the rules in force.
                const bool expected = gap < 0 && (a.IsTrigger() || b.IsTrigger()) &&
                                      current->Touch(a.GetGameObject().Layer(), b.GetGameObject().Layer());
                // A contact must stand for both hearers or for neither. If only one side has it,
                // both is false and either is true, and the second check fails even where no
                // contact was expected.
                const bool both = heard.count({items[i].name, items[j].name}) && heard.count({items[j].name, items[i].name});
                const bool either = heard.count({items[i].name, items[j].name}) || heard.count({items[j].name, items[i].name});
                EXPECT_EQ(both, expected) << "step " << step << ": " << items[i].name << " and " << items[j].name;
                EXPECT_EQ(both, either) << "step " << step << ": " << items[i].name << " and " << items[j].name;
                ++judged;
                touching += expected;
            }
        }
        const Vector3 center = point();
        const float radius = random.Range(0.5f, 3.0f);
        // One layer is always in the mask and about half the time a second is drawn; it may be the
        // same one again, which leaves a single layer.
        const std::uint32_t mask = (1u << random.Range(0, 6)) | (random.Value() < 0.5f ? 1u << random.Range(0, 6) : 0u);
        std::set<std::string> found;
        for (Collider* c : physics().OverlapSphere(center, radius, mask)) found.insert(c->GetGameObject().Name());
        for (const Item& item : items) {
            const Vector3 d = item.sphere->GetTransform().Position() - center;
            const double gap = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z) - radius -
                               double(item.sphere->Radius());
            if (std::abs(gap) < 0.01) continue;
            const bool expected = gap < 0 && ((mask >> item.sphere->GetGameObject().Layer()) & 1u);
            EXPECT_EQ(found.count(item.name) == 1, expected) << "step " << step << ": overlap and " << item.name;
        }
        // The set carries over from step to step, so one wrong contact could be reported again at
        // each later step; the run ends at the first bad one.
        if (HasFailure()) break;
    }
    // If the spheres hardly ever met, the comparisons would pass without proving much, so a least
    // number of touching and judged pairs is required.
    EXPECT_GT(touching, 2000) << "the field is crowded enough to test";
    EXPECT_GT(judged, 100000);
}

TEST_F(PhysicsContactTest, TriggerContactsOfRotatedBoxesCapsulesAndSpheresAreTheShapesThatTouch) {
    // Boxes, capsules and spheres of all sizes, turned every way, static or on kinematic bodies,
    // solid or trigger, crowd a small field and are nudged, turned, thrown and replaced at
    // random. After every step the trigger contacts heard must be the pairs whose shapes touch,
    // found by a brute force of its own (ternary searches along segments, edges clipped
    // against boxes). Pairs within a hair of touching are not judged.
    constexpr double kHair = 1e-3;
    Random random(23);
    struct Item {
        Collider* collider;
        std::string name;
    };
    std::vector<Item> items;
    Heard heard;
    int made = 0;
    auto point = [&] { return Vector3(random.Range(-2.5f, 2.5f), random.Range(0.0f, 2.0f), random.Range(-2.5f, 2.5f)); };
    // Each of the three angles is drawn from -most to most degrees: 180 allows any orientation, 10
    // is a slight nudge.
    auto turn = [&](float most) {
        return Quaternion::Euler(random.Range(-most, most), random.Range(-most, most), random.Range(-most, most));
    };
    auto make = [&] {
        const int kind = random.Range(0, 4);
        const std::string name = "c" + std::to_string(made++);
        GameObject& o = Object(name, point());
        o.GetTransform().SetRotation(turn(180));
        Collider* c = nullptr;
        switch (random.Range(0, 3)) {
            case 0: c = &o.AddComponent<SphereCollider>(); static_cast<SphereCollider*>(c)->SetRadius(random.Range(0.1f, 0.7f)); break;
            case 1: {
                auto& capsule = o.AddComponent<CapsuleCollider>();
                capsule.SetRadius(random.Range(0.1f, 0.5f));
                // The height may come out below twice the radius, which also tests capsules that
                // have shrunk to a sphere.
                capsule.SetHeight(random.Range(0.2f, 2.0f));
                c = &capsule;
                break;
            }
            default: {
                auto& box = o.AddComponent<BoxCollider>();
                // Some thin boxes, whose margin is below the usual one.
                box.SetSize({random.Range(0.05f, 1.5f), random.Range(0.1f, 1.5f), random.Range(0.2f, 1.5f)});
                c = &box;
                break;
            }
        }
        c->SetTrigger(kind % 2 == 1);
        // With the centre off the object's origin, turning the object also moves the shape.
        if (random.Value() < 0.3f) c->SetCenter({random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f), 0});
        if (kind >= 2) o.AddComponent<Rigidbody>().SetKinematic(true);
        Listen(*c);
        items.push_back({c, name});
    };
    for (int i = 0; i < 50; ++i) make();
    int judged = 0, touching = 0, nearlyTouching = 0;
    for (int step = 0; step < 120; ++step) {
        for (Item& item : items) {
            const float roll = random.Value();
            Transform& t = item.collider->GetTransform();
            if (roll < 0.3f) {
                t.Translate({random.Range(-0.15f, 0.15f), random.Range(-0.1f, 0.1f), random.Range(-0.15f, 0.15f)});
                // The small turn is multiplied on the left, so it is applied after the rotation
                // the object already has and about the world's axes.
                t.SetRotation(turn(10) * t.Rotation());
            } else if (roll < 0.33f) {
                t.SetPosition(point());
                t.SetRotation(turn(180));
            }
        }
        if (random.Value() < 0.5f) make();
        if (random.Value() < 0.4f) {
            const auto gone = items.begin() + random.Range(0, static_cast<int>(items.size()));
            // As with an exit, pairs naming the destroyed object must leave the set, but no
            // journal entry will do it.
            std::erase_if(heard, [&](const auto& h) { return h.first == gone->name || h.second == gone->name; });
            world.Destroy(gone->collider->GetGameObject());
            items.erase(gone);
        }
        journal.clear();
        world.StepFrames(1);
        Hear(journal, heard);
        // Built anew after each step from the colliders' present state, in the same order as
        // items, so one index serves both lists.
        std::vector<Solid> solids;
        for (const Item& item : items) solids.emplace_back(*item.collider);
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Collider& a = *items[i].collider;
                const Collider& b = *items[j].collider;
                // Two solid colliders have no trigger contact, so the set has nothing to say about
                // them.
                if (!a.IsTrigger() && !b.IsTrigger()) continue;
                // The farthest any shape here reaches from its centre is about 1.3, half the
                // diagonal of a box with sides of 1.5. Centres more than 4 apart therefore cannot
                // touch, and the costly search is skipped.
                if ((solids[i].center - solids[j].center).Length() > 4) continue;
                const double gap = Gap(solids[i], solids[j], kHair);
                if (std::abs(gap) < kHair) continue;
                const bool expected = gap < 0;
                const bool both = heard.count({items[i].name, items[j].name}) && heard.count({items[j].name, items[i].name});
                const bool either = heard.count({items[i].name, items[j].name}) || heard.count({items[j].name, items[i].name});
                EXPECT_EQ(both, expected) << "step " << step << ": " << items[i].name << " and " << items[j].name << ", gap " << gap;
                EXPECT_EQ(both, either) << "step " << step << ": " << items[i].name << " and " << items[j].name;
                ++judged;
                touching += expected;
                // Two boxes only ever give -1, 0 or 1, so the pairs counted here have a sphere or
                // a capsule on at least one side.
                nearlyTouching += std::abs(gap) < 0.03;
            }
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(touching, 3000) << "the field is crowded enough to test";
    // Pairs deep inside each other or far apart are easy to get right; this makes sure that enough
    // close ones were judged.
    EXPECT_GT(nearlyTouching, 300) << "many pairs are judged at touching distance";
    EXPECT_GT(judged, 50000);
}

}  // namespace
}  // namespace host::testing
