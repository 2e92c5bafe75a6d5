#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/BundledContent.h"
#include "game/combat/Body.h"
#include "game/combat/Bullet.h"
#include "host/content/ContentHarness.h"
#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"

namespace game::testing {
namespace {

// The bundled bullets' hit sparks and critical pops remove themselves: a target under steady
// fire carries a handful at a time, and none once the firing stops.
TEST(BundledBulletEffects, DoNotPileUpUnderSteadyFire) {
    host::testing::ContentHarness h;
    for (const char* file : {"templates/bullets/ar.json", "templates/effects/hit_spark.json",
                             "templates/effects/crit_pop.json", "materials/bullet.json", "materials/crit.json"}) {
        h.folder.Write(file, BundledFile(file));
    }
    h.folder.Write("game.json", R"({"scenes": ["scenes/s.json"], "layers": {"9": "Enemy", "11": "Bullet"}})");
    h.folder.Write("scenes/s.json", R"({"objects": [{"name": "Dummy", "layer": "Enemy", "position": [0, 0, 3],
        "components": [{"type": "Body", "_hpCount": 100000}, {"type": "BoxCollider", "_isTrigger": true}]}]})");
    h.LoadNow("scenes/s.json");
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();
    std::vector<host::ContentError> errors;
    const host::Template bullet = h.Scenes().Content()->LoadTemplate("templates/bullets/ar.json", errors);
    ASSERT_TRUE(errors.empty());
    auto count = [&](const std::string& name) {
        int n = 0;
        for (const auto& o : h.world.Objects()) n += o->Name() == name;
        return n;
    };
    int most = 0;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 6 == 0) {
            Bullet* b = host::Instantiate<Bullet>(bullet, {0, 0, 0}, host::Quaternion::Identity());
            ASSERT_NE(b, nullptr);
            b->Fire(1, frame % 12 == 0);
        }
        h.world.Step();
        most = std::max(most, count("HitSpark") + count("CritPop"));
    }
    EXPECT_LT(h.Find<Body>("Dummy").CurrentHitPoints(), 100000 - 90) << "the shots landed";
    EXPECT_GT(most, 0);
    // Ten shots a second: sparks of 0.25 s and pops of 0.7 s on every other shot.
    EXPECT_LE(most, 4 + 5);
    h.world.StepSeconds(1);
    EXPECT_EQ(count("HitSpark") + count("CritPop"), 0);
}

}  // namespace
}  // namespace game::testing
