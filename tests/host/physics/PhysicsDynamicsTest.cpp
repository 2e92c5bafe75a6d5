/*
 * Checks rigid body motion, scripted capsule movement and repeatability by building small scenes
 * and comparing the results with figures worked out by hand. The dynamics tests add a Rigidbody to
 * a collider from the shared fixture, advance the world in 0.02 s steps and read back position or
 * velocity. The character tests call Move directly and read the transform without stepping the
 * world. The last test builds its own worlds instead of using the fixture, because it compares two
 * separate runs from scratch.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace host::testing {
namespace {

using PhysicsDynamicsTest = PhysicsTest;

TEST_F(PhysicsDynamicsTest, FallTimeMatchesTheClosedFormWithinOneStep) {
    // The floor's top is at y = 0 and the ball's underside starts at y = 10, so the fall is 10
    // units. The floor's journal gets its first entry on contact, which ends the loop below.
    Listen(Box("floor", {0, -0.5f, 0}, {20, 1, 20}));
    SphereCollider& ball = Sphere("ball", {0, 10.5f, 0}, 0.5f);
    ball.GetGameObject().AddComponent<Rigidbody>();
    const float dt = world.GetTime().FixedDeltaTime();
    int steps = 0;
    // The cap of 500 steps, 10 simulated seconds, ends the loop if no contact is ever reported.
    while (journal.empty() && steps < 500) {
        world.Step();
        ++steps;
    }
    // sqrt(2 * 10 / 9.81) is about 1.43 s, or between 71 and 72 steps.
    float expected = std::sqrt(2 * 10.0f / 9.81f);
    EXPECT_NEAR(steps * dt, expected, dt);
}

TEST_F(PhysicsDynamicsTest, GravityCanBeSwitchedOffPerBody) {
    SphereCollider& ball = Sphere("ball", {0, 5, 0}, 0.5f);
    auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    world.StepFrames(50);
    EXPECT_NEAR(ball.GetTransform().Position().y, 5, 1e-4f);
    body.SetUseGravity(true);
    // One second of fall only just reaches the limit. Updating velocity before position drops the
    // ball 9.81 * 0.02 * 0.02 * (50 * 51 / 2), about 5.003, whereas the closed form gives 4.905
    // and would leave it above zero.
    world.StepFrames(50);
    EXPECT_LT(ball.GetTransform().Position().y, 0);
}

TEST_F(PhysicsDynamicsTest, ForcesAndImpulsesFollowTheirFormulas) {
    struct Case {
        ForceMode mode;
        Vector3 push;
        Vector3 velocity;  // after one step, mass 2
    } cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}},
        {ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}},
        {ForceMode::Force, {100, 0, 0}, {1, 0, 0}},         // 100 / 2 * 0.02
        {ForceMode::Acceleration, {100, 0, 0}, {2, 0, 0}},  // 100 * 0.02
    };
    for (const Case& c : cases) {
        SphereCollider& ball = Sphere("ball", {0, 0, 0}, 0.5f);
        auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetMass(2);
        body.AddForce(c.push, c.mode);
        world.Step();
        EXPECT_EQ(body.Velocity(), c.velocity) << static_cast<int>(c.mode) << " gave " << body.Velocity();
        // A second step without a new push shows that the force was used up: a Force still in
        // effect would raise the velocity from 1 to 2.
        world.Step();
        EXPECT_EQ(body.Velocity(), c.velocity) << "a continuous force lasts one step only";
        // Each case puts its ball at the same spot, so the old one must be gone first; the step
        // after Destroy lets the removal take effect.
        world.Destroy(ball.GetGameObject());
        world.Step();
    }
}

TEST_F(PhysicsDynamicsTest, ExplosionForceFallsOffLinearlyAndLiftsWithTheUpwardsModifier) {
    struct Case {
        Vector3 position;
        float upwards;
        Vector3 velocity;  // force 10, radius 8, mass 1, impulse
    } cases[] = {
        {{2, 0, 0}, 0, {7.5f, 0, 0}},     // 10 * (1 - 2/8)
        {{6, 0, 0}, 0, {2.5f, 0, 0}},     // 10 * (1 - 6/8)
        {{0, 0, -4}, 0, {0, 0, -5}},
        {{9, 0, 0}, 0, {0, 0, 0}},        // beyond the radius
        {{4, 0, 0}, 4, {5 * 0.70710678f, 5 * 0.70710678f, 0}},  // centre lowered to (0, -4, 0)
    };
    for (const Case& c : cases) {
        SphereCollider& ball = Sphere("ball", c.position, 0.5f);
        auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        // The velocity is checked with no step in between, so the impulse has to act at once.
        // Falloff uses the distance to the ball's centre. In the last case it still uses the real
        // centre, 10 * (1 - 4/8) = 5, and the lowered centre only tilts the direction to 45
        // degrees.
        body.AddExplosionForce(10, {0, 0, 0}, 8, c.upwards, ForceMode::Impulse);
        EXPECT_EQ(body.Velocity(), c.velocity) << "at " << c.position << " gave " << body.Velocity();
        world.Destroy(ball.GetGameObject());
        world.Step();
    }
}

TEST_F(PhysicsDynamicsTest, KinematicAndDynamicSwitchAtRunTime) {
    SphereCollider& ball = Sphere("ball", {0, 5, 0}, 0.5f);
    auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
    Transform& t = ball.GetTransform();
    body.SetKinematic(true);
    // This push must be dropped, not saved up: the velocity is expected to be zero when the body
    // turns dynamic further down.
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    world.StepFrames(30);
    EXPECT_EQ(t.Position(), (Vector3{0, 5, 0})) << "kinematic: no gravity, no pushes";

    t.SetPosition({3, 5, 0});
    world.StepFrames(2);
    EXPECT_EQ(t.Position(), (Vector3{3, 5, 0})) << "kinematic bodies follow their transform";

    body.SetKinematic(false);
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    // 30 steps are 0.6 s, enough for a speed of 9.81 * 0.6 = 5.9 and a drop of about 1.8, from y =
    // 5 to roughly 3.2.
    world.StepFrames(30);
    EXPECT_NEAR(t.Position().x, 3, 1e-4f);
    EXPECT_LT(t.Position().y, 4) << "dynamic again: it falls from where it was";
    EXPECT_LT(body.Velocity().y, -5);

    body.SetKinematic(true);
    float y = t.Position().y;
    world.StepFrames(10);
    EXPECT_NEAR(t.Position().y, y, 1e-5f) << "stops at once, velocity cleared";
    EXPECT_EQ(body.Velocity(), Vector3::Zero());

    body.SetKinematic(false);
    body.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    world.Step();
    EXPECT_NEAR(body.Velocity().y, 5 - 9.81f * 0.02f, 1e-4f) << "impulses work after the switch";
}

TEST_F(PhysicsDynamicsTest, KinematicBodyPushesADynamicOne) {
    Sphere("pusher", {0, 0, 0}, 0.5f).GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& pusher = *world.Find("pusher");
    SphereCollider& ball = Sphere("ball", {1.2f, 0, 0}, 0.5f);
    ball.GetGameObject().AddComponent<Rigidbody>().SetUseGravity(false);
    // The surfaces start 0.2 apart, so contact comes after about four moves. The pusher ends at x
    // = 1.5; touching spheres are 1.0 apart, and the 0.9 below allows a little overlap.
    for (int i = 0; i < 30; ++i) {
        pusher.GetTransform().Translate({0.05f, 0, 0});
        world.Step();
    }
    EXPECT_GT(ball.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f);
}

TEST_F(PhysicsDynamicsTest, RemovingTheBodyLeavesItsCollidersStaticWhereTheyAre) {
    SphereCollider& ball = Sphere("ball", {0, 5, 0}, 0.5f);
    auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
    world.StepFrames(20);
    world.Destroy(body);
    world.Step();  // the body goes at the end of this frame
    float y = ball.GetTransform().Position().y;
    ASSERT_LT(y, 4.5f);
    world.StepFrames(20);
    EXPECT_EQ(ball.GetTransform().Position().y, y);
    EXPECT_EQ(ball.AttachedRigidbody(), nullptr);
    RaycastHit hit;
    // The ray comes straight down on the ball, so a hit at y + 0.5 shows that queries find the
    // collider where the body left it, not where it was created.
    ASSERT_TRUE(physics().Raycast({0, 20, 0}, {0, -1, 0}, 100, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

class CharacterMoveTest : public PhysicsTest {
protected:
    // The controller keeps its default size. The limits used in the tests, x = 2 at the wall and y
    // = 1 on the floor, correspond to a capsule of radius 0.5 and half-height 1.
    CharacterMoveTest() {
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("wall", {3, 1.5f, 0}, {1, 3, 40});  // face at x = 2.5
        mover = &Object("player", {0, 1, 0}).AddComponent<CharacterController>();
    }
    Vector3 Position() const { return mover->GetTransform().Position(); }
    CharacterController* mover = nullptr;
};

TEST_F(CharacterMoveTest, StopsAtAWallHeadOnAndNeverPassesIt) {
    for (int i = 0; i < 60; ++i) mover->Move({0.2f, 0, 0});
    EXPECT_LE(Position().x, 2.0f);
    EXPECT_GT(Position().x, 1.95f);
    EXPECT_NEAR(Position().z, 0, 1e-4f);
    // Unblocked, this would end near x = 7, beyond the wall's far side at 3.5, so testing only the
    // end position for overlap would miss the wall.
    mover->Move({5, 0, 0});
    EXPECT_LE(Position().x, 2.0f) << "a single long move is blocked too";
}

TEST_F(CharacterMoveTest, SlidesAlongAWallAtFortyFiveDegrees) {
    for (int i = 0; i < 20; ++i) mover->Move({0.2f, 0, 0});  // against the wall
    float x = Position().x;
    // 50 moves of 0.2 along z add up to the 10 expected below, while the x part is absorbed by the
    // wall.
    for (int i = 0; i < 50; ++i) mover->Move(Vector3{0.2f, 0, 0.2f});
    EXPECT_LE(Position().x, 2.0f);
    EXPECT_NEAR(Position().x, x, 0.02f);
    EXPECT_NEAR(Position().z, 10, 0.05f) << "the part along the wall is kept";
    EXPECT_NEAR(Position().y, 1, 0.02f) << "at most the skin above the floor";
}

TEST_F(CharacterMoveTest, ItsOwnPartsNeverBlockItButOthersDo) {
    // A ragdoll limb riding along in front of the capsule's path, and a stranger's crate behind.
    GameObject& limb = Object("limb", {1, 1, 0});
    limb.GetTransform().SetParent(&mover->GetTransform());
    // The limb's near side is at x = 0.7 and the capsule's front at 0.5, so without the exemption
    // the walk would stop after about 0.2. The limb has a body of its own, so sharing a body
    // cannot be what exempts it.
    limb.AddComponent<Rigidbody>().SetKinematic(true);
    limb.AddComponent<SphereCollider>().SetRadius(0.3f);
    Box("crate", {-2, 1, 0}, {1, 2, 1});
    for (int i = 0; i < 5; ++i) mover->Move({0.2f, 0, 0});
    EXPECT_NEAR(Position().x, 1.0f, 1e-3f) << "walked on although its limb sat ahead";
    for (int i = 0; i < 30; ++i) mover->Move({-0.2f, 0, 0});
    EXPECT_GT(Position().x, -1.5f) << "the crate still stops it";
}

TEST_F(CharacterMoveTest, LandsOnTheFloorAndIgnoresTriggersAndOffState) {
    Box("zone", {-3, 1, 0}, {2, 2, 2}, 0, true);
    mover->GetTransform().SetPosition({-3, 3, 0});
    for (int i = 0; i < 40; ++i) mover->Move({0, -0.2f, 0});
    EXPECT_NEAR(Position().y, 1, 0.02f) << "passed through the trigger, stopped on the floor";
    EXPECT_TRUE(mover->IsGrounded());
    // A purely sideways move clears the grounded flag although the floor is still right below: the
    // flag reflects the latest Move, not the surroundings.
    mover->Move({1, 0, 0});
    EXPECT_FALSE(mover->IsGrounded());

    mover->SetEnabled(false);
    Vector3 before = Position();
    mover->Move({1, 0, 0});
    EXPECT_EQ(Position(), before) << "a switched-off mover does not move";
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

TEST(PhysicsDeterminism, TwoFreshWorldsGiveBitIdenticalPiles) {
    // Builds, simulates and flattens one pile. The world is local, so the first is destroyed
    // before the second is built and nothing carries over through it.
    auto run = [] {
        World w;
        w.GetTime().SetFrameTime(0.02f);
        GameObject& floor = w.CreateGameObject("floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        std::vector<Transform*> pile;
        for (int i = 0; i < 12; ++i) {
            GameObject& o = w.CreateGameObject("crate");
            // Small offsets and turns make the bodies land unevenly and topple, so the comparison
            // covers many contacts rather than a neat stack.
            o.GetTransform().SetPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
            o.GetTransform().SetRotation(Quaternion::Euler(0, 17.0f * float(i), 5));
            if (i % 2) o.AddComponent<BoxCollider>();
            else o.AddComponent<SphereCollider>();
            o.AddComponent<Rigidbody>().AddForce({0.5f, 0, 0.25f * float(i)}, ForceMode::Impulse);
            pile.push_back(&o.GetTransform());
        }
        w.StepFrames(200);
        std::vector<float> state;
        for (Transform* t : pile) {
            Vector3 p = t->Position();
            Quaternion q = t->Rotation();
            // Seven floats per body, 84 in all, in creation order, so a failing index i belongs to
            // body i / 7.
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return state;
    };
    std::vector<float> first = run(), second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;  // exact, not near
}

}  // namespace
}  // namespace host::testing
