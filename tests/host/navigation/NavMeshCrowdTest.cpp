#include "host/navigation/NavMeshCrowd.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "host/math/Mathf.h"
#include "host/math/Quaternion.h"

namespace host {
namespace {

constexpr float kStep = 1.0f / 60.0f;

NavBox Box(Vector3 center, Vector3 half, Quaternion rotation = Quaternion::Identity()) {
    return NavBox{center, half, rotation};
}

// A 20 x 20 floor whose top is at y = 0.
NavBox Floor() { return Box({0, -0.5f, 0}, {10, 0.5f, 10}); }

void Simulate(NavMeshCrowd& nav, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) nav.Update(kStep);
}

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(NavMeshCrowd, HeightsFollowARotatedRampUpToAPlatform) {
    // The ramp's top face runs from (0, 0, z) on the floor to (4, 1, z) on the platform's edge.
    const Vector3 along = Vector3(4, 1, 0).Normalized();
    const Quaternion tilt = Quaternion::FromToRotation(Vector3::Right(), along);
    const float thickness = 0.1f;
    const NavBox ramp = Box(Vector3(2, 0.5f, 0) - (tilt * Vector3::Up()) * thickness,
                            {Vector3(4, 1, 0).Magnitude() / 2, thickness, 2}, tilt);
    const NavBox platform = Box({6, 0.5f, 0}, {2, 0.5f, 4});
    NavMeshCrowd nav;
    ASSERT_TRUE(nav.Bake({Floor(), ramp, platform}, {}, {}));

    const auto agent = nav.AddAgent({-4, 0, 0}, {});
    ASSERT_TRUE(nav.SetDestination(agent, {6, 1, 0}));
    bool climbed = false;
    for (int i = 0; i < 60 * 6; ++i) {
        nav.Update(kStep);
        const Vector3 p = nav.Position(agent);
        if (p.x > 0.5f && p.x < 3.5f && std::fabs(p.z) < 1.5f) {
            ASSERT_NEAR(p.y, p.x / 4, 0.02f) << "on the ramp at " << p;
            climbed = true;
        }
    }
    EXPECT_TRUE(climbed);
    EXPECT_LT(Flat(nav.Position(agent), {6, 1, 0}), 0.2f);
    EXPECT_NEAR(nav.Position(agent).y, 1.0f, 1e-4f);
}

TEST(NavMeshCrowd, HeightsComeFromTheBoxUnderThePointAmongManyBoxes) {
    // Eight steps 3 units wide, each 0.15 higher than the last: tops between the bake's height cells.
    std::vector<NavBox> steps;
    for (int i = 0; i < 8; ++i) steps.push_back(Box({-10.5f + 3.0f * i, -0.5f + 0.15f * i, 0}, {1.5f, 0.5f, 3}));
    NavMeshCrowd nav;
    ASSERT_TRUE(nav.Bake(steps, {}, {}));
    for (int i = 0; i < 8; ++i) {
        for (const float dx : {-1.0f, 0.0f, 1.0f}) {
            const float x = -10.5f + 3.0f * i + dx;
            Vector3 p;
            ASSERT_TRUE(nav.SamplePosition({x, 0.15f * i, 1}, 0.5f, p)) << "step " << i << " at " << x;
            EXPECT_NEAR(p.y, 0.15f * i, 1e-4f) << "step " << i << " at " << x;
        }
    }
}

TEST(NavMeshCrowd, TheCrowdGrowsWithItsAgentsAndAgentsKeepTheirWayWhileItGrows) {
    NavMeshCrowd nav;
    ASSERT_TRUE(nav.Bake({Box({0, -0.5f, 0}, {20, 0.5f, 20})}, {}, {}));
    std::vector<NavMeshCrowd::AgentId> walkers;
    // Walkers on their way when the crowd grows under them, twice.
    for (int i = 0; i < 6; ++i) {
        walkers.push_back(nav.AddAgent({-15, 0, -18.0f + 4 * float(i)}, {}));
        ASSERT_TRUE(nav.SetDestination(walkers.back(), {15, 0, -18.0f + 4 * float(i)}));
    }
    Simulate(nav, 1);
    std::vector<NavMeshCrowd::AgentId> standing;  // 146 agents: the crowd doubles from 32 thrice
    for (int i = 0; i < 140; ++i) standing.push_back(nav.AddAgent({-13.0f + 2 * float(i % 14), 0, 12.0f + float(i / 14) * 0.7f}, {}));
    for (auto id : standing) EXPECT_TRUE(nav.IsOnMesh(id)) << "agent " << id;
    Simulate(nav, 12);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_LT(Flat(nav.Position(walkers[i]), {15, 0, -18.0f + 4 * float(i)}), 0.3f) << "walker " << i;
    }
}

