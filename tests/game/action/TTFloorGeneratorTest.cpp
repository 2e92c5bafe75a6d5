/*
 * Runs a floor generator along a straight road and checks the blocks it leaves. Floor builds a
 * throwaway world from JSON, seeds its random source, loads the scene and returns plain copies of
 * the blocks found there. The tests then judge those copies alone: spacing and size along the
 * road, sideways shift and a replacement template, and repeatability for a given seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/content/ContentHarness.h"
#include "host/render/Renderer.h"

namespace game::testing {
namespace {

struct Block {
    std::string name;
    host::Vector3 position, scale, euler;
    std::string material;
};

// A straight path 10.5 long along +z with blocks from distance 3; `more` adds generator fields.
std::vector<Block> Floor(const std::string& more, std::uint64_t seed = 1) {
    host::testing::ContentHarness h;
    // The seed has to be set before the load, because the blocks already exist when LoadNow
    // returns and their random draws are over by then.
    h.world.GetRandom().SetSeed(seed);
    h.folder.Write("materials/rubble.json", R"({"type": "Material", "_name": "Rubble"})");
    h.folder.Write("templates/rock.json", R"({"name": "Rock", "components": [{"type": "Renderer", "_mesh": "Sphere"}]})");
    h.folder.Write("scenes/floor.json", R"({"objects": [
        {"name": "Road", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [0, 0, 10.5]], "_samplesPerSegment": 1}]},
        {"name": "Floor", "components": [{"type": "TTFloorGenerator", "_pathSource": "/Road",
            "_material": "materials/rubble.json", "_scaleY": 0.2, "_start": 3)" + more + R"(}]}]})");
    h.LoadNow("scenes/floor.json");
    // A load error is reported as a failure but does not stop the helper, so a bad field shows its
    // message beside the failed block checks.
    for (const auto& e : h.Errors()) ADD_FAILURE() << e;
    std::vector<Block> blocks;
    for (const auto& o : h.world.Objects()) {
        // The road and the generator object are in the same list, so only the names of the default
        // cube and of the rock template are kept.
        if (o->Name() != "Block" && o->Name() != "Rock") continue;
        const host::Renderer* r = o->GetComponent<host::Renderer>();
        const host::Transform& t = o->GetTransform();
        blocks.push_back({o->Name(), t.Position(), t.LocalScale(), t.EulerAngles(),
                          r && r->SharedMaterial() ? r->SharedMaterial()->Name() : "<none>"});
    }
    return blocks;
}

TEST(TTFloorGenerator, TwoBlocksAtEveryWholeDistanceFromTheStartOnTheWay) {
    const std::vector<Block> blocks = Floor(R"(, "_randomX": 0, "_randomScale": 0.8)");
    // Whole distances 3 to 10 fit on a path of 10.5, which is 8 places with two blocks each.
    ASSERT_EQ(blocks.size(), 16u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        EXPECT_EQ(b.name, "Block");
        EXPECT_EQ(b.material, "Rubble");
        // Integer division pairs the blocks: 0 and 1 sit at z 3, 14 and 15 at z 10. This relies on
        // the world listing them in the order along the path.
        EXPECT_NEAR(b.position.z, 3 + static_cast<float>(i / 2), 1e-4) << i;
        EXPECT_NEAR(b.position.x, 0, 1e-4);
        EXPECT_EQ(b.scale.x, b.scale.z);
        EXPECT_GE(b.scale.x, 0.05f);
        EXPECT_LE(b.scale.x, 0.8f);
        EXPECT_FLOAT_EQ(b.scale.y, 0.2f);
        EXPECT_NEAR(b.euler.x, 0, 1e-3);
        EXPECT_NEAR(b.euler.z, 0, 1e-3);
        EXPECT_NEAR(b.euler.y, std::round(b.euler.y), 2e-3) << "a whole number of degrees";
    }
}

TEST(TTFloorGenerator, BlocksShiftSidewaysWithinTheirRangeAndATemplateReplacesTheCube) {
    const std::vector<Block> blocks = Floor(R"(, "_randomX": 1.5, "_block": "templates/rock.json")");
    ASSERT_EQ(blocks.size(), 16u);
    // The range check alone would also pass if no block moved, so at least one must be visibly off
    // the centre line.
    bool shifted = false;
    for (const Block& b : blocks) {
        EXPECT_EQ(b.name, "Rock");
        EXPECT_EQ(b.material, "Rubble");
        EXPECT_LE(std::fabs(b.position.x), 1.5f);
        shifted = shifted || std::fabs(b.position.x) > 0.01f;
    }
    EXPECT_TRUE(shifted);
}

TEST(TTFloorGenerator, OneSeedGivesOneFloor) {
    const auto same = [](const std::vector<Block>& a, const std::vector<Block>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].position != b[i].position || a[i].scale != b[i].scale || a[i].euler != b[i].euler) return false;
        }
        return true;
    };
    // Both random fields are on, giving the seeds something to differ in; the comparison is exact,
    // without a tolerance.
    const std::string fields = R"(, "_randomX": 2, "_randomScale": 1)";
    EXPECT_TRUE(same(Floor(fields, 7), Floor(fields, 7)));
    EXPECT_FALSE(same(Floor(fields, 7), Floor(fields, 8)));
}

}  // namespace
}  // namespace game::testing
