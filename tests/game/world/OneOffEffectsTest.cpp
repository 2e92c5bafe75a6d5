/*
 * Spawns boss bombs and zombies from the bundled templates in an otherwise empty scene, then
 * counts their effect objects by name at two moments. The first count proves the effects really
 * appeared, without which the later zero would mean nothing. The fixture copies the content first
 * and adds its own scene second, so templates load as they are bundled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/bosses/BossBomb.h"
#include "game/enemies/EnemyAppear.h"
#include "host/content/ContentHarness.h"
#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"

namespace game::testing {
namespace {

// The bundled content with a bare yard: ground, a camera and a player far off.
struct BundledYard : host::testing::ContentHarness {
    BundledYard() {
        std::filesystem::copy(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content", folder.Dir(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // The player stands about 71 units from the nearest spawn point, (9, 0, 10).
        folder.Write("scenes/yard.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraShaker"}]},
            {"name": "Ground", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [200, 0.5, 200]}]},
            {"name": "Player", "layer": "Player", "position": [60, 0, 60], "components": [{"type": "Body", "_hpCount": 100},
                {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]}]}]})");
        LoadNow("scenes/yard.json");
    }
    template <class T>
    T* Spawn(const std::string& file, host::Vector3 at) {
        std::vector<host::ContentError> errors;
        const host::Template t = Scenes().Content()->LoadTemplate(file, errors);
        // A load error is recorded without stopping, so callers assert on the returned pointer
        // before using it.
        EXPECT_TRUE(errors.empty()) << file;
        return host::Instantiate<T>(t, at, host::Quaternion::Identity());
    }
    int Count(const std::string& name) {
        int n = 0;
        // The comparison adds 0 or 1, so the sum is the number of objects with that exact name.
        for (const auto& o : world.Objects()) n += o->Name() == name;
        return n;
    }
};

// Boss bombs blowing up and zombies bursting out of the floor leave their effects for a moment
// only: a long fight would otherwise gather one per bomb and per zombie.
TEST(BundledOneOffEffects, GoAwayOnceTheyHavePlayed) {
    BundledYard y;
    ASSERT_TRUE(y.Errors().empty()) << y.Errors().front();
    for (int i = 0; i < 4; ++i) {
        BossBomb* bomb = y.Spawn<BossBomb>("templates/bosses/bomb.json", {3.0f * i, 1, 0});
        ASSERT_NE(bomb, nullptr);
        bomb->Fire(5);
        EnemyAppear* zombie = y.Spawn<EnemyAppear>("templates/zombies/fast.json", {3.0f * i, 0, 10});
        ASSERT_NE(zombie, nullptr);
        // The zombie is prepared before it is told to appear; both calls happen within the same
        // frame.
        zombie->Prepear();
        zombie->Appear();
    }
    // At 0.6 s all eight effects must still exist; the second reading comes at 2.6 s.
    y.world.StepSeconds(0.6);
    EXPECT_EQ(y.Count("BombBlast"), 4) << "the bombs blew up";
    EXPECT_EQ(y.Count("GroundBurst"), 4) << "the zombies came up";
    y.world.StepSeconds(2);
    EXPECT_EQ(y.Count("BombBlast"), 0);
    EXPECT_EQ(y.Count("GroundBurst"), 0);
}

}  // namespace
}  // namespace game::testing
