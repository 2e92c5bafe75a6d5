/*
 * Drives agents, areas and obstacles through a stepped World and checks where the agents stand
 * afterwards. The fixture gives each test its own empty World. A test typically furnishes it,
 * bakes the mesh, sets a destination, steps the world and reads the transform back. Some tests
 * swap that order on purpose, placing an agent or obstacle on the other side of the bake to check
 * it still takes effect. The determinism test at the end skips the fixture and builds the same
 * world twice to compare whole traces.
 */
#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/math/Quaternion.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/NavMeshObstacle.h"
#include "host/navigation/Navigation.h"
#include "host/navigation/NavigationArea.h"

namespace host {
namespace {

// Leaves out y, so a limit on how far an agent walked is not upset by a difference in height.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A world with a floor whose top is at y = 0 and helpers to furnish it.
class NavigationWorld : public ::testing::Test {
protected:
    World world;
    // Declared after world because members are initialised in order of declaration and this
    // reference is taken from it.
    Navigation& nav = world.Get<Navigation>();

    GameObject& Area(NavigationAreaKind kind, Vector3 position, Vector3 size) {
        GameObject& o = world.CreateGameObject("area");
        o.GetTransform().SetPosition(position);
        auto& area = o.AddComponent<NavigationArea>();
        area.SetKind(kind);
        area.SetSize(size);
        return o;
    }
    // The box is placed by its centre: -0.5 plus half the height of 1 puts the top at y = 0. A
    // size with another height would move the top away from the level the tests compare against.
    void Floor(Vector3 size = {20, 1, 20}) { Area(NavigationAreaKind::Walkable, {0, -0.5f, 0}, size); }

    NavMeshAgent& Agent(Vector3 position) {
        GameObject& o = world.CreateGameObject("agent");
        // The position is set before the component is added, because an agent takes its place on a
        // baked mesh as soon as it is enabled. Tests read IsOnNavMesh straight after this call,
        // with no step between.
        o.GetTransform().SetPosition(position);
        return o.AddComponent<NavMeshAgent>();
    }
    NavMeshObstacle& Obstacle(Vector3 position, Vector3 size) {
        GameObject& o = world.CreateGameObject("obstacle");
        o.GetTransform().SetPosition(position);
        auto& obstacle = o.AddComponent<NavMeshObstacle>();
        obstacle.SetSize(size);
        return obstacle;
    }
    static Vector3 At(const NavMeshAgent& agent) { return agent.GetTransform().Position(); }
};

TEST_F(NavigationWorld, AgentWalksAroundAWallToItsDestination) {
    Floor();
    // The wall spans z from -6 to 6 on a floor reaching 10 either way, so there is a gap of 4 at
    // both ends and the straight line to the goal is blocked.
    Area(NavigationAreaKind::Obstacle, {0, 1.5f, 0}, {0.5f, 3, 12});
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.HasPath());

    float widest = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        world.Step();
        const Vector3 p = At(agent);
        widest = std::max(widest, std::fabs(p.z));
        // Half the wall's thickness, 0.25, plus 0.4 for the body. The z bound has no such margin,
        // so an agent may cut close round the wall's end without failing.
        ASSERT_FALSE(std::fabs(p.x) < 0.25f + 0.4f && std::fabs(p.z) < 6) << "body in the wall at " << p;
    }
    EXPECT_GT(widest, 6.0f) << "went round the end of the wall";
    EXPECT_LT(Flat(At(agent), {5, 0, 0}), 0.2f);
    EXPECT_NEAR(At(agent).y, 0.0f, 1e-4f);
    EXPECT_LT(agent.RemainingDistance(), 0.2f);
    EXPECT_LT(agent.Velocity().Magnitude(), 0.05f);
}

TEST_F(NavigationWorld, AgentTurnsTowardItsMotionAtItsAngularSpeed) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({0, 0, -5});
    agent.SetAngularSpeed(90);
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    float previousYaw = 0;
    bool turned = false;
    // Two seconds: a quarter turn at 90 degrees per second needs one, which leaves time to settle
    // on the heading.
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        const float yaw = agent.GetTransform().EulerAngles().y;
        const float step = std::fabs(Mathf::DeltaAngle(previousYaw, yaw));
        // At 60 steps a second, 90 degrees per second allows 1.5 degrees a step. DeltaAngle keeps
        // a yaw that wraps past 360 from looking like a huge turn.
        ASSERT_LE(step, 90.0f / 60.0f + 1e-3f) << "frame " << frame;
        turned = turned || step > 0;
        previousYaw = yaw;
    }
    EXPECT_TRUE(turned);
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 90.0f, 1.0f) << "faces +x, where it walks";
}

