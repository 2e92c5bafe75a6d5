/*
 * Checks which marked enemy GuideGoals picks, how far it follows the way arrow and what it counts
 * as in sight, all in one small walled scene. Each test builds its own Guides, so marks, headings
 * and hidden objects do not carry over to the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/GuideGoals.h"
#include "host/content/ContentHarness.h"
#include "host/render/Renderer.h"
#include "host/ui/OffScreenIndicator.h"

namespace app::testing {
namespace {

// A floor split by a wall across z = 5 (a baked obstacle), a gate box at x = -2 that the mesh does
// not know (shut after the bake), the edge markers, a way arrow and a finish beyond the wall.
struct Guides : host::testing::ContentHarness {
    // The floor's box is centred at -0.25 and 0.5 thick, so its top is y = 0, the height the tests
    // stand at. A load error throws, so that no test runs on a scene with parts lacking.
    Guides() {
        folder.Write("scenes/guides.json", R"({"objects": [
            {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [30, 0.5, 30]},
                {"type": "NavigationArea"}]},
            {"name": "Wall", "position": [0, 1.5, 5], "components": [{"type": "BoxCollider", "_size": [30, 3, 0.5]},
                {"type": "NavigationArea", "_kind": "Obstacle"}]},
            {"name": "Gate", "position": [-2, 1.5, -5], "components": [{"type": "BoxCollider", "_size": [0.4, 3, 4]}]},
            {"name": "Indicator", "components": [{"type": "OffScreenIndicator"}]},
            {"name": "Near", "tag": "Enemy", "position": [1, 0, 2], "components": [{"type": "Renderer"}]},
            {"name": "Marked", "tag": "Enemy", "position": [-8, 0, -2], "components": [{"type": "Renderer"}]},
            {"name": "Behind", "tag": "Enemy", "position": [0, 0, 7], "components": [{"type": "Renderer"}]},
            {"name": "Arrow", "tag": "WayArrow", "position": [0, 2.6, -5], "rotation": [0, 90, 0],
             "children": [{"name": "Model", "components": [{"type": "Renderer"}]}]},
            {"name": "Finish", "tag": "Finish", "position": [0, 0, 10], "components": [
                {"type": "BoxCollider", "_size": [6, 3, 1], "_center": [0, 1.5, 0], "_isTrigger": true}]}]})");
        LoadNow("scenes/guides.json");
        if (!Errors().empty()) throw std::runtime_error(Errors().front());
    }
    void Mark(const std::string& name) { Find<host::OffScreenIndicator>("Indicator").Register(Find<host::Renderer>(name)); }
    // Turns the result into a name, so a failed comparison prints which enemy was picked.
    std::string Marked(host::Vector3 at) {
        const host::GameObject* o = GuideGoals::MarkedEnemy(world, at);
        return o ? o->Name() : "none";
    }
    // Yaw 0 heads along +z, 90 along +x and -90 along -x.
    void Face(float yaw) { world.Find("Arrow")->GetTransform().SetRotation(host::Quaternion::Euler(0, yaw, 0)); }
};

TEST(GuideGoals, TheNearestMarkedEnemyTheWayReachesIsTheGoalUnmarkedOnesAreNot) {
    Guides g;
    const host::Vector3 at{0, 0, 2};
    EXPECT_EQ(g.Marked(at), "none") << "Near is seen, not marked";
    g.Mark("Behind");
    EXPECT_EQ(g.Marked(at), "none") << "behind the wall";
    // From z = 2 Behind is 5 away and Marked about 8.9, and both are marked now, so this also
    // shows that a nearer enemy beyond the wall does not hide a reachable one.
    g.Mark("Marked");
    EXPECT_EQ(g.Marked(at), "Marked");
    // The enemy stays registered with the indicator; being inactive is enough to drop it.
    g.world.Find("Marked")->SetActive(false);
    EXPECT_EQ(g.Marked(at), "none");
}

TEST(GuideGoals, TheWayArrowLeadsAlongItsHeadingUntilAWallOrAShutGateBlocksItOrItHides) {
    Guides g;
    const host::Vector3 at{0, 0, -5};
    const auto east = GuideGoals::AlongWayArrow(g.world, at);
    ASSERT_TRUE(east.has_value());
    EXPECT_GT(east->x, at.x + GuideGoals::kAhead - 1.5f);
    EXPECT_NEAR(east->z, at.z, 0.5f);
    g.Face(0);  // toward the wall
    EXPECT_TRUE(GuideGoals::AlongWayArrow(g.world, at).has_value()) << "the wall is 10 away";
    // The wall's near face is at z = 4.75, only 0.75 ahead from here.
    EXPECT_FALSE(GuideGoals::AlongWayArrow(g.world, {0, 0, 4}).has_value()) << "at the wall";
    g.Face(-90);  // toward the gate, 2 away: walked up to it, then blocked
    EXPECT_TRUE(GuideGoals::AlongWayArrow(g.world, at).has_value());
    // The gate's near face is at x = -1.8: 1.8 away from the first spot, 0.8 from this one. It is
    // no NavigationArea, so only its collider can block the way.
    EXPECT_FALSE(GuideGoals::AlongWayArrow(g.world, {-1, 0, -5}).has_value());
    g.Face(90);
    // Only the child's Renderer is switched off while the Arrow object stays active, so hidden
    // here means not drawn.
    g.Find<host::Renderer>("Model").SetEnabled(false);
    EXPECT_FALSE(GuideGoals::AlongWayArrow(g.world, at).has_value()) << "hidden";
}

TEST(GuideGoals, AGoalIsInSightAcrossTheOpenFloorNotThroughAWall) {
    Guides g;
    const host::GameObject& finish = *g.world.Find("Finish");
    EXPECT_FALSE(GuideGoals::InSight(g.world, {0, 0, 0}, finish));
    // This spot is already past the wall, with open floor up to the finish; from the origin the
    // wall at z = 5 stands between.
    EXPECT_TRUE(GuideGoals::InSight(g.world, {3, 0, 8}, finish));
    EXPECT_FALSE(GuideGoals::InSight(g.world, {3, 0, 8 - GuideGoals::kSight - 1}, finish)) << "too far";
}

}  // namespace
}  // namespace app::testing
