/*
 * Checks the two health bars of a body: the floating one that hangs over a point in the world and
 * the player's own bar. Each test builds an Arena from a string of body fields, changes the body
 * through damage, healing or a presenter request, and reads the label and fill back from the bar
 * object. The floating bar jumps to its new value inside the damage call, while the player's bar
 * needs stepped time to slide there. Placement and removal also show only after a world step.
 */
#include <gtest/gtest.h>

#include "game/combat/Arena.h"
#include "host/camera/Camera.h"
#include "host/ui/RectTransform.h"

namespace game::testing {
namespace {

TEST(HitPointsPresenter, FloatsOverItsPointAndShrinksWithTheCameraDistance) {
    struct Case {
        float distance;
        float scale;  // _constantScale is 1: 2 near, 1.5 far
    };
    Arena a(R"("_hpCount": 3, "_presenterOnStart": true)");
    ASSERT_NE(a.Bar(), nullptr);
    host::GameObject& bar = a.FloatingBar();
    EXPECT_EQ(bar.GetTransform().Parent(), &a.world.Find("Hud")->GetTransform());
    host::GameObject& camera = *a.world.Find("Camera");
    const host::Camera& lens = *camera.GetComponent<host::Camera>();
    const host::Vector2 centre{lens.PixelWidth() / 2, lens.PixelHeight() / 2};
    // Scale falls linearly between distances 5 and 50 and is held outside them: 27.5 is half way,
    // so the scale is half way between 2 and 1.5, which is 1.75.
    for (const Case c : {Case{1, 2}, Case{5, 2}, Case{27.5f, 1.75f}, Case{50, 1.5f}, Case{80, 1.5f}}) {
        SCOPED_TRACE(c.distance);
        // The camera keeps the head's height and x, so the point projects to the middle of the
        // screen at each distance.
        camera.GetTransform().SetPosition({0, 2, -c.distance});  // the head is at (0, 2, 0)
        a.world.Step();
        EXPECT_NEAR(bar.GetTransform().LocalScale().x, c.scale, 1e-4f);
        EXPECT_EQ(bar.GetTransform().LocalScale(), host::Vector3(c.scale, c.scale, c.scale));
        const host::Vector2 placed = bar.GetComponent<host::RectTransform>()->AnchoredPosition();
        EXPECT_NEAR(placed.x, centre.x, 1e-2f);
        EXPECT_NEAR(placed.y, centre.y, 1e-2f);
    }
    a.world.Find("Head")->GetTransform().SetPosition({3, 2, 0});
    a.world.Step();
    EXPECT_GT(bar.GetComponent<host::RectTransform>()->AnchoredPosition().x, centre.x + 1);
    // The camera still stands 80 back from the last case, so a reading of 50 shows that the
    // distance is clamped before it is stored.
    EXPECT_FLOAT_EQ(a.Bar()->Distance(), 50);
}

TEST(HitPointsPresenter, AHitSetsTheBarAndNumberAtOnce) {
    Arena a(R"("_hpCount": 3, "_presenterOnStart": true)");
    EXPECT_EQ(Arena::Label(a.FloatingBar()), "3");
    EXPECT_FLOAT_EQ(Arena::Fill(a.FloatingBar()), 1);
    // No step follows the hit, so label and fill must change within this call.
    a.body->TakeDamage(1, 2, 2);
    EXPECT_EQ(Arena::Label(a.FloatingBar()), "2");
    EXPECT_FLOAT_EQ(Arena::Fill(a.FloatingBar()), 2.0f / 3.0f);
}

TEST(HitPointsPresenter, IsMadeOnceAndOnlyForABodyOfMoreThanOneHitPoint) {
    auto bars = [](Arena& a) {
        int count = 0;
        for (const auto& o : a.world.Objects()) count += o->Name() == "HpBar";
        return count;
    };
    Arena single(R"("_hpCount": 1, "_presenterOnStart": true)");
    EXPECT_EQ(single.Bar(), nullptr);
    Arena later(R"("_hpCount": 2)");
    EXPECT_EQ(later.Bar(), nullptr);
    later.body->GeneratePresenter();
    // The repeated request must leave the existing bar alone rather than add a second.
    later.body->GeneratePresenter();
    EXPECT_EQ(bars(later), 1);
    EXPECT_EQ(Arena::Label(later.FloatingBar()), "2");
}

TEST(HitPointsPresenter, RemovesItselfTheFrameAfterItsPointIsDestroyed) {
    Arena a(R"("_hpCount": 3, "_presenterOnStart": true)");
    host::Ref<host::GameObject> bar(a.FloatingBar());
    a.world.Destroy(*a.world.Find("Head"));
    a.world.Step();  // the head goes at the end of this frame
    EXPECT_TRUE(bar.Get());
    // The bar finds its point gone only in this second frame, because the head still existed while
    // the first one ran.
    a.world.Step();
    EXPECT_FALSE(bar.Get());
    EXPECT_EQ(a.Bar(), nullptr);
    a.body->TakeDamage(1, 2, 2);  // the body goes on without its bar
    EXPECT_EQ(a.body->CurrentHitPoints(), 2);
}

TEST(HitPointsPresetner, SlidesToTheFractionAndToNothingAtDeathKeepingTheLastNumber) {
    Arena a(R"("_hpCount": 4)");
    host::GameObject& bar = a.PlayerBar();
    EXPECT_EQ(Arena::Label(bar), "4");
    EXPECT_FLOAT_EQ(Arena::Fill(bar), 1);

    a.body->TakeDamage(2, 2, 2);
    EXPECT_EQ(Arena::Label(bar), "2");
    // 0.1 s is part way through the slide from 1 to 0.5; the further 0.15 s completes it at 0.25
    // s.
    a.world.StepSeconds(0.1);
    EXPECT_GT(Arena::Fill(bar), 0.5f);
    EXPECT_LT(Arena::Fill(bar), 1.0f);
    a.world.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(Arena::Fill(bar), 0.5f);

    a.body->Heal(1);
    a.world.StepSeconds(0.25);
    EXPECT_EQ(Arena::Label(bar), "3");
    EXPECT_FLOAT_EQ(Arena::Fill(bar), 0.75f);

    a.body->TakeDamage(3, 2, 2);
    a.world.StepSeconds(0.25);
    // Death empties the bar but writes no 0, so the label keeps the 3 left by the heal.
    EXPECT_EQ(Arena::Label(bar), "3");
    EXPECT_FLOAT_EQ(Arena::Fill(bar), 0);
}

}  // namespace
}  // namespace game::testing
