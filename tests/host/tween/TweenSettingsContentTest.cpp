/*
 * Loads small JSON scenes and checks that tween settings written there by name reach a component
 * and steer its tween. Loading fills the fields of the component, its Start builds the tween from
 * them, and its LateUpdate notes the position seen in that phase of the frame. The load itself
 * already runs one frame, so played time is one frame ahead of the frames a test steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/content/ContentHarness.h"
#include "host/tween/Tween.h"

namespace host::testing {
namespace {

/// Moves its object to +x 10 in one second with the authored settings, once it starts.
class AuthoredMove : public Component {
    RW_COMPONENT(AuthoredMove)
public:
    // Ties the keys used in the scene to the members. The enum fields are written there by the
    // name of their value, such as "Yoyo".
    static void Describe(TypeBuilder& t) {
        t.Field("ease", &AuthoredMove::ease, "Ease of the move.")
            .Field("loopType", &AuthoredMove::loopType, "How the loops go round.")
            .Field("loops", &AuthoredMove::loops, "Loops (-1: endless).")
            .Field("updateType", &AuthoredMove::updateType, "Clock of the move.")
            .Field("rotateMode", &AuthoredMove::rotateMode, "Unused by the move; authored to be read back.");
    }

    // These defaults hold for fields a scene leaves out. The second test relies on them for a
    // linear move of one loop, which covers 2.5 per 0.25 s frame.
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    TweenUpdate updateType = TweenUpdate::Normal;
    RotateMode rotateMode = RotateMode::Fast;
    Tween tween;
    // One entry per late hook. Comparing it with the position after the frame tells whether the
    // tween moved before or after the hook.
    std::vector<float> seenInLateUpdate;

private:
    // Reads the settings once, so they must be in place before this runs; changing a field later
    // does not alter the tween.
    void Start() override {
        tween = Tween::MoveX(GetTransform(), 10, 1).SetEase(ease).SetLoops(loops, loopType).SetUpdate(updateType);
    }
    void LateUpdate() override { seenInLateUpdate.push_back(GetTransform().Position().x); }
};

RW_REGISTER_COMPONENT(AuthoredMove);

struct TweenScene : ContentHarness {
    // Takes the inside of the objects array: one JSON object, or several separated by commas.
    explicit TweenScene(const std::string& objects) {
        // Set before loading, because the load frame already advances tweens by this amount.
        world.GetTime().SetFrameTime(0.25f);
        folder.Write("scenes/a.json", R"({"objects": [)" + objects + "]}");
        LoadNow("scenes/a.json");
        // Stops the test at a scene that did not load, with the first error as the message, before
        // a lookup can fail on a missing object.
        if (!Errors().empty()) throw std::runtime_error(Errors().front());
    }
    // The name must be in the scene, as the result of Find is dereferenced directly.
    float X(const std::string& name) { return world.Find(name)->GetTransform().Position().x; }
};

TEST(TweenSettingsContent, EaseLoopTypeAndClockAreAuthoredByName) {
    TweenScene s(R"({"name": "Mover", "components": [{"type": "AuthoredMove", "ease": "InOutSine", "loopType": "Yoyo",
                     "loops": 2, "updateType": "Late", "rotateMode": "LocalAxisAdd"}]})");
    auto& move = s.Find<AuthoredMove>("Mover");
    // The values checked here differ from the member defaults, so a field that was not read would
    // show. The loop count shows at the end: with one loop x would stay at 10 instead of coming
    // back to 5.
    EXPECT_EQ(move.ease, Ease::InOutSine);
    EXPECT_EQ(move.loopType, LoopType::Yoyo);
    EXPECT_EQ(move.updateType, TweenUpdate::Late);
    EXPECT_EQ(move.rotateMode, RotateMode::LocalAxisAdd);

    // Started in the load frame; frames of 0.25 s. In-out sine is half-way at half time, and the
    // yoyo's second loop comes back.
    s.world.StepFrames(1);  // 0.5 s played
    EXPECT_NEAR(s.X("Mover"), 5, 1e-4f);
    s.world.StepFrames(2);  // 1.0 s played
    EXPECT_NEAR(s.X("Mover"), 10, 1e-4f);
    s.world.StepFrames(2);  // 1.5 s played
    EXPECT_NEAR(s.X("Mover"), 5, 1e-4f);
}

TEST(TweenSettingsContent, LateTweensMoveAfterTheLateHooksAndManualOnesOnlyWhenTold) {
    TweenScene s(R"({"name": "Normal", "components": [{"type": "AuthoredMove"}]},
                    {"name": "Late", "components": [{"type": "AuthoredMove", "updateType": "Late"}]},
                    {"name": "Manual", "components": [{"type": "AuthoredMove", "updateType": "Manual"}]})");
    s.world.StepFrames(2);
    // The load frame advanced both by 0.25 s; the late one after the hooks had looked.
    EXPECT_EQ(s.Find<AuthoredMove>("Normal").seenInLateUpdate, (std::vector<float>{2.5f, 5, 7.5f}));
    // Always one frame behind the normal move: the hook sees 5 in the last frame, and only then
    // does the tween go on to 7.5.
    EXPECT_EQ(s.Find<AuthoredMove>("Late").seenInLateUpdate, (std::vector<float>{0, 2.5f, 5}));
    EXPECT_FLOAT_EQ(s.X("Late"), 7.5f);
    EXPECT_FLOAT_EQ(s.X("Manual"), 0);

    // A manual tween takes its time from this call alone: 0.3 s gives 3, and the later 0.7 s fills
    // up the second and ends it. The 0.75 s of frames in between add nothing.
    s.world.Tweens().ManualUpdate(0.3f);
    EXPECT_FLOAT_EQ(s.X("Manual"), 3);
    s.world.StepFrames(3);
    EXPECT_FLOAT_EQ(s.X("Manual"), 3);
    s.world.Tweens().ManualUpdate(0.7f);
    EXPECT_FLOAT_EQ(s.X("Manual"), 10);
    EXPECT_FALSE(s.Find<AuthoredMove>("Manual").tween.IsActive());
}

}  // namespace
}  // namespace host::testing
