/*
 * Runs the generator's timed spawning around the player and counts the objects that appear.
 * TryGenerate takes a list of kinds and counts, tries once at once and then again at intervals
 * until the counts are used up; each call adds a spawner beside those already running. A try that
 * finds no free ground is repeated later and costs nothing. SpawnOnce is the direct way, which
 * places one enemy exactly where told.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/EnemyTargetDetector.h"
#include "game/waves/EnemyGenerator.h"
#include "game/waves/WaveScene.h"

namespace game::testing {
namespace {

std::vector<ZombieTypeCount> List(std::initializer_list<std::pair<ZombieType, int>> entries) {
    std::vector<ZombieTypeCount> list;
    for (auto [type, count] : entries) list.emplace_back(type, count);
    return list;
}

TEST(EnemyGenerator, AWaveSpawnerPlacesExactlyTheSumOfItsCountsAroundThePlayer) {
    WaveScene s({"Thrower:1"});
    const std::vector<ZombieTypeCount> wave = List({{ZombieType::Thrower, 3}, {ZombieType::Fast, 1}});
    s.Find<EnemyGenerator>("Generator").TryGenerate(wave);
    EXPECT_EQ(s.Count("Spawned"), 1);  // the first try comes at once
    s.world.StepSeconds(2);
    EXPECT_EQ(s.Count("Spawned"), 4);
    // The spawner counts down on a copy, so the same list can be handed over again.
    EXPECT_EQ(wave[0].count, 3);  // the wave's own list is untouched
    for (const auto& o : s.world.Objects()) {
        if (o->Name() != "Spawned") continue;
        const host::Vector3 at = o->GetTransform().Position();
        EXPECT_NEAR(at.y, 0, 1e-3);  // on the ground point
        // Enemies appear within 5 units of the player, measured level; the 0.001 is for rounding.
        EXPECT_LE(std::hypot(at.x, at.z), 5.001f);
    }
}

TEST(EnemyGenerator, AllZeroCountsSpawnNothing) {
    WaveScene s({"Thrower:1"});
    s.Find<EnemyGenerator>("Generator").TryGenerate(List({{ZombieType::Thrower, 0}, {ZombieType::Fast, 0}}));
    s.world.StepSeconds(1);
    EXPECT_EQ(s.Count("Spawned"), 0);
}

// The roof is a slab 30 units wide at y = 0.5, between the player and the ground. In the pit case
// the player is 30 units up, and the ground check reaches only 10.
TEST(EnemyGenerator, NoGroundOrARoofInTheWaySpawnsNothingAndUsesNoCount) {
    for (const char* where : {"pit", "roof"}) {
        const std::string roof = R"(, {"name": "Roof", "layer": 3, "position": [0, 0.5, 0],
            "components": [{"type": "BoxCollider", "_size": [30, 0.2, 30]}]})";
        WaveScene s({"Thrower:1"}, false, std::string(where) == "roof" ? roof : "");
        host::Transform& player = s.world.Find("Player")->GetTransform();
        if (std::string(where) == "pit") player.SetPosition({0, 30, 0});  // the ground is beyond 5 x 2 below
        s.Find<EnemyGenerator>("Generator").TryGenerate(List({{ZombieType::Fast, 2}}));
        s.world.StepSeconds(1);
        EXPECT_EQ(s.Count("Spawned"), 0) << where;
        player.SetPosition({40, 1, 40});  // open ground, the roof far away
        s.world.StepSeconds(1);
        // Both enemies still come after a second of failed tries. If those had used up the counts,
        // nothing would be left to spawn here.
        EXPECT_EQ(s.Count("Spawned"), 2) << where;
    }
}

TEST(EnemyGenerator, SpawnedSeekersSearchFiftyUnitsAndSpawnOnceIsExactAndUnchecked) {
    WaveScene s({"Thrower:1"});
    s.folder.Write("templates/zombie.json", R"({"template": "templates/guard.json", "name": "Spawned", "components": [
        {"type": "EnemyTargetDetector", "_searchRadius": 2, "_enemyController": "."}]})");
    // The template is written again after WaveScene has set itself up, so content and scene are
    // loaded anew. The generator has to be looked up after that, since loading replaces the
    // scene's objects.
    s.UseContent();
    s.LoadNow("scenes/waves.json");
    ASSERT_TRUE(s.Errors().empty()) << s.Errors().front();
    EnemyGenerator& generator = s.Find<EnemyGenerator>("Generator");
    generator.TryGenerate(List({{ZombieType::Thrower, 1}}));
    ASSERT_EQ(generator.Spawned().size(), 1u);
    ASSERT_TRUE(generator.Spawned()[0]->GetComponent<EnemyTargetDetector>());
    // The template says 2, and the generator raises it to 50 on the spawned enemy.
    EXPECT_FLOAT_EQ(generator.Spawned()[0]->GetComponent<EnemyTargetDetector>()->SearchRadius(), 50);
    generator.SpawnOnce(ZombieType::Boss_1, {2, 40, 2});  // in the air: no ground check
    EXPECT_EQ(s.world.Find("Boss")->GetTransform().Position(), host::Vector3(2, 40, 2));
}

TEST(EnemyGenerator, EveryBonusWaveAddsASpawnerSoTheThirdSpawnsThreeTimesAsOften) {
    WaveScene one({"Thrower:1"}), three({"Thrower:1"});
    // 1000 can't be used up within the second, so the numbers below compare the rate of spawning
    // and not the size of the wave.
    const std::vector<ZombieTypeCount> many = List({{ZombieType::Thrower, 1000}});
    one.Find<EnemyGenerator>("Generator").TryGenerate(many);
    for (int i = 0; i < 3; ++i) three.Find<EnemyGenerator>("Generator").TryGenerate(many);
    one.world.StepSeconds(1);
    three.world.StepSeconds(1);
    // The tolerance of 3 allows for ticks that fall on either side of the second. The lower bound
    // of 9 on the next line keeps the comparison from passing with nothing spawned at all.
    EXPECT_NEAR(three.Count("Spawned"), 3 * one.Count("Spawned"), 3);
    EXPECT_GE(one.Count("Spawned"), 9);
}

}  // namespace
}  // namespace game::testing
