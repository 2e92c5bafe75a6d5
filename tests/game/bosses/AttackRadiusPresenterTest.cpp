/*
 * Steps a small world holding a player and a ring that follows it, and reads the ring's transform
 * to see its size, place and spin. A size change first shrinks the ring and then grows it to the
 * new radius, so the tests sample it at chosen moments. Losing the target must switch the ring's
 * object off.
 */
#include <gtest/gtest.h>

#include "game/bosses/AttackRadiusPresenter.h"
#include "host/content/ContentHarness.h"

namespace game::testing {
namespace {

struct Ring : host::testing::ContentHarness {
    AttackRadiusPresenter* ring = nullptr;
    Ring() {
        folder.Write("scenes/ring.json", R"({"objects": [{"name": "Player", "position": [2, 0, 3]},
            {"name": "Ring", "components": [{"type": "AttackRadiusPresenter", "_rotateSpeed": 2, "_followTarget": "/Player"}]}]})");
        LoadNow("scenes/ring.json");
        ring = &Find<AttackRadiusPresenter>("Ring");
    }
    float Size() { return ring->GetTransform().LocalScale().x; }
};

TEST(AttackRadiusPresenter, ASecondChangeCutsTheShrinkAndTheRingGrowsToTheNewRadius) {
    Ring r;
    r.ring->Change(7);
    r.world.StepSeconds(0.7);
    EXPECT_NEAR(r.Size(), 7, 1e-3f);
    r.ring->Change(7);
    // A tenth of a second lands inside the shrink, so the next change interrupts a tween that is
    // still running.
    r.world.StepSeconds(0.1);
    const float midway = r.Size();
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 6.9f);
    r.ring->Change(4);
    r.world.StepSeconds(0.21);
    EXPECT_NEAR(r.Size(), 0, 0.3f) << "a fresh shrink from where it was";
    // By now 0.66 seconds have passed since the last change. A growth left over from the
    // interrupted change would pull the size toward 7 instead of 4.
    r.world.StepSeconds(0.45);
    EXPECT_NEAR(r.Size(), 4, 1e-3f) << "and the first change's growth never came";
}

TEST(AttackRadiusPresenter, SitsAtTheTargetsFeetSpinningAndHidesWhenItIsGone) {
    Ring r;
    const float before = r.ring->GetTransform().EulerAngles().y;
    r.world.StepFrames(10);
    const host::Vector3 at = r.ring->GetTransform().Position();
    EXPECT_NEAR(at.x, 2, 1e-5f);
    EXPECT_NEAR(at.y, 0.01f, 1e-5f);
    // Ten frames at a rotate speed of 2 make 20 degrees, counted by frames and not by seconds.
    EXPECT_NEAR(r.ring->GetTransform().EulerAngles().y - before, 20, 0.01f) << "2 degrees a frame";
    r.world.Destroy(*r.world.Find("Player"));
    r.world.StepFrames(2);
    EXPECT_FALSE(r.ring->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
