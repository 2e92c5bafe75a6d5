/*
 * Loads two small JSON scenes and checks, through public calls alone, how targets get onto the
 * off-screen indicator's list and how the way arrow follows one object while turning toward
 * another. The target tests compare what a Target reports with the entries the indicator holds.
 * The arrow tests move, deactivate or destroy the objects the arrow refers to, then step the world
 * before reading its pose. Each test builds its own fixture, so no world state carries over.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/world/Target.h"
#include "game/world/WayIndicator.h"
#include "host/content/ContentHarness.h"
#include "host/render/Renderer.h"
#include "host/ui/OffScreenIndicator.h"

namespace game::testing {
namespace {

struct Marked : host::testing::ContentHarness {
    Marked() {
        // Boss marks itself while the scene loads, so it already holds entry 0 when a test body
        // begins. Guard waits for an explicit call; its offset (3, 0, 4) from the origin gives the
        // distance sqrt(9 + 16) = 5.
        folder.Write("scenes/marked.json", R"({"objects": [
            {"name": "Indicator", "components": [{"type": "OffScreenIndicator"}]},
            {"name": "Guard", "position": [3, 0, 4], "components": [{"type": "Target", "needDistanceText": true}]},
            {"name": "Boss", "components": [{"type": "Target", "activateTargetAtStart": true, "targetColor": [0, 1, 0, 1]}]}]})");
        LoadNow("scenes/marked.json");
    }
    host::OffScreenIndicator& Indicator() { return Find<host::OffScreenIndicator>("Indicator"); }
    Target& Guard() { return Find<Target>("Guard"); }
    Target& Boss() { return Find<Target>("Boss"); }
};

TEST(Target, IsMarkedOnlyOnceActivatedAndOnceHoweverOften) {
    Marked m;
    EXPECT_FALSE(m.Indicator().Holds(m.Guard()));
    // -1 is what a target reports while it has no entry.
    EXPECT_EQ(m.Guard().Indicator(), -1);
    m.Guard().ActivateTarget();
    // The repeat must add nothing: Boss plus Guard makes 2 entries, where a duplicate would make
    // 3.
    m.Guard().ActivateTarget();
    ASSERT_EQ(m.Indicator().Targets().size(), 2u);
    EXPECT_EQ(m.Indicator().Targets()[0].target.Get(), &m.Boss()) << "marked when enabled";
    EXPECT_EQ(m.Indicator().Targets()[1].target.Get(), &m.Guard());
    EXPECT_EQ(m.Guard().Indicator(), m.Indicator().IndicatorIdOf(m.Guard()));
    EXPECT_FLOAT_EQ(m.Guard().GetDistanceFromCamera({0, 0, 0}), 5);
    EXPECT_TRUE(m.Guard().NeedDistanceText());
    EXPECT_EQ(m.Boss().TargetColor(), host::Color::Green());
}

TEST(Target, DropsOutWhenDisabledAndComesBackOnEnableOnlyIfMarkedAtStart) {
    Marked m;
    Target& boss = m.Boss();
    m.Guard().ActivateTarget();
    // Two ways out are covered: disabling just the component, and deactivating the whole object.
    m.Guard().SetEnabled(false);
    boss.GetGameObject().SetActive(false);
    EXPECT_TRUE(m.Indicator().Targets().empty());
    m.Guard().SetEnabled(true);
    boss.GetGameObject().SetActive(true);
    ASSERT_EQ(m.Indicator().Targets().size(), 1u);
    EXPECT_EQ(m.Indicator().Targets()[0].target.Get(), &boss);
    m.world.Destroy(boss.GetGameObject());
    m.world.Step();
    EXPECT_TRUE(m.Indicator().Targets().empty());
}

struct Way : host::testing::ContentHarness {
    Way() {
        folder.Write("scenes/way.json", R"({"objects": [
            {"name": "Player", "components": []},
            {"name": "Goal", "position": [10, 200, 10]},
            {"name": "Arrow", "components": [{"type": "WayIndicator", "_moveTarget": "/Player", "_rotateTarget": "/Goal",
                "_positionOffest": [0, 2, 0], "_renderer": "."}, {"type": "Renderer", "_mesh": "Cube"}]}]})");
        LoadNow("scenes/way.json");
        // Throwing here ends the test with the content error itself, before a lookup of something
        // that did not load.
        if (!Errors().empty()) throw std::runtime_error(Errors().front());
    }
    WayIndicator& Arrow() { return Find<WayIndicator>("Arrow"); }
    host::Transform& ArrowAt() { return Arrow().GetTransform(); }
    host::GameObject& Player() { return *world.Find("Player"); }
};

TEST(WayIndicator, RidesWithThePlayerAndTurnsLevelTowardAGoalFarAbove) {
    Way w;
    w.Player().GetTransform().SetPosition({0, 0, 0});
    w.world.Step();
    EXPECT_EQ(w.ArrowAt().Position(), host::Vector3(0, 2, 0));
    const host::Vector3 angles = w.ArrowAt().EulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    EXPECT_NEAR(angles.z, 0, 1e-3f);
    EXPECT_NEAR(angles.y, 45, 1e-3f);
    EXPECT_GT(w.Arrow().Direction().y, 0.99f) << "the direction itself still points up at the goal";
}

TEST(WayIndicator, HidesWhenItsRideGoesAndStaysHiddenUntilShown) {
    Way w;
    auto& renderer = w.Find<host::Renderer>("Arrow");
    // Taken while the player is active, because a lookup by name does not return a switched-off
    // object.
    host::GameObject& player = w.Player();
    player.SetActive(false);
    w.world.Step();
    EXPECT_FALSE(w.Arrow().Showed());
    EXPECT_FALSE(renderer.Enabled());
    player.SetActive(true);
    player.GetTransform().SetPosition({5, 0, 0});
    w.world.Step();
    EXPECT_FALSE(w.Arrow().Showed()) << "the ride came back, the arrow stays hidden";
    // (5, 2, 0) is the ride's position plus the offset (0, 2, 0), so being elsewhere shows that a
    // hidden arrow does not follow.
    EXPECT_NE(w.ArrowAt().Position(), host::Vector3(5, 2, 0));
    w.Arrow().Show();
    w.world.Step();
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_EQ(w.ArrowAt().Position(), host::Vector3(5, 2, 0));
}

TEST(WayIndicator, AGoalThatGoesLeavesTheArrowOnItsLastHeading) {
    Way w;
    // This step gives the arrow its 45 degree heading, which must exist before the goal is
    // destroyed.
    w.world.Step();
    w.world.Destroy(*w.world.Find("Goal"));
    w.world.Step();
    // From here the old goal at (10, 200, 10) would lie at a yaw of about 153 degrees, so a
    // reading of 45 means the heading was kept and not worked out again.
    w.Player().GetTransform().SetPosition({0, 0, 30});
    w.world.Step();
    EXPECT_EQ(w.ArrowAt().Position(), host::Vector3(0, 2, 30)) << "still riding";
    EXPECT_NEAR(w.ArrowAt().EulerAngles().y, 45, 1e-3f);
}

}  // namespace
}  // namespace game::testing