TEST_F(NavigationWorld, DestinationAtItsOwnPositionStopsTheAgent) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    world.StepSeconds(1.5);
    const float speed = agent.Velocity().Magnitude();
    // Makes sure the agent is really running; stopping one that had barely started would prove
    // nothing.
    ASSERT_GT(speed, 3.0f);
    const Vector3 stopAt = At(agent);
    ASSERT_TRUE(agent.SetDestination(stopAt));
    world.StepSeconds(1.5);
    EXPECT_LT(agent.Velocity().Magnitude(), 0.01f);
    // The distance needed to stop from speed v at deceleration a is v * v / (2 * a); for example,
    // 4 and 8 give 1. The agent may overrun the point by that much, since it was already moving
    // when told to stop there.
    const float braking = speed * speed / (2 * agent.Acceleration());
    EXPECT_LT(Flat(At(agent), stopAt), braking + 0.1f);
    const Vector3 rest = At(agent);
    world.StepSeconds(1);
    EXPECT_LT(Flat(At(agent), rest), 1e-3f) << "stays stopped";
}

TEST_F(NavigationWorld, DisabledAgentIgnoresDestinationsAndLeavesItsObjectAlone) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({0, 0, 0});
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    // Raised off the floor so that any snapping by a disabled agent would show up in y.
    agent.GetTransform().SetPosition({1, 0.7f, 1});
    world.StepSeconds(1);
    EXPECT_EQ(At(agent), Vector3(1, 0.7f, 1)) << "not snapped, not moved";
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());

    // Enabling alone must put it back on the floor: y is checked before the next step.
    agent.SetEnabled(true);
    EXPECT_NEAR(At(agent).y, 0.0f, 1e-4f) << "snapped onto the floor when enabled";
    world.StepSeconds(1);
    EXPECT_LT(Flat(At(agent), {1, 0, 1}), 1e-3f) << "the ignored destination was not kept";
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavigationWorld, DisablingMidWayForgetsTheDestination) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    world.StepSeconds(0.5);
    agent.SetEnabled(false);
    const Vector3 frozen = At(agent);
    world.StepSeconds(1);
    EXPECT_EQ(At(agent), frozen);
    agent.SetEnabled(true);
    world.StepSeconds(2);
    // A destination that had been kept would carry it much further than this in two seconds.
    EXPECT_LT(Flat(At(agent), frozen), 0.5f) << "brakes at most from its old speed";
}

TEST_F(NavigationWorld, AgentEnabledBeforeTheBakeSnapsOntoTheNewMesh) {
    Floor();
    NavMeshAgent& agent = Agent({2, 0.3f, 3});
    EXPECT_FALSE(agent.IsOnNavMesh());
    // The bake itself picks up agents that were already waiting; no step runs before the checks
    // below.
    ASSERT_TRUE(nav.Bake());
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(At(agent), Vector3(2, 0, 3));
}

TEST_F(NavigationWorld, AnAgentEnabledWithinItsHeightOfTheMeshStartsOnItAndOneFarAboveStays) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    // (x, height, snaps): each on a spot of its own, since agents standing in each other part.
    const std::tuple<float, float, bool> cases[] = {{1, 0.5f, true}, {4, 2.0f, true}, {-3, 50.0f, false}};
    for (auto [x, height, snaps] : cases) {
        NavMeshAgent& agent = Agent({x, height, 2});
        EXPECT_EQ(agent.IsOnNavMesh(), snaps) << height;
        EXPECT_EQ(At(agent), snaps ? Vector3(x, 0, 2) : Vector3(x, height, 2)) << height;
        world.StepSeconds(0.5);
        EXPECT_EQ(At(agent).y, snaps ? 0 : height) << height << ": nothing pulls it down";
        if (snaps) continue;
        // At 1.5 it is back within reach of the mesh, so the next step should attach it without it
        // being enabled again.
        agent.GetTransform().SetPosition({x, 1.5f, 2});  // it fell
        world.Step();
        EXPECT_TRUE(agent.IsOnNavMesh());
        EXPECT_EQ(At(agent), Vector3(x, 0, 2));
    }
}

