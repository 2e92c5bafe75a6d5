/*
 * Checks what tweens write on their targets: transforms, materials and UI components. The fixture
 * sets up a child under a shifted parent and a free object; a test starts its tweens, steps 30 or
 * 60 frames and compares the target with values worked out by hand. Since start values are taken
 * from the target, tests that run several tweens in a row build on where the earlier ones ended.
 */
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/tween/Tween.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace host {
namespace {

// Every tween here is linear over one second and read at 30 frames (halfway) or at its end.
class TweenTargets : public ::testing::Test {
protected:
    World world;
    Transform& root = world.CreateGameObject("root").GetTransform();
    Transform& box = world.CreateGameObject("box", &root).GetTransform();
    Transform& free = world.CreateGameObject("free").GetTransform();

    // The shifted parent puts the box at (11, 2, 3) in the world but (1, 2, 3) locally, so a tween
    // that mixed up the two spaces would miss on x.
    void SetUp() override {
        root.SetPosition({10, 0, 0});
        box.SetLocalPosition({1, 2, 3});
    }
    void Half() { world.StepFrames(30); }
    // The same 30 frames as Half; one after the other they make up the 60 frames of a one-second
    // tween.
    void Rest() { world.StepFrames(30); }
};

// The world move goes from x 11 to 21, so halfway is 16, or 6 under the parent. It ends at local
// (11, 2, 3), which makes the halfway point of the local move (6, 7, 3).
TEST_F(TweenTargets, WorldAndLocalMoves) {
    Tween::Move(box, {21, 2, 3}, 1).SetEase(Ease::Linear);
    Half();
    EXPECT_EQ(box.Position(), Vector3(16, 2, 3));
    EXPECT_EQ(box.LocalPosition(), Vector3(6, 2, 3));
    Rest();

    Tween::LocalMove(box, {1, 12, 3}, 1).SetEase(Ease::Linear);
    Tween::LocalMove(free, {0, 4, 0}, 1).SetEase(Ease::Linear);
    Half();
    EXPECT_EQ(box.LocalPosition(), Vector3(6, 7, 3)) << "starts from where the first move left it";
    EXPECT_EQ(free.Position(), Vector3(0, 2, 0));
}

// Three tweens run on one transform at once. Each must write its own axis only; writing back a
// whole stored vector would undo the work of the others. The parent has y 0, so local and world y
// agree.
TEST_F(TweenTargets, OneAxisTweensLeaveTheOtherAxesToOthers) {
    Tween::MoveX(box, 21, 1).SetEase(Ease::Linear);
    Tween::LocalMoveY(box, 12, 1).SetEase(Ease::Linear);
    Tween::ScaleZ(box, 3, 1).SetEase(Ease::Linear);
    Half();
    EXPECT_EQ(box.Position(), Vector3(16, 7, 3));
    EXPECT_EQ(box.LocalScale(), Vector3(1, 1, 2));
    Rest();
    EXPECT_EQ(box.Position(), Vector3(21, 12, 3));
}

TEST_F(TweenTargets, Scales) {
    Tween::Scale(free, 3.0f, 1).SetEase(Ease::Linear);
    Tween::ScaleX(box, 0, 1).SetEase(Ease::Linear);
    Half();
    EXPECT_EQ(free.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(box.LocalScale(), Vector3(0.5f, 1, 1));
}

struct JumpCase {
    int jumps;
    // Frames out of 60, so 15 is a quarter of the whole jump, however many hops it has.
    int frame;
    Vector3 expected;
};

class Jumps : public TweenTargets, public ::testing::WithParamInterface<JumpCase> {};

// Height is that of the straight line plus 4 * 2 * p * (1 - p), with p the progress within the
// current hop. With two hops frame 15 is p = 0.5 of the first: 0.25 from the line plus 2. At frame
// 30 the hop adds nothing and 0.5 from the line remains.
TEST_P(Jumps, HopsAreParabolasAboveTheLine) {
    const JumpCase c = GetParam();
    Tween::Jump(free, {4, 1, 0}, 2, c.jumps, 1).SetEase(Ease::Linear);
    world.StepFrames(c.frame);
    EXPECT_EQ(free.Position(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoHops, Jumps,
                         ::testing::Values(JumpCase{1, 15, {1, 0.25f + 1.5f, 0}},  // 2 * 4 * 0.25 * 0.75
                                           JumpCase{1, 30, {2, 0.5f + 2, 0}},      // top of the hop
                                           JumpCase{2, 15, {1, 0.25f + 2, 0}},     // top of the first hop
                                           JumpCase{2, 30, {2, 0.5f, 0}},          // touching down between hops
                                           JumpCase{2, 60, {4, 1, 0}}));

TEST_F(TweenTargets, RotationsTakeTheShortestWayToATarget) {
    Tween::Rotate(free, Vector3(0, 90, 0), 1).SetEase(Ease::Linear);
    Half();
    EXPECT_EQ(free.Rotation(), Quaternion::Euler(0, 45, 0));
    Rest();
    EXPECT_EQ(free.Rotation(), Quaternion::Euler(0, 90, 0));

    // From 90 to -170 degrees the short way is 100 degrees on through 180, not 260 back.
    Tween::Rotate(free, Quaternion::Euler(0, -170, 0), 1).SetEase(Ease::Linear);
    Half();
    // Halfway along those 100 degrees: 90 + 50. The long way round would stand at 90 - 130 = -40.
    EXPECT_EQ(free.Rotation(), Quaternion::Euler(0, 140, 0));
}

TEST_F(TweenTargets, RotateModesBeyond360AndAddedAngles) {
    // A full turn ends in the rotation it began with, so the shortest way would not move at all.
    // This mode keeps the angle as written: a quarter of the time gives 90 degrees.
    Tween::Rotate(free, Vector3(0, 360, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_EQ(free.Rotation(), Quaternion::Euler(0, 90, 0));
    world.StepFrames(45);
    EXPECT_EQ(free.Rotation(), Quaternion::Identity());

    // One somersault about the object's own x axis, added to the rotation it has.
    box.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Tween::LocalRotate(box, Vector3(360, 0, 0), 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Half();
    // A turn about the object's own axis is multiplied on the right of the starting rotation.
    EXPECT_EQ(box.LocalRotation(), Quaternion::Euler(0, 90, 0) * Quaternion::AngleAxis(180, Vector3::Right()));
    Rest();
    EXPECT_EQ(box.LocalRotation(), Quaternion::Euler(0, 90, 0));

    // Tilted first, so that the object's own y axis differs from the world's and the two add modes
    // would give different results.
    free.SetRotation(Quaternion::Euler(90, 0, 0));
    Tween::Rotate(free, Vector3(0, 90, 0), 1, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    world.StepFrames(60);
    // A turn about a world axis goes on the left, the reverse of the local case above.
    EXPECT_EQ(free.Rotation(), Quaternion::AngleAxis(90, Vector3::Up()) * Quaternion::Euler(90, 0, 0));
}

TEST_F(TweenTargets, LookAtTurnsTowardThePoint) {
    // Away from the origin, so the direction must be taken from the object to the point: (6, 0, 1)
    // - (1, 0, 1) points along +x, a yaw of 90 degrees.
    free.SetPosition({1, 0, 1});
    Tween::LookAt(free, {6, 0, 1}, 1).SetEase(Ease::Linear);
    Half();
    EXPECT_EQ(free.Rotation(), Quaternion::Euler(0, 45, 0));
    Rest();
    EXPECT_EQ(free.Forward(), Vector3(1, 0, 0));
}

TEST_F(TweenTargets, RotationFromPlaysBackToTheCurrentRotation) {
    Tween::Rotate(free, Vector3(0, 90, 0), 1).SetEase(Ease::Linear).From();
    // Checked before any step: From puts the target at the given rotation at once, and the tween
    // then runs back to the rotation it had.
    EXPECT_EQ(free.Rotation(), Quaternion::Euler(0, 90, 0));
    Half();
    EXPECT_EQ(free.Rotation(), Quaternion::Euler(0, 45, 0));
}

// Three tweens share one material but drive separate properties. Without a name Tint works on the
// main colour; Fade with a name changes only the alpha of that colour, here from 1 to 0, and
// leaves its red, green and blue.
TEST_F(TweenTargets, MaterialColourAlphaAndFloatByPropertyName) {
    auto material = Material::Create();
    material->SetColor(Color(1, 0, 0, 1));
    material->SetColor("_ColorDim", Color(0, 0, 0, 1));
    material->SetFloat("_Alpha", 0);
    Tween::Tint(material, Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);
    Tween::Fade(material, 0, 1, "_ColorDim").SetEase(Ease::Linear);
    Tween::FloatProperty(material, "_Alpha", 1, 1).SetEase(Ease::Linear);
    Half();
    EXPECT_EQ(material->GetColor(), Color(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(material->GetColor("_ColorDim"), Color(0, 0, 0, 0.5f));
    EXPECT_NEAR(material->GetFloat("_Alpha"), 0.5f, 1e-5);
}

TEST_F(TweenTargets, MaterialTweenDiesWithTheMaterial) {
    auto material = Material::Create();
    Tween t = Tween::Tint(material, Color::Black(), 1);
    world.StepFrames(5);
    // Drops the only handle the test holds. The tween must not keep the material alive, or it
    // would still be running after 10 of its 60 frames.
    material.reset();
    world.StepFrames(5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTargets, TextImageAndRectangle) {
    GameObject& ui = world.CreateGameObject("ui");
    auto& text = ui.AddComponent<Text>();
    auto& image = ui.AddComponent<Image>();
    auto& rect = ui.AddComponent<RectTransform>();
    text.SetColor(Color(1, 1, 1, 0));
    image.SetFillAmount(0);
    rect.SetAnchoredPosition({0, 10});
    Tween::Fade(text, 1, 1).SetEase(Ease::Linear);
    Tween::Tint(image, Color(0, 0, 0, 1), 1).SetEase(Ease::Linear);
    Tween::Fill(image, 1, 1).SetEase(Ease::Linear);
    Tween::AnchorPosY(rect, 60, 1).SetEase(Ease::Linear);
    Tween::AnchorPosX(rect, -20, 1).SetEase(Ease::Linear);
    Half();
    EXPECT_NEAR(text.Alpha(), 0.5f, 1e-5);
    EXPECT_EQ(text.GetColor(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(image.GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-5);
    // x goes from 0 to -20 and y from 10 to 60, each by its own tween: -10 and 10 + 25 = 35.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(-10, 35));
    // The two axis tweens still have half a second to run, so (0, 0) also needs this newer tween
    // to write after them within the step.
    Tween::AnchorPos(rect, {0, 0}, 0);
    world.Step();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 0));
}

// At 45 frames, three quarters of the time, the curve stands near 1.064. The position follows it
// past the target to about 10.64, while the fill amount is held at 1.
TEST_F(TweenTargets, BackEaseOvershootsButFillStaysInRange) {
    GameObject& ui = world.CreateGameObject("ui");
    auto& image = ui.AddComponent<Image>();
    image.SetFillAmount(0);
    Tween::Fill(image, 1, 1).SetEase(Ease::OutBack);
    Tween::Move(free, {10, 0, 0}, 1).SetEase(Ease::OutBack);
    world.StepFrames(45);
    EXPECT_GT(free.Position().x, 10);
    EXPECT_EQ(image.FillAmount(), 1.0f);
}

}  // namespace
}  // namespace host
