/*
 * Drops boss bombs into small arenas and follows their blasts, splits and shadows, then checks the
 * circle that fills before a strike and the content check for bombs. BombScene writes the
 * templates, loads an arena made of the given objects and fires bombs through Drop. What a bomb
 * does depends on the layer it meets, so each test picks its arena by layer. Results are read by
 * counting live bombs and objects tagged as explosions while the world is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/bosses/BossBomb.h"
#include "game/bosses/CircleFillIndicator.h"
#include "game/combat/Body.h"
#include "host/content/ContentHarness.h"
#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"
#include "host/physics/Rigidbody.h"

namespace game::testing {
namespace {

// These are layer numbers, while the template fields take masks, so they are shifted on the way
// in: layer 6 becomes 64, layer 10 becomes 1024.
constexpr int kFloor = 6;    // bombs split on it
constexpr int kGround = 10;  // shadows fall on it; bombs blow up on it
constexpr int kPlayer = 8;

// A bomb (radius 0.25, blast 2) with an explosion tagged "Boom"; `shadow` false leaves the shadow out.
std::string BombTemplate(bool shadow, const std::string& extra = "") {
    // `extra` is pasted inside the Rigidbody's braces, so it needs a leading comma. The second
    // layer field holds both ground and floor, 1024 | 64 = 1088, while the first holds floor
    // alone.
    return R"({"name": "Bomb", "components": [{"type": "Rigidbody")" + extra + R"(},
        {"type": "SphereCollider", "_radius": 0.25},
        {"type": "BossBomb", "DangerType": "EnemyBoss_2", "_floorLayer": )" + std::to_string(1 << kFloor) +
           R"(, "_groudLayer": )" + std::to_string((1 << kGround) | (1 << kFloor)) + R"(, "_playerLayer": )" +
           std::to_string(1 << kPlayer) + R"(, "_radius": 2, "_effect": "templates/boom.json")" +
           (shadow ? R"(, "_shadow": "templates/shadow.json")" : "") + "}]}";
}

// The player stands at x 20, well away from the origin where the other bombs are dropped, so only
// the test that aims at it is meant to hurt it. The templates are written before the scene loads.
struct BombScene : host::testing::ContentHarness {
    Body* player = nullptr;
    // `objects` are extra scene roots, each with a leading comma.
    explicit BombScene(const std::string& objects, bool shadow = true, const std::string& rigidbody = "") {
        folder.Write("templates/bomb.json", BombTemplate(shadow, rigidbody));
        folder.Write("templates/shadow.json", R"({"name": "Shadow"})");
        folder.Write("templates/boom.json", R"({"name": "Boom", "tag": "Boom"})");
        folder.Write("scenes/bombs.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraShaker"}]},
            {"name": "Player", "layer": 8, "position": [20, 0, 0], "components": [{"type": "Body", "_hpCount": 100},
                {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]}]})" +
                                              objects + "]}");
        LoadNow("scenes/bombs.json");
        player = &Find<Body>("Player");
    }
    // Instantiating only places the bomb; Fire then gives it its damage and sets it going.
    BossBomb& Drop(host::Vector3 at, int damage = 2) {
        std::vector<host::ContentError> errors;
        host::Template bomb = Scenes().Content()->LoadTemplate("templates/bomb.json", errors);
        BossBomb* b = host::Instantiate<BossBomb>(bomb, at, host::Quaternion::Identity());
        b->Fire(damage);
        return *b;
    }
    // Clones count as well as bombs dropped by the test.
    int Live() { return static_cast<int>(world.AllOfType<BossBomb>().size()); }
    int Booms() { return static_cast<int>(world.FindGameObjectsWithTag("Boom").size()); }
};

// The slab is 0.5 thick and centred at -0.25, so its top is exactly at height 0 and bomb heights
// can be read as distance to the ground.
const std::string kGroundSlab = R"(, {"name": "Ground", "layer": 10, "position": [0, -0.25, 0],
    "components": [{"type": "BoxCollider", "_size": [200, 0.5, 200]}]})";

TEST(BossBomb, OnThePlayerItBlowsUpAtOnceHurtingWithItsCauseAndLeavesTheEffect) {
    BombScene s(kGroundSlab);
    // Dropped straight over the player's capsule, whose top is at 1.8, so the bomb meets the
    // player before the ground. Damage 7 leaves 93 of 100.
    s.Drop({20, 3, 0}, 7);
    s.world.StepSeconds(1.5);
    EXPECT_EQ(s.player->CurrentHitPoints(), 93);
    EXPECT_EQ(s.player->lastAttackType, DangerType::EnemyBoss_2);
    EXPECT_EQ(s.Booms(), 1);
    EXPECT_EQ(s.Live(), 0);
    EXPECT_EQ(s.world.Find("Shadow"), nullptr) << "the shadow goes with it";
}

TEST(BossBomb, OnFloorItSplitsIntoTwentyOneEveryFifthOfASecondThenGoes) {
    // A small raised platform with nothing under it: the clones fall out of the world.
    BombScene s(R"(, {"name": "Platform", "layer": 6, "position": [0, 4.75, 0],
        "components": [{"type": "BoxCollider", "_size": [0.6, 0.5, 0.6]}]})");
    host::GameObject* first = &s.Drop({0, 6, 0}, 5).GetGameObject();
    // The reference turns false once the object is destroyed, which is how the loop below can ask
    // about the first bomb after it has gone.
    host::Ref<host::GameObject> original(first);
    while (!first->GetComponent<host::Rigidbody>()->IsKinematic()) s.world.Step();
    // A bomb turns kinematic when it lands on floor, so this is its resting height, and the clock
    // for the splits starts here.
    const float landedY = first->GetTransform().Position().y;
    std::vector<double> times;
    const double start = s.world.GetTime().GameTime();
    // The first bomb is counted in, so `seen` is one more than the number of clones found so far.
    int seen = 1;
    while (s.world.GetTime().GameTime() - start < 4.5) {
        s.world.Step();
        const std::vector<BossBomb*> bombs = s.world.AllOfType<BossBomb>();
        // The first bomb is taken off only while it lives; otherwise its disappearance would hide
        // a clone.
        const int clones = static_cast<int>(bombs.size()) - (original ? 1 : 0);
        if (clones + 1 > seen) {
            seen = clones + 1;
            times.push_back(s.world.GetTime().GameTime() - start);
            // The list is taken to have the latest bomb at the end.
            BossBomb* newest = bombs.back();
            const host::Vector3 at = newest->GetTransform().Position();
            // Clones start 1 below the resting bomb, which puts them under the platform, and
            // within 10 of it sideways.
            EXPECT_NEAR(at.y, landedY - 1, 0.05f);
            EXPECT_LE(std::hypot(at.x, at.z), 10.01f);
            EXPECT_EQ(newest->Damage(), 5);
            EXPECT_TRUE(newest->CanSeparate()) << "a clone splits again";
        }
        // Until 20 clones have been seen the first bomb must still exist, because it is the one
        // making them.
        if (times.size() < 20) {
            ASSERT_TRUE(original) << "gone before its 20th clone";
        }
    }
    // Twenty clones and the first bomb make the twenty-one; at 0.2 seconds each they need about 4
    // of the 4.5 seconds watched.
    ASSERT_EQ(times.size(), 20u);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.2, 0.02);
    EXPECT_FALSE(original) << "gone after the 20th";
    EXPECT_EQ(s.Booms(), 0);
    // Nothing below: the clones drop out of the world without a blast.
    s.world.StepSeconds(6);
    EXPECT_EQ(s.Live(), 0);
    EXPECT_EQ(s.Booms(), 0);
}

TEST(BossBomb, ShadowIsSmallAtLaunchHeightAndAboveAndGrowsToOneAndAHalfOnTheGround) {
    // Kinematic and without contact: the bomb is placed by hand.
    BombScene s(kGroundSlab, true, R"(, "_isKinematic": true)");
    BossBomb& bomb = s.Drop({0, 10, 0});
    host::Transform& self = bomb.GetTransform();
    // One frame is stepped before the shadow is asked for and its transform kept.
    s.world.Step();
    ASSERT_NE(bomb.Shadow(), nullptr);
    host::Transform& shadow = bomb.Shadow()->GetTransform();
    struct Case {
        float y;
        float scale;
    };
    // The cases fit 1.5 * (1 - height / 10), held at no less than 0.1: height 5 gives 0.75 and
    // height 0 gives 1.5. At the launch height of 10 the formula reads 0 and at 14 it is negative,
    // so both show 0.1.
    for (const Case c : {Case{10, 0.1f}, Case{14, 0.1f}, Case{5, 0.75f}, Case{0, 1.5f}}) {
        self.SetPosition({3, c.y, 0});
        s.world.Step();
        EXPECT_NEAR(shadow.LocalScale().x, c.scale, 1e-4f) << "at height " << c.y;
        // The shadow stays a hair above the slab whatever the bomb's height, while its x follows
        // the bomb to 3.
        EXPECT_NEAR(shadow.Position().y, 0.01f, 1e-4f);
        EXPECT_NEAR(shadow.Position().x, 3, 1e-4f);
    }
}

TEST(BossBomb, ABombStartingOnTheGroundKeepsTheSmallShadowAndOneWithoutTemplateHasNone) {
    BombScene s(kGroundSlab, true, R"(, "_isKinematic": true)");
    // Launch height and ground height are both 0 here, so the height ratio would divide zero by
    // zero.
    BossBomb& low = s.Drop({0, 0, 0});
    s.world.StepFrames(3);
    ASSERT_NE(low.Shadow(), nullptr);
    EXPECT_FLOAT_EQ(low.Shadow()->GetTransform().LocalScale().x, 0.1f) << "equal heights read 0, not NaN";

    BombScene bare(kGroundSlab, false);
    BossBomb& b = bare.Drop({0, 3, 0});
    bare.world.StepFrames(3);
    EXPECT_EQ(b.Shadow(), nullptr);
    EXPECT_EQ(bare.world.Find("Shadow"), nullptr);
}

TEST(BossBomb, SplitsOnAnAllFloorArenaStopAtTheLiveCap) {
    // Floor under floor: every clone lands on floor in its turn.
    std::string floors;
    for (int level = 0; level < 6; ++level) {
        // Slab tops lie at 0, -5, -10 and so on down to -25, so a clone that starts below one
        // floor still has another to land on and split again.
        floors += R"(, {"name": "Floor", "layer": 6, "position": [0, )" + std::to_string(-0.25 - 5 * level) +
                  R"(, 0], "components": [{"type": "BoxCollider", "_size": [400, 0.5, 400]}]})";
    }
    BombScene s(floors);
    s.Drop({0, 3, 0});
    int most = 0;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        s.world.Step();
        most = std::max(most, s.Live());
    }
    // Equality checks both sides: the splitting does reach the cap, and no frame ever goes over
    // it.
    EXPECT_EQ(most, BossBomb::MaxLiveBombs);
}

// A circle with a child that fills it. Both start at scale 0, which is also their hidden state, so
// the tests can tell hidden from shown by size alone.
struct Circle : host::testing::ContentHarness {
    CircleFillIndicator* circle = nullptr;
    Circle() {
        folder.Write("scenes/circle.json", R"({"objects": [{"name": "Circle", "tag": "RadialIndicator", "scale": [0, 0, 0],
            "components": [{"type": "CircleFillIndicator", "_activeTransform": "Fill"}],
            "children": [{"name": "Fill", "scale": [0, 0, 0]}]}]})");
        LoadNow("scenes/circle.json");
        circle = &Find<CircleFillIndicator>("Circle");
    }
    float Size() { return circle->GetTransform().LocalScale().x; }
    float Fill() { return circle->Fill()->LocalScale().x; }
};

TEST(CircleFillIndicator, ActivateShowsTheStrikeSizeFillsItOverTheTimeThenHidesBoth) {
    Circle c;
    c.circle->StartRoutine(c.circle->Activate({1, 0, 2}, 3, 2));
    // Radius 3 is shown as a diameter of 6. The fill is a child, so its scale runs from 0 to 1 as
    // a share of that size.
    EXPECT_FLOAT_EQ(c.Size(), 6);
    EXPECT_EQ(c.circle->GetTransform().Position(), host::Vector3(1, 0, 2));
    c.world.StepSeconds(1);
    EXPECT_NEAR(c.Fill(), 0.5f, 0.02f);
    c.world.StepSeconds(0.98);
    EXPECT_NEAR(c.Fill(), 1, 0.02f);
    EXPECT_FLOAT_EQ(c.Size(), 6);
    // This brings the total to 2.03 seconds, just past the fill time of 2; the check before it was
    // at 1.98.
    c.world.StepSeconds(0.05);
    EXPECT_EQ(c.Size(), 0);
    EXPECT_EQ(c.Fill(), 0);
}

TEST(CircleFillIndicator, DeactivateHidesAtOnceButTheRunningFillGoesOnAndEndsHidden) {
    Circle c;
    c.circle->StartRoutine(c.circle->Activate({0, 0, 0}, 3, 2));
    c.world.StepSeconds(0.5);
    c.circle->Deactivate();
    EXPECT_EQ(c.Size(), 0);
    EXPECT_EQ(c.Fill(), 0);
    // A hidden circle can still be moved, and moving it does not show it again.
    c.circle->Move({4, 0, 4});
    EXPECT_EQ(c.circle->GetTransform().Position(), host::Vector3(4, 0, 4));
    c.world.StepSeconds(1);
    // The parent's scale is 0, so the growing fill cannot be seen even though its own scale rises.
    EXPECT_GT(c.Fill(), 0) << "the fill tween is not stopped";
    // At 2.1 seconds the fill has run its full course, and its ending sets both scales back to 0.
    c.world.StepSeconds(0.6);
    EXPECT_EQ(c.Size(), 0);
    EXPECT_EQ(c.Fill(), 0);
}

TEST(BossBombContent, TheCheckNamesFileAndPointerOfABombWithoutEffect) {
    host::testing::ContentFolder folder;
    // No scene uses the bomb, so the error has to come from checking the template file itself.
    folder.Write("game.json", R"({"scenes": []})");
    folder.Write("templates/bomb.json", R"({"name": "Bomb", "components": [{"type": "Rigidbody"}, {"type": "BossBomb"}]})");
    std::vector<std::string> errors;
    for (const auto& e : host::CheckContent(folder.Dir())) errors.push_back(e.ToString());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("templates/bomb.json"), std::string::npos) << errors[0];
    // Components are counted from 0, so the bomb behind the Rigidbody is number 1.
    EXPECT_NE(errors[0].find("/components/1/_effect"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace game::testing
