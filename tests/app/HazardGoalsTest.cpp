/*
 * Checks when HazardGoals::Wait stops a walker in front of a hazard, running a table of positions
 * and hazard states through one loaded scene. The scene is shared by all rows, so each row sets
 * both the blade and the goo before asking.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/HazardGoals.h"
#include "host/content/ContentHarness.h"

namespace app::testing {
namespace {

// A spike strip at z = 0 and a slime patch at z = 10, both 4 wide and 2 deep, drawn only by
// their parts: the blade (rest height 0) and the goo.
struct Hazards : host::testing::ContentHarness {
    Hazards() {
        folder.Write("scenes/hazards.json", R"({"objects": [
            {"name": "Strip", "tag": "Spikes", "components": [{"type": "BoxCollider", "_size": [4, 1, 2], "_isTrigger": true}],
             "children": [{"name": "Pit", "position": [0, -0.45, 0],
                 "children": [{"name": "Blade", "components": [{"type": "Renderer"}]}]}]},
            {"name": "Patch", "tag": "Slime", "position": [0, 0, 10], "components": [
                {"type": "BoxCollider", "_size": [4, 0.6, 2], "_isTrigger": true}],
             "children": [{"name": "Goo", "components": [{"type": "Renderer"}]}]}]})");
        LoadNow("scenes/hazards.json");
        if (!Errors().empty()) throw std::runtime_error(Errors().front());
    }
    // The height is local to the pit at -0.45: 0.3 puts the blade at -0.15 in the world, 0.5 at
    // 0.05.
    void Blade(float height) { world.Find("Blade")->GetTransform().SetLocalPosition({0, height, 0}); }
};

TEST(HazardGoals, WaitsBeforeBladesOutOfTheirPitAndShownGooAndCrossesOtherwise) {
    Hazards h;
    // The strip covers x from -2 to 2 and z from -1 to 1, so z = -2 is 1 before its edge and x = 3
    // passes 1 beside it. The first six walks end at z = 5, short of the patch that starts at z =
    // 9, so the shown goo does not affect them.
    const struct {
        float blade;
        bool goo;
        host::Vector3 at, toward;
        bool wait;
        const char* what;
    } cases[] = {
        {0, true, {0, 0, -2}, {0, 0, 5}, false, "blades in their pit"},
        {0.3f, true, {0, 0, -2}, {0, 0, 5}, true, "blades rising or lowering"},
        {0.5f, true, {0, 0, -2}, {0, 0, 5}, true, "blades up"},
        {0.5f, true, {0, 0, -4}, {0, 0, 5}, false, "not near yet"},
        {0.5f, true, {0, 0, 0}, {0, 0, 5}, false, "already in them: walks out"},
        {0.5f, true, {3, 0, -2}, {3, 0, 5}, false, "passing beside them"},
        {0, true, {0, 0, 8}, {0, 0, 15}, true, "goo shown"},
        {0, false, {0, 0, 8}, {0, 0, 15}, false, "goo gone"},
    };
    for (const auto& c : cases) {
        h.Blade(c.blade);
        h.world.Find("Goo")->SetActive(c.goo);
        EXPECT_EQ(HazardGoals::Wait(h.world, c.at, c.toward), c.wait) << c.what;
    }
}

}  // namespace
}  // namespace app::testing