// A corridor 4 wide along x, closed by a gate at x = 0 when the obstacle is on.
class GateTest : public NavigationWorld {
protected:
    // The floor covers z from -2 to 2 and the tests' gates are 6 long, so there is no way round.
    // Baking is left to each test, because whether the gate exists by then is part of what they
    // vary.
    void SetUp() override { Floor({20, 1, 4}); }
};

TEST_F(GateTest, ObstacleBlocksWhileOnAndReleasesWhenSwitchedOff) {
    NavMeshObstacle& gate = Obstacle({0, 1, 0}, {0.5f, 2, 6});
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-6, 0, 0});
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    world.StepSeconds(6);
    EXPECT_LT(At(agent).x, -0.25f - 0.4f) << "kept out of the gate";
    // Starting from -6, it must have walked up to the gate rather than given up where it stood.
    EXPECT_GT(At(agent).x, -2.0f) << "waits at the gate";

    // Neither a new bake nor a new destination follows: the waiting agent has to notice the
    // opening and go on by itself.
    gate.SetEnabled(false);
    world.StepSeconds(6);
    EXPECT_LT(Flat(At(agent), {6, 0, 0}), 0.2f);

    gate.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({-6, 0, 0}));
    world.StepSeconds(6);
    EXPECT_GT(At(agent).x, 0.25f + 0.4f) << "blocked again from the other side";
}

TEST_F(GateTest, ObstacleSwitchedOnInFrontOfAWalkingAgentStopsIt) {
    NavMeshObstacle& gate = Obstacle({0, 1, 0}, {0.5f, 2, 6});
    gate.SetEnabled(false);
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-6, 0, 0});
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    world.StepSeconds(0.5);
    gate.SetEnabled(true);
    world.StepSeconds(6);
    EXPECT_LT(At(agent).x, -0.25f - 0.4f);
}

TEST_F(GateTest, ObstacleAddedOrMovedAfterTheBakeBlocksWhereItIs) {
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-6, 0, 0});
    NavMeshObstacle& gate = Obstacle({0, 1, 0}, {0.5f, 2, 6});
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    world.StepSeconds(6);
    EXPECT_LT(At(agent).x, -0.25f - 0.4f);

    // Puts the gate between the agent and its new goal at -8. The near face is at -3.75, so the
    // body's centre should stop short of -3.35.
    gate.GetTransform().SetPosition({-4, 1, 0});
    ASSERT_TRUE(agent.SetDestination({-8, 0, 0}));
    world.StepSeconds(6);
    EXPECT_GT(At(agent).x, -4 + 0.25f + 0.4f) << "the moved gate blocks at its new place";
}

TEST_F(NavigationWorld, StoppedAgentHoldsAndWalksOnWhenReleased) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    world.StepSeconds(1);
    agent.SetStopped(true);
    // Gives it time to brake before the resting place is recorded.
    world.StepSeconds(1);
    const Vector3 held = At(agent);
    world.StepSeconds(1);
    EXPECT_LT(Flat(At(agent), held), 1e-3f);
    agent.SetStopped(false);
    world.StepSeconds(6);
    EXPECT_LT(Flat(At(agent), {8, 0, 0}), 0.2f);
}

TEST_F(NavigationWorld, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-6, 0, 0});
    agent.SetStoppingDistance(2);
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    world.StepSeconds(6);
    const float left = Flat(At(agent), {6, 0, 0});
    EXPECT_LT(left, 2.0f);
    EXPECT_GT(left, 1.0f) << "braked from walking speed at 2 units";
    EXPECT_LT(agent.Velocity().Magnitude(), 0.01f);
}