TEST(NavMeshCrowd, AgentsRemovedWhileOthersWalkLeaveEachOtherAgentItsOwnWay) {
    NavMeshCrowd nav;
    ASSERT_TRUE(nav.Bake({Box({0, -0.5f, 0}, {20, 0.5f, 20})}, {}, {}));
    // 40 agents in lanes 0.9 apart: every third stands where it was put, the others walk to a
    // point of their own across the floor. An agent left with the state of another would stop
    // or wander.
    const auto walks = [](int i) { return i % 3 != 1; };
    const auto goal = [&](int i) { return Vector3{walks(i) ? 15.0f : -15.0f, 0, -18.0f + 0.9f * float(i)}; };
    std::vector<NavMeshCrowd::AgentId> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back(nav.AddAgent({-15, 0, -18.0f + 0.9f * float(i)}, {}));
        if (walks(i)) {
            ASSERT_TRUE(nav.SetDestination(ids.back(), goal(i)));
        }
    }
    // Removed in a scattered order, a few a frame, while the rest walk (and some join).
    std::vector<bool> gone(ids.size(), false);
    for (int k = 0; k < 30; ++k) {
        const int i = (k * 17 + 3) % 40;
        nav.RemoveAgent(ids[i]);
        gone[i] = true;
        if (k % 3 == 0) nav.Update(kStep);
    }
    const auto late = nav.AddAgent({-15, 0, 19}, {});
    ASSERT_TRUE(nav.SetDestination(late, {15, 0, 19}));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (gone[i]) {
            EXPECT_FALSE(nav.IsOnMesh(ids[i])) << "agent " << i;
            EXPECT_FALSE(nav.HasDestination(ids[i])) << "agent " << i;
        } else if (walks(int(i))) {
            EXPECT_EQ(nav.Destination(ids[i]), goal(int(i))) << "agent " << i;
        } else {
            EXPECT_FALSE(nav.HasDestination(ids[i])) << "agent " << i;
        }
    }
    nav.RemoveAgent(ids[3]);  // removed already: nothing happens
    Simulate(nav, 12);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Those standing give way to the walkers passing by, but stay near their spot.
        if (!gone[i]) {
            EXPECT_LT(Flat(nav.Position(ids[i]), goal(int(i))), walks(int(i)) ? 0.3f : 1.0f) << "agent " << i;
        }
    }
    EXPECT_LT(Flat(nav.Position(late), {15, 0, 19}), 0.3f);
}

TEST(NavMeshCrowd, RemainingDistanceIsThePathLengthAroundAWall) {
    NavMeshCrowd nav;
    ASSERT_TRUE(nav.Bake({Floor()}, {Box({0, 1.5f, 0}, {0.25f, 1.5f, 6})}, {}));
    const auto agent = nav.AddAgent({-5, 0, 0}, {});
    EXPECT_EQ(nav.RemainingDistance(agent), 0.0f) << "no destination yet";
    ASSERT_TRUE(nav.SetDestination(agent, {5, 0, 0}));
    EXPECT_TRUE(nav.PathPending(agent));
    EXPECT_EQ(nav.RemainingDistance(agent), Mathf::Infinity);

    for (int i = 0; i < 10 && nav.PathPending(agent); ++i) nav.Update(kStep);
    ASSERT_FALSE(nav.PathPending(agent));
    // Round the wall's end: twice the distance from a side point to the corner, kept off by the radius.
    const float around = 2 * std::hypot(5.0f, 6.5f);
    const float planned = nav.RemainingDistance(agent);
    EXPECT_NEAR(planned, around, 1.0f);
    float walked = 0;
    for (int i = 0; i < 60; ++i) {
        const Vector3 before = nav.Position(agent);
        nav.Update(kStep);
        walked += Flat(before, nav.Position(agent));
    }
    ASSERT_GT(walked, 2.0f);
    EXPECT_NEAR(nav.RemainingDistance(agent), planned - walked, 0.3f) << "shrinks by what was walked";
}

