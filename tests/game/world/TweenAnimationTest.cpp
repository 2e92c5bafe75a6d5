/*
 * Runs tween animations described in JSON on one child object and checks both where it ends up and
 * what was logged while the animation was built. The parent sits away from the origin so that
 * local and world targets give different results. Each test supplies only the animation's fields,
 * and the fixture splices them into the scene and loads it. Intermediate poses are compared with a
 * tolerance because a frame may not land exactly on the sampled time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/world/TweenAnimation.h"
#include "host/content/ContentHarness.h"
#include "host/services/Logger.h"

namespace game::testing {
namespace {

// An animated object "Box" at local (1, 0, 0) under a parent at (10, 0, 0); `fields` are the
// animation's fields. Every log line is kept.
struct Animated : host::testing::ContentHarness {
    std::shared_ptr<host::MemoryLogSink> log = std::make_shared<host::MemoryLogSink>();
    explicit Animated(const std::string& fields) {
        // The sink is attached before loading, because the animation writes its lines during the
        // load and tests read them straight after construction.
        world.GetLog().AddSink(log);
        folder.Write("scenes/anim.json", R"({"objects": [{"name": "Parent", "position": [10, 0, 0], "children": [
            {"name": "Box", "position": [1, 0, 0], "components": [{"type": "TweenAnimation", )" + fields + "}]}]}]}");
        LoadNow("scenes/anim.json");
    }
    host::Transform& Box() { return world.Find("Box")->GetTransform(); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : log->Entries()) {
            // Warnings get a prefix so that an expected line fixes the kind as well as the text;
            // entries of other kinds are passed through bare.
            out.push_back((e.kind == host::LogKind::Warning ? "warning: " : "") + e.text);
        }
        return out;
    }
};

TEST(TweenAnimation, WithoutEntriesItWarnsAndMovesNothing) {
    Animated a(R"("tweenDatas": [])");
    a.world.StepSeconds(1);
    // Comparing the whole log after a second also shows that the warning came once and not every
    // frame.
    EXPECT_EQ(a.Lines(), std::vector<std::string>{"warning: > Warning: has no tweens to animate"});
    EXPECT_EQ(a.Box().LocalPosition(), host::Vector3(1, 0, 0));
}

TEST(TweenAnimation, ASingleEntryLoopsLoopCountTimesEvenWhenNotLooped) {
    Animated a(R"("isLooped": false, "loopCount": 2, "tweenDatas": [
        {"type": "Move", "value": [1, 0, 4], "duration": 1, "ease": "Linear"}])");
    EXPECT_EQ(a.Lines(), std::vector<std::string>{"> TweenExtension: Simple"});
    a.world.StepSeconds(1.5);
    // One play moves z from 0 to 4 in 1 s. At 1.5 s the second play is half done, so z is 2; with
    // a single play it would already rest at 4.
    EXPECT_NEAR(a.Box().LocalPosition().z, 2, 0.1f) << "half way through the second play";
    a.world.StepSeconds(1);
    EXPECT_EQ(a.Box().LocalPosition(), host::Vector3(1, 0, 4));
    EXPECT_FALSE(a.Find<TweenAnimation>("Box").Running().IsActive());
}

TEST(TweenAnimation, AppendedEntriesFollowAndJoinedOnesRunAlongside) {
    // The move and the scale share the first second and the rotation takes the next. At 0.5 s, x
    // is half way from 1 to 3 and the scale half way from 1 to 2.
    Animated a(R"("updateType": "Fixed", "tweenDatas": [
        {"type": "Move", "value": [3, 0, 0], "duration": 1, "ease": "Linear"},
        {"type": "Scale", "sequenceType": "Join", "value": [2, 2, 2], "duration": 1, "ease": "Linear"},
        {"type": "Rotate", "value": [0, 90, 0], "additive": true, "duration": 1, "ease": "Linear"}])");
    // A sequence logs one line for itself and then one per entry. The move names no sequenceType
    // and is logged as Append, which is therefore the default.
    EXPECT_EQ(a.Lines(), (std::vector<std::string>{"> TweenExtension: Sequence", "> TweenExtension: Append",
                                                   "> TweenExtension: Join", "> TweenExtension: Append"}));
    a.world.StepSeconds(0.5);
    EXPECT_NEAR(a.Box().LocalPosition().x, 2, 0.1f);
    EXPECT_NEAR(a.Box().LocalScale().x, 1.5f, 0.1f);
    EXPECT_NEAR(a.Box().LocalEulerAngles().y, 0, 0.01f) << "the turn waits for the move";
    a.world.StepSeconds(1);
    EXPECT_EQ(a.Box().LocalScale(), host::Vector3(2, 2, 2));
    // At 1.5 s the turn is half done. It runs at 90 degrees a second, so 3 degrees of tolerance is
    // a thirtieth of a second.
    EXPECT_NEAR(a.Box().LocalEulerAngles().y, 45, 3);
    a.world.StepSeconds(1);
    EXPECT_NEAR(a.Box().LocalEulerAngles().y, 90, 0.01f);
}

TEST(TweenAnimation, LocationTypeAndAdditiveDecideTheTarget) {
    struct Case {
        const char* location;
        bool additive;
        host::Vector3 world;  // where the box ends, moved to or by (0, 2, 0)
    };
    // A local target (0, 2, 0) gains the parent's 10 in x, while a world target does not. Additive
    // moves start from the box's world position (11, 0, 0), and because the parent is neither
    // turned nor scaled, both location types end at (11, 2, 0).
    const std::vector<Case> cases{
        {"Local", false, {10, 2, 0}},
        {"World", false, {0, 2, 0}},
        {"Local", true, {11, 2, 0}},
        {"World", true, {11, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + (c.additive ? " additive" : ""));
        Animated a(std::string(R"("locationType": ")") + c.location +
                   R"(", "tweenDatas": [{"type": "Move", "value": [0, 2, 0], "duration": 0.5, "additive": )" +
                   (c.additive ? "true" : "false") + "}]");
        // No ease is given, so only the end pose is compared, well after the 0.5 s tween is over.
        a.world.StepSeconds(1);
        EXPECT_EQ(a.Box().Position(), c.world);
    }
}

TEST(TweenAnimation, AManualAnimationMovesOnlyWhenTold) {
    Animated a(R"("updateType": "Manual", "tweenDatas": [{"type": "Move", "value": [1, 0, 4], "duration": 1, "ease": "Linear"}])");
    a.world.StepSeconds(2);
    EXPECT_EQ(a.Box().LocalPosition(), host::Vector3(1, 0, 0));
    // Manual tweens advance only by the time passed here: a quarter of the way from z = 0 to z = 4
    // is 1.
    a.world.Tweens().ManualUpdate(0.25f);
    EXPECT_EQ(a.Box().LocalPosition(), host::Vector3(1, 0, 1));
}

}  // namespace
}  // namespace game::testing
