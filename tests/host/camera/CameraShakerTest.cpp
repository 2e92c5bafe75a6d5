/*
 * Checks that CameraShaker adds a temporary offset to its object's position and rotation and
 * leaves no trace afterwards. ShakeOnce starts a shake with a magnitude, a roughness and two fade
 * times; stepping the world advances it, and PositionOffset tells how much of the current position
 * is due to shaking. The tests subtract that offset to find the base position, with and without
 * another component moving the object. The last test compares whole offset sequences from worlds
 * with equal and different seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/camera/CameraShaker.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace host::testing {
namespace {

// Puts its object at a new place every frame, as a camera follower would.
class Mover : public Component {
    RW_COMPONENT(Mover)
public:
    // The x value is the frame count, so the place differs each frame, and a call made after Step
    // gives the same place that Update used during it.
    Vector3 Expected() const { return {static_cast<float>(GetWorld().GetTime().FrameCount()), 5, 0}; }

private:
    // This sets the position outright and wipes any offset from the frame before, so the shaker's
    // offset must be added after Update to survive.
    void Update() override { GetTransform().SetLocalPosition(Expected()); }
};

float Largest(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

class CameraShakerTest : public ::testing::Test {
protected:
    CameraShakerTest() {
        GameObject& o = world.CreateGameObject("Camera");
        // A base away from the origin shows whether the offset is added to the position or
        // replaces it.
        o.GetTransform().SetLocalPosition({1, 2, 3});
        shaker = &o.AddComponent<CameraShaker>();
    }

    World world;
    CameraShaker* shaker = nullptr;
};

TEST_F(CameraShakerTest, ShakeIsRecordedAndOffsetsTheObjectOnlyWhileItLasts) {
    world.StepFrames(3);
    shaker->ShakeOnce(2, 2, 0.1f, 1.0f);
    ASSERT_EQ(shaker->History().size(), 1u);
    const CameraShake& s = shaker->History()[0];
    EXPECT_EQ(s.magnitude, 2);
    EXPECT_EQ(s.roughness, 2);
    EXPECT_FLOAT_EQ(s.fadeInTime, 0.1f);
    EXPECT_FLOAT_EQ(s.fadeOutTime, 1.0f);
    EXPECT_EQ(s.frame, 3);

    Transform& t = shaker->GetTransform();
    float largestMove = 0, largestTurn = 0;
    // The limit of 5 s ends the loop if a shake never finishes; the count check below then fails.
    while (shaker->ActiveShakeCount() > 0 && world.GetTime().GameTime() < 5) {
        world.Step();
        largestMove = std::max(largestMove, Largest(t.LocalPosition() - Vector3{1, 2, 3}));
        largestTurn = std::max(largestTurn, Quaternion::Angle(t.LocalRotation(), Quaternion::Identity()));
        // With magnitude 2 and a position influence of 0.15 no axis may move more than 0.3; the
        // small extra term allows for rounding.
        EXPECT_LE(Largest(shaker->PositionOffset()), 0.15f * 2 + 1e-5f) << "bounded by magnitude × influence";
    }
    EXPECT_EQ(shaker->ActiveShakeCount(), 0);
    // The three frames before the shake take 0.05 s and the fades 0.1 + 1.0 s, so the end is due
    // near 1.15 s.
    EXPECT_NEAR(world.GetTime().GameTime(), 3 / 60.0 + 1.1, 0.05) << "fade-in plus fade-out";
    EXPECT_GT(largestMove, 0.02f);
    EXPECT_GT(largestTurn, 0.1f);

    world.Step();
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(t.LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(shaker->PositionOffset(), Vector3::Zero());
}

TEST_F(CameraShakerTest, OffsetRidesOnTopOfWhereverTheObjectWasPutThisFrame) {
    Mover& mover = shaker->GetGameObject().AddComponent<Mover>();
    shaker->ShakeOnce(4, 4, 0.1f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        world.Step();
        Vector3 expected = mover.Expected() + shaker->PositionOffset();
        ASSERT_EQ(shaker->GetTransform().LocalPosition(), expected) << "frame " << i;
    }
    // Without a mover the base stays put instead of drifting by the offsets.
    mover.SetEnabled(false);
    // Taking the offset away gives the base, which must hold while the offset itself keeps
    // changing.
    Vector3 base = shaker->GetTransform().LocalPosition() - shaker->PositionOffset();
    for (int i = 0; i < 30; ++i) {
        world.Step();
        ASSERT_EQ(shaker->GetTransform().LocalPosition() - shaker->PositionOffset(), base) << "frame " << i;
    }
}

TEST_F(CameraShakerTest, ShakesAddUpAndDisablingPutsTheObjectBack) {
    shaker->ShakeOnce(1, 1, 0, 2);
    shaker->ShakeOnce(3, 3, 0.1f, 0.5f);
    world.StepFrames(10);
    EXPECT_EQ(shaker->ActiveShakeCount(), 2);
    // About 0.77 s have now passed. The second shake lasts 0.1 + 0.5 = 0.6 s and is over; the
    // first lasts 2 s.
    world.StepSeconds(0.6);
    EXPECT_EQ(shaker->ActiveShakeCount(), 1) << "the shorter one is over";
    shaker->SetEnabled(false);
    // No step comes in between: disabling must remove the offset itself, in the middle of a shake.
    EXPECT_EQ(shaker->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
}

std::vector<Vector3> Offsets(std::uint64_t seed) {
    World world;
    // The seed is set before the shake starts, so any random number drawn for it comes from this
    // seed.
    world.GetRandom().SetSeed(seed);
    auto& shaker = world.CreateGameObject("Camera").AddComponent<CameraShaker>();
    shaker.ShakeOnce(2, 2, 0.1f, 1.0f);
    std::vector<Vector3> offsets;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        offsets.push_back(shaker.PositionOffset());
    }
    return offsets;
}

TEST(CameraShakerSeedTest, SameSeedShakesTheSameWay) {
    auto a = Offsets(7), b = Offsets(7), c = Offsets(8);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Comparing the components one by one makes the check exact, whatever the == of Vector3
        // tolerates.
        ASSERT_EQ(a[i].x, b[i].x);
        ASSERT_EQ(a[i].y, b[i].y);
        ASSERT_EQ(a[i].z, b[i].z);
    }
    // Without this, a shake that ignored the seed would pass too.
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace host::testing