TEST(NavMeshCrowd, FindPathTurnsAroundAWallAndEndsAtTheGoal) {
    NavMeshCrowd nav;
    std::vector<Vector3> corners;
    EXPECT_FALSE(nav.FindPath({-5, 0, 0}, {5, 0, 0}, corners)) << "no mesh yet";
    ASSERT_TRUE(nav.Bake({Floor()}, {Box({0, 1.5f, 0}, {0.25f, 1.5f, 6})}, {}));
    ASSERT_TRUE(nav.FindPath({-5, 0, 0}, {5, 0, 0}, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Flat(corners.front(), {-5, 0, 0}), 0.05f);
    EXPECT_LT(Flat(corners.back(), {5, 0, 0}), 0.05f);
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += Flat(corners[i - 1], corners[i]);
        // No leg crosses the wall's line (x = 0) between its ends.
        const Vector3 a = corners[i - 1], b = corners[i];
        if ((a.x < 0) != (b.x < 0)) {
            const float z = a.z + (b.z - a.z) * (0 - a.x) / (b.x - a.x);
            EXPECT_GT(std::fabs(z), 6.0f);
        }
    }
    EXPECT_NEAR(length, 2 * std::hypot(5.0f, 6.5f), 1.0f);
    for (const Vector3& c : corners) EXPECT_NEAR(c.y, 0, 1e-4) << "heights from our own ground";
}

TEST(NavMeshCrowd, AgentsWaitForAMeshNearThemAndKeepTheirDestination) {
    NavMeshCrowd nav;
    EXPECT_FALSE(nav.Bake({}, {Box({0, 1, 0}, {1, 1, 1})}, {})) << "nothing walkable";
    EXPECT_FALSE(nav.HasMesh());

    const auto early = nav.AddAgent({-5, 0.2f, 0}, {});
    const auto faraway = nav.AddAgent({50, 0, 50}, {});
    EXPECT_FALSE(nav.IsOnMesh(early));
    EXPECT_TRUE(nav.SetDestination(early, {5, 0, 0}));
    Simulate(nav, 0.5f);
    EXPECT_EQ(nav.Position(early), Vector3(-5, 0.2f, 0)) << "waits where it was put";

    ASSERT_TRUE(nav.Bake({Floor()}, {}, {}));
    EXPECT_TRUE(nav.IsOnMesh(early));
    EXPECT_FALSE(nav.IsOnMesh(faraway));
    Simulate(nav, 5);
    EXPECT_LT(Flat(nav.Position(early), {5, 0, 0}), 0.2f);
    EXPECT_EQ(nav.Position(faraway), Vector3(50, 0, 50));

    EXPECT_TRUE(nav.Warp(faraway, {0, 0, 5}));
    EXPECT_TRUE(nav.IsOnMesh(faraway));
}

