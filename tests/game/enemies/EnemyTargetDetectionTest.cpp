/*
 * Drives single zombies in a small simulated scene to pin down how they notice a target and when
 * they hold it in attack range. JSON fragments describe detector fields, decoys and walls;
 * ZombieScene builds a world from them, and each test steps that world and reads back the target,
 * position, hit points, animations or events. The detector tests follow one path: search, turn to
 * the target, hand it to the controller, then chase or wait. The last test drives the range watch
 * directly, by enabling it and giving it the player. Times matter throughout, since checks fall
 * between the search, turn and attack moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyAppear.h"
#include "game/enemies/EnemyTargetDetector.h"
#include "game/enemies/ZombieScene.h"
#include "host/camera/CameraShaker.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace game::testing {
namespace {

using V = std::vector<int>;

// A decoy target: a trigger sphere on the player layer.
std::string Decoy(const std::string& name, const std::string& at, bool trigger = true) {
    // The fragment starts with a comma because it is appended to an object list that already has
    // entries, so several of them can be joined with plus. Wall follows the same rule.
    return R"(, {"name": ")" + name + R"(", "layer": 8, "position": )" + at +
           R"(, "components": [{"type": "SphereCollider", "_radius": 0.3, "_isTrigger": )" + (trigger ? "true" : "false") +
           "}]}";
}

// The box collider is what view rays can hit, and the obstacle area keeps walking agents from
// planning a path through the same space.
std::string Wall(const std::string& at, const std::string& size) {
    return R"(, {"name": "Wall", "layer": 7, "position": )" + at + R"(, "components": [{"type": "BoxCollider", "_size": )" +
           size + R"(}, {"type": "NavigationArea", "_kind": "Obstacle"}]})";
}

ZombieParts Detecting(const std::string& fields, const std::string& at = "[0, 0, 0]") {
    ZombieParts z;
    z.position = at;
    z.detector = fields;
    return z;
}

// The placeholder lets a missing target be compared as text, so a failure shows a name instead of
// crashing on a null pointer.
std::string TargetName(ZombieScene& s) {
    host::GameObject* target = s.Controller().Target();
    return target ? target->Name() : "<none>";
}

TEST(EnemyTargetDetector, PicksTheNearestVisibleTriggerOnItsLayers) {
    struct Case {
        const char* name;
        std::string detector;
        std::string objects;
        std::string expected;
    };
    // Near is 4 units behind the zombie and Far is 6 in front, so facing plays no part in the
    // choice. The wall spans z -2.25 to -1.75 and x -2 to 2, so it cuts the line from the origin
    // to Near but not the one to Far.
    const std::vector<Case> cases{
        {"nearest of two", R"(, "_type": "Stand")", Decoy("Far", "[0, 0, 6]") + Decoy("Near", "[0, 0, -4]"), "Near"},
        {"a wall hides the nearer one", R"(, "_type": "Stand", "_blockRaycastByObstacles": true)",
         Decoy("Far", "[0, 0, 6]") + Decoy("Near", "[0, 0, -4]") + Wall("[0, 1, -2]", "[4, 2, 0.5]"), "Far"},
        {"walls count only when told", R"(, "_type": "Stand")",
         Decoy("Far", "[0, 0, 6]") + Decoy("Near", "[0, 0, -4]") + Wall("[0, 1, -2]", "[4, 2, 0.5]"), "Near"},
        {"a solid collider is never a candidate", R"(, "_type": "Stand")",
         Decoy("Far", "[0, 0, 6]") + Decoy("Near", "[0, 0, -4]", false), "Far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZombieScene s({Detecting(c.detector)}, "[0, 0, 50]", c.objects);  // the player beyond the search
        s.world.StepSeconds(0.5);
        EXPECT_EQ(TargetName(s), c.expected);
    }
}

// The three decoys are each exactly 5 units from the zombie, so a candidate must be strictly
// nearer to replace the one already held.
TEST(EnemyTargetDetector, ATieKeepsTheFirstInQueryOrder) {
    ZombieScene s({Detecting(R"(, "_type": "Stand", "_searchDelay": 5)")}, "[0, 0, 50]",
                  Decoy("A", "[5, 0, 0]") + Decoy("B", "[-5, 0, 0]") + Decoy("C", "[0, 0, 5]"));
    // Six seconds outlast the search delay of 5 s, leaving time for the turn before the target is
    // read.
    s.world.StepSeconds(6);
    std::string first;
    // The expected name comes from the physics query itself, because its order is not fixed by the
    // order of the objects in the scene. The player at z 50 is outside this radius of 20 and
    // cannot be the first trigger.
    for (host::Collider* c : s.world.Get<host::Physics>().OverlapSphere({0, 0, 0}, 20, kPlayerMask)) {
        if (c->IsTrigger()) {
            first = c->GetGameObject().Name();
            break;
        }
    }
    EXPECT_EQ(TargetName(s), first);
}

// The platform's top is at 9.75 + 0.25 = 10. In both runs the player is 1 unit from the zombie,
// inside the radius of 2, but a sphere centred at height 0 ends far below a player at height 10,
// so nobody is found up there.
TEST(EnemyTargetDetector, SearchesWithASphereAtWorldHeightZero) {
    const std::string platform = R"(, {"name": "Platform", "layer": 6, "position": [0, 9.75, 0],
        "components": [{"type": "BoxCollider", "_size": [10, 0.5, 10]}]})";
    for (const float height : {0.0f, 10.0f}) {
        SCOPED_TRACE(height);
        const std::string y = std::to_string(height);
        ZombieScene s({Detecting(R"(, "_type": "Stand", "_searchRadius": 2)", "[0, " + y + ", 0]")},
                      "[1, " + y + ", 0]", platform);
        s.world.StepSeconds(0.5);
        EXPECT_EQ(TargetName(s), height == 0 ? "Player" : "<none>");
    }
}

// Both types find the player 8 units away, turn, and then lose their detector. They differ
// afterwards: Stand starts following at once, while Wait stays where it is with its range watch
// enabled.
TEST(EnemyTargetDetector, WakesByTypeAndRemovesItself) {
    struct Case {
        const char* type;
        bool chases;
    };
    for (const Case c : {Case{"Stand", true}, Case{"Wait", false}}) {
        SCOPED_TRACE(c.type);
        ZombieScene s({Detecting(std::string(R"(, "_type": ")") + c.type + "\"", "[0, 0, 8]")}, "[0, 0, 0]");
        s.world.Step();
        EXPECT_EQ(TargetName(s), "<none>");  // the turn takes 0.2 s first
        s.world.StepSeconds(0.4);
        EXPECT_EQ(TargetName(s), "Player");
        EXPECT_EQ(s.Object("Zombie").GetComponent<EnemyTargetDetector>(), nullptr);
        EXPECT_TRUE(s.Capturing().Enabled());
        EXPECT_EQ(s.Follower().Following(), c.chases);
        // A dot product above 0.99 allows about 8 degrees of error from facing straight at the
        // player, who is towards -z.
        EXPECT_GT(host::Vector3::Dot(s.Object("Zombie").GetTransform().Forward(), {0, 0, -1}), 0.99f);
        s.world.StepSeconds(4);
        // Comparing two booleans checks both directions: the chaser must have hurt the player and
        // left its place, and the waiting one must have done neither.
        EXPECT_EQ(s.Hp() < 100, c.chases);
        EXPECT_EQ(s.At("Zombie").z < 7, c.chases);
    }
}

TEST(EnemyTargetDetector, AWaitingZombieAttacksOnlyInsideItsCaptureDistanceThenChases) {
    // The zombie at z 8 and the player at 2.5 are 5.5 apart: near enough to be found, too far to
    // be captured, so five seconds pass without a step or a hit.
    ZombieScene s({Detecting(R"(, "_type": "Wait")", "[0, 0, 8]")}, "[0, 0, 2.5]");
    s.world.StepSeconds(5);
    EXPECT_EQ(TargetName(s), "Player");
    EXPECT_NEAR(s.At("Zombie").z, 8, 0.05f);
    EXPECT_EQ(s.Hp(), 100);
    s.MovePlayer({0, 0, 6.5});  // 1.5 away
    s.world.StepSeconds(1);
    EXPECT_EQ(s.Hp(), 90);
    // The player is now 8 units away again, the distance at which a waiting zombie stays put
    // before its first attack. Having attacked once, it follows instead.
    s.MovePlayer({0, 0, 0});
    s.world.StepSeconds(2);
    EXPECT_TRUE(s.Follower().Following());
    EXPECT_LT(s.At("Zombie").z, 7.5f);
}

TEST(EnemyTargetDetector, AMovingZombiePatrolsBetweenItsPointsUntilItSeesTheTarget) {
    // The patrol runs along x between 4 and -4, and the player at z 25 is far outside the search
    // radius of 3, so nothing interrupts it until the player is moved.
    ZombieScene s({Detecting(R"(, "_type": "Move", "_searchRadius": 3, "_movePosition_1": [4, 0, 0],
                             "_movePosition_2": [-4, 0, 0])")},
                  "[0, 0, 25]");
    EnemyTargetDetector& d = *s.Object("Zombie").GetComponent<EnemyTargetDetector>();
    EXPECT_EQ(s.Animations(), (V{1}));
    std::vector<float> goals;
    for (int i = 0; i < 600; ++i) {
        s.world.Step();
        // Only changes of goal are recorded, so 600 steps shrink to a list such as 4, -4, 4. Its
        // size counts the legs begun, and each entry must be the exact negative of the one before.
        if (goals.empty() || goals.back() != d.PatrolGoal().x) goals.push_back(d.PatrolGoal().x);
    }
    EXPECT_GE(goals.size(), 3u);
    EXPECT_EQ(goals.front(), 4);
    for (std::size_t i = 1; i < goals.size(); ++i) EXPECT_EQ(goals[i], -goals[i - 1]);

    // Seen: it stops at once and idles while it turns.
    const host::Vector3 at = s.At("Zombie");
    s.MovePlayer(at + host::Vector3(0, 0, 2.5f));
    // This must stay shorter than the turn of 0.2 s: once the turn ends the detector removes
    // itself, and the reference d could no longer be used below.
    s.world.StepSeconds(0.15);
    EXPECT_TRUE(d.Finded());
    EXPECT_EQ(s.Animations().back(), 0);
    EXPECT_LT((s.At("Zombie") - at).Magnitude(), 0.5f);
}

// The zombie stands at (0, 0, 6) with a capture distance of 2; the wall hides (1.2, 0, 4.6),
// 1.84 away, from its view ray.
TEST(EnemyTargetCapturing, CaptureNeedsAClearViewAndSteppingBehindAWallLosesItInRange) {
    const std::string wall = Wall("[1.2, 1, 5.2]", "[1.8, 2, 0.2]");
    struct Step {
        host::Vector3 player;
        const char* events;
    };
    struct Case {
        const char* name;
        std::string capturing;
        std::vector<Step> steps;
    };
    // Distances from the zombie are 1.5 for clear, about 1.84 for hidden, 2.1 for away and 0.2 for
    // pressed, so only away is beyond 2. The wall covers x 0.3 to 2.1 at z 5.2; the ray to hidden
    // passes there at x of about 0.69, while the ray to clear stays at x 0.
    const host::Vector3 clear{0, 0, 4.5f}, hidden{1.2f, 0, 4.6f}, away{0, 0, 3.9f}, pressed{0, 0, 5.8f};
    const std::vector<Case> cases{
        {"captured in view, lost behind the wall, captured again", "",
         {{clear, "captured"}, {hidden, "captured lost"}, {clear, "captured lost captured"}}},
        {"behind the wall from the start", "", {{hidden, ""}, {clear, "captured"}}},
        {"out of range", "", {{clear, "captured"}, {away, "captured lost"}}},
        {"pressed into the player: the ray starts inside it", "", {{pressed, "captured"}, {clear, "captured"}}},
        {"a ray that meets nothing is blocked", R"(, "_raycastMask": 192)", {{clear, ""}}},
        {"without blocking a wall changes nothing", R"(, "_blockByObstacles": false)",
         {{hidden, "captured"}, {clear, "captured"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZombieParts z;
        z.capturing = c.capturing;
        ZombieScene s({z}, "[0, 0, 20]", wall);
        // The text is never reset between steps, so each expectation holds the whole history and a
        // repeated or missing event shows up at once.
        std::string events;
        s.Capturing().OnTargetCaptured.Add([&] { events += events.empty() ? "captured" : " captured"; });
        s.Capturing().OnTargetLost.Add([&] { events += " lost"; });
        // The listeners are attached before the watch gets its target, so even the first capture
        // is recorded.
        s.Capturing().SetEnabled(true);
        s.Capturing().SetTarget(s.player);
        for (const Step& step : c.steps) {
            s.MovePlayer(step.player);
            s.world.StepFrames(3);
            EXPECT_EQ(events, step.events);
        }
    }
}

}  // namespace
}  // namespace game::testing