TEST_F(NavigationWorld, HandMovesAndWarpsTeleportAndKeepTheDestination) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = Agent({-6, 0, -6});
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    world.StepSeconds(0.5);
    // The height of 2 is dropped: the agent lands on the floor at y = 0.
    EXPECT_TRUE(agent.Warp({5, 2, -6}));
    EXPECT_EQ(At(agent), Vector3(5, 0, -6));
    world.Step();
    agent.GetTransform().SetPosition({6, 0, -2});
    // The step is what takes in the hand move; the 0.1 below allows for the walking done in that
    // same step.
    world.Step();
    EXPECT_LT(Flat(At(agent), {6, 0, -2}), 0.1f) << "a hand move is taken as a teleport";
    world.StepSeconds(5);
    EXPECT_LT(Flat(At(agent), {6, 0, 6}), 0.2f);
}

TEST_F(NavigationWorld, AgentsKeepApartWhileChasingOneTarget) {
    Floor();
    ASSERT_TRUE(nav.Bake());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) agents.push_back(&Agent({-8.0f + 2.0f * i, 0, -8}));
    for (int frame = 0; frame < 60 * 8; ++frame) {
        // Set again on every frame, as a chaser would do, so repeating a destination must not keep
        // the agents from getting there.
        for (NavMeshAgent* a : agents) a->SetDestination({0, 0, 4});
        world.Step();
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_LT(Flat(At(*agents[i]), {0, 0, 4}), 3.0f) << i;
        // Starting at i + 1 checks each pair once. The limit of 0.8 is two bodies of 0.4 side by
        // side.
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(Flat(At(*agents[i]), At(*agents[j])), 0.8f) << i << " and " << j << " overlap";
    }
}

// Two identical worlds stepped alike must agree bit for bit.
std::vector<Vector3> Scenario() {
    World world;
    auto area = [&](NavigationAreaKind kind, Vector3 at, Vector3 size) {
        auto& a = world.CreateGameObject("area").AddComponent<NavigationArea>();
        a.GetTransform().SetPosition(at);
        a.SetKind(kind);
        a.SetSize(size);
    };
    area(NavigationAreaKind::Walkable, {0, -0.5f, 0}, {20, 1, 20});
    area(NavigationAreaKind::Obstacle, {0, 1.5f, 2}, {8, 3, 0.5f});
    auto& gate = world.CreateGameObject("gate").AddComponent<NavMeshObstacle>();
    gate.GetTransform().SetPosition({-6, 1, 0});
    gate.SetSize({3, 2, 0.5f});
    world.Get<Navigation>().Bake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        auto& a = world.CreateGameObject("agent").AddComponent<NavMeshAgent>();
        // The component was added with its object still at the origin, so the warp gives each
        // agent its start, from x = -7 to 6.2 in steps of 1.2.
        a.Warp({-7.0f + 1.2f * i, 0, -7});
        // Speeds run from 2.5 to 4.7, so the agents do not move in lockstep.
        a.SetSpeed(2.5f + 0.2f * i);
        agents.push_back(&a);
    }
    std::vector<Vector3> trace;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        const float t = frame / 60.0f;
        // An ellipse around (0, 0, 6), 6 wide and 2 deep to each side. Its z stays between 4 and
        // 8, beyond the wall at z = 2 from where the agents start.
        const Vector3 target{6 * std::cos(t), 0, 6 + 2 * std::sin(t)};
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        // Two seconds in, so the run also covers an obstacle changing while agents are on their
        // way.
        if (frame == 120) gate.SetEnabled(false);
        world.Step();
        // Appends 12 positions a frame, so entry i belongs to frame i / 12 and agent i % 12, which
        // helps when reading a failing index.
        for (NavMeshAgent* a : agents) trace.push_back(a->GetTransform().Position());
    }
    return trace;
}

TEST(NavigationDeterminism, SameInputsGiveTheSamePositions) {
    const std::vector<Vector3> first = Scenario();
    const std::vector<Vector3> second = Scenario();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, not with a tolerance: a tiny difference in one step can grow over the
        // following ones.
        ASSERT_EQ(first[i].x, second[i].x) << i;
        ASSERT_EQ(first[i].y, second[i].y) << i;
        ASSERT_EQ(first[i].z, second[i].z) << i;
    }
    EXPECT_GT(Flat(first.front(), first.back()), 5.0f) << "the agents did move";
}

}  // namespace
}  // namespace host