TEST(NavMeshCrowd, ChasersRetargetedEveryStepFollowATargetAroundAWall) {
    NavMeshCrowd nav;
    ASSERT_TRUE(nav.Bake({Floor()}, {Box({0, 1.5f, 0}, {0.25f, 1.5f, 3})}, {}));
    std::vector<NavMeshCrowd::AgentId> agents;
    for (int i = 0; i < 10; ++i) agents.push_back(nav.AddAgent({-8.0f + 1.5f * i, 0, -8}, {}));
    Vector3 target;
    for (int i = 0; i < 60 * 12; ++i) {
        // Circles the wall at 1.8 units per second, half the agents' speed.
        const float t = i * kStep * 0.3f;
        target = {6 * std::sin(t), 0, -6 * std::cos(t)};
        for (auto a : agents) nav.SetDestination(a, target);
        nav.Update(kStep);
        for (auto a : agents) {
            const Vector3 p = nav.Position(a);
            ASSERT_FALSE(std::fabs(p.x) < 0.25f + 0.4f && std::fabs(p.z) < 3) << "body in the wall at " << p;
        }
    }
    for (auto a : agents) EXPECT_LT(Flat(nav.Position(a), target), 3.0f) << "agent " << a << " fell behind";
}

// More chasers than an update plans for, after a target that outruns them: a plan that waited its
// turn is made to where the target is by then, so the queue drains instead of every agent
// queueing again for a point that has moved on.
TEST(NavMeshCrowd, ChasersQueuedForAPlanGetOneToWhereTheTargetIsWhenTheirTurnComes) {
    NavMeshCrowd nav;
    // The agents start behind a wall, so their ways turn round its ends.
    ASSERT_TRUE(nav.Bake({Box({0, -0.5f, 0}, {20, 0.5f, 20})}, {Box({0, 1.5f, 0}, {12, 1.5f, 0.25f})}, {}));
    std::vector<NavMeshCrowd::AgentId> agents;
    for (int i = 0; i < 320; ++i) agents.push_back(nav.AddAgent({-10.5f + 1.1f * (i % 20), 0, -19.0f + 1.1f * (i / 20)}, {}));
    Vector3 target;
    for (int i = 0; i < 60 * 4; ++i) {
        // Circles at 9 units per second, faster than the agents walk.
        const float t = i * kStep * 1.125f;
        target = {8 * std::sin(t), 0, 10 - 8 * std::cos(t)};
        for (auto a : agents) nav.SetDestination(a, target);
        nav.Update(kStep);
    }
    int pending = 0;
    for (auto a : agents) pending += nav.PathPending(a) ? 1 : 0;
    EXPECT_LT(pending, 16) << "agents still waiting for a plan";
}

// A pack pressed onto one target by the floor's edge, small and big agents: no two overlap by more
// than a tenth of the smaller radius, and the pack still gathers at the target.
TEST(NavMeshCrowd, APackOnOneTargetAtAnEdgeStaysApart) {
    NavMeshCrowd nav;
    ASSERT_TRUE(nav.Bake({Floor()}, {}, {}));
    struct Member {
        NavMeshCrowd::AgentId id;
        float radius;
    };
    std::vector<Member> pack;
    for (int i = 0; i < 60; ++i) {
        NavAgentParams small;
        small.radius = 0.4f;
        small.acceleration = 12;
        pack.push_back({nav.AddAgent({-7.5f + 1.0f * (i % 16), 0, -3.0f - 1.0f * (i / 16)}, small), small.radius});
    }
    NavAgentParams big;
    big.radius = 0.9f;
    big.speed = 2.6f;
    for (float x : {-2.0f, 2.0f}) pack.push_back({nav.AddAgent({x, 0, -8}, big), big.radius});
    const Vector3 target{0, 0, 8};
    for (int frame = 0; frame < 60 * 12; ++frame) {
        for (const Member& m : pack) nav.SetDestination(m.id, target);
        nav.Update(kStep);
    }
    float nearest = Mathf::Infinity;
    for (std::size_t i = 0; i < pack.size(); ++i) {
        const Vector3 a = nav.Position(pack[i].id);
        nearest = std::min(nearest, Flat(a, target));
        EXPECT_LT(Flat(a, target), 7.0f) << "agent " << i << " is not with the pack";
        for (std::size_t k = i + 1; k < pack.size(); ++k) {
            const float least = pack[i].radius + pack[k].radius - 0.1f * std::min(pack[i].radius, pack[k].radius);
            EXPECT_GE(Flat(a, nav.Position(pack[k].id)), least) << "agents " << i << " and " << k << " overlap";
        }
    }
    EXPECT_LT(nearest, 0.5f) << "the pack reached its target";
}

// A 60 x 60 arena with a ring of pillars and a crate carved in.
struct Arena {
    std::vector<NavBox> walkable{Box({0, -0.5f, 0}, {30, 0.5f, 30})};
    std::vector<NavBox> blocking;
    Arena() {
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 2 * Mathf::PI / 16;
            blocking.push_back(Box({14 * std::cos(a), 1.5f, 14 * std::sin(a)}, {0.75f, 1.5f, 0.75f}));
        }
    }
    std::vector<std::uint8_t> Baked(int threads, Vector3 crateAt) const {
        NavMeshCrowd nav;
        nav.SetBakeThreads(threads);
        nav.AddObstacle(Box(crateAt, {1, 1, 1}), true);
        EXPECT_TRUE(nav.Bake(walkable, blocking, {}));
        return nav.MeshBytes();
    }
};

TEST(NavMeshCrowd, TheMeshIsTheSameByteForByteWhateverTheThreadCount) {
    const Arena arena;
    const auto one = arena.Baked(1, {-20, 1, -20});
    ASSERT_GT(one.size(), 10000u);
    EXPECT_EQ(arena.Baked(4, {-20, 1, -20}), one);
    EXPECT_EQ(arena.Baked(3, {-20, 1, -20}), one) << "threads finishing in another order";
    EXPECT_NE(arena.Baked(4, {-19, 1, -20}), one) << "the bytes do tell meshes apart";
}

TEST(NavMeshCrowd, ABakeBuildsOnlyTheTilesWhoseInputsChanged) {
    const Arena arena;
    NavMeshCrowd nav;
    nav.AddObstacle(Box({-20, 1, -20}, {1, 1, 1}), true);
    const auto crate = nav.AddObstacle(Box({-20, 1, 20}, {1, 1, 1}), true);
    ASSERT_TRUE(nav.Bake(arena.walkable, arena.blocking, {}));
    const NavBakeReport first = nav.LastBake();
    EXPECT_GT(first.tiles, 4);
    EXPECT_EQ(first.built, first.tiles);

    // A reload: the same boxes, the obstacles made anew.
    nav.RemoveObstacle(crate);
    const auto again = nav.AddObstacle(Box({-20, 1, 20}, {1, 1, 1}), true);
    ASSERT_TRUE(nav.Bake(arena.walkable, arena.blocking, {}));
    EXPECT_EQ(nav.LastBake().tiles, first.tiles);
    EXPECT_EQ(nav.LastBake().built, 0);

    // A moved obstacle rebuilds what it leaves and what it enters, and the mesh is the fresh one.
    nav.SetObstacleBox(again, Box({-12, 1, 20}, {1, 1, 1}));
    Simulate(nav, 0.3f);  // re-carving waits out its interval after a bake
    EXPECT_GE(nav.LastBake().built, 2);
    EXPECT_LE(nav.LastBake().built, 4);
    NavMeshCrowd fresh;
    fresh.AddObstacle(Box({-20, 1, -20}, {1, 1, 1}), true);
    fresh.AddObstacle(Box({-12, 1, 20}, {1, 1, 1}), true);
    ASSERT_TRUE(fresh.Bake(arena.walkable, arena.blocking, {}));
    EXPECT_EQ(nav.MeshBytes(), fresh.MeshBytes());

    // The kept and rebuilt tiles make one mesh: a walk across the arena past the moved crate.
    const auto agent = nav.AddAgent({-25, 0, 20}, {});
    ASSERT_TRUE(nav.SetDestination(agent, {25, 0, 20}));
    for (int i = 0; i < 60 * 20; ++i) {
        nav.Update(kStep);
        const Vector3 p = nav.Position(agent);
        ASSERT_FALSE(std::fabs(p.x + 12) < 1.4f && std::fabs(p.z - 20) < 1.4f) << "walked through the crate at " << p;
    }
    EXPECT_LT(Flat(nav.Position(agent), {25, 0, 20}), 0.2f);
}

}  // namespace
}  // namespace host
