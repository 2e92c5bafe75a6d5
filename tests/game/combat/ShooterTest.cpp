/*
 * Checks automatic firing and ammunition pickups on a player equipped by Armory. The target search
 * announces an enemy, the shooter turns the player to it and fires the selected gun over stepped
 * time, and the tests count shots through the gun's OnFire event. Counters are attached after the
 * first steps, because the selected gun is fetched only then. Endless fire and a stop request both
 * change how later announcements are treated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/Armory.h"
#include "game/combat/Gun.h"
#include "game/player/JoystickRotation.h"

namespace game::testing {
namespace {

constexpr const char* kStartA = R"(, "_startGun": "guns/a.json")";

TEST(Shooter, FiresAtTheAnnouncedTargetUntilItDiesThenStopsWithinAFrame) {
    Armory a(kStartA);
    Body& zombie = a.Target("Zombie", {0, 1, 5}, 1000);
    a.world.StepSeconds(0.1);
    Gun& gun = *a.equipment->SelectedGun();
    int shots = 0;
    gun.OnFire.Add([&](int, int) { ++shots; });
    a.world.StepSeconds(1);
    EXPECT_GE(shots, 4);
    EXPECT_EQ(a.Find<JoystickRotation>("Player").Target(), &zombie.GetGameObject());
    EXPECT_LT(zombie.CurrentHitPoints(), 1000) << "the bullets arrive";
    // The reserve is expected to be still 30, so the shots so far have come out of the magazine
    // alone.
    EXPECT_EQ(a.SlotText(0), std::to_string(gun.GunParams()->currentMagazineCount) + "/30")
        << "each shot refreshes the bar";

    zombie.TakeDamage(5000, 2, 2);
    // One frame is allowed for the firing routine to notice the death; shots are frozen from here
    // on.
    a.world.Step();
    const int atDeath = shots;
    a.world.StepSeconds(1);
    EXPECT_EQ(shots, atDeath);
    EXPECT_EQ(a.Find<JoystickRotation>("Player").Target(), nullptr) << "the facing is the joystick's again";

    a.Target("Next", {3, 0, 0}, 1000);
    a.world.StepSeconds(0.5);
    EXPECT_GT(shots, atDeath) << "a new target starts a new routine";
}

TEST(Shooter, OneAmmunitionPickupFillsEveryEquippedGunOfItsKind) {
    Armory a(kStartA, R"("magazineCount": 10, "currentMagazineCount": 10, "ammoCount": 30, "currentAmmoCount": 5)");
    a.Place("templates/pickup_b.json", {3, 0, 0});
    a.Place("templates/pickup_d.json", {6, 0, 0});
    a.MoveTo({3, 0, 0});
    a.MoveTo({6, 0, 0});
    ASSERT_EQ(a.Equipped(), (std::vector<std::string>{"a", "b", "d"}));
    host::Ref<host::GameObject> ammo(&a.Place("templates/ammo_ar.json", {-5, 0, 0}));
    a.MoveTo({-5, 0, 0});
    std::vector<int> reserves;
    for (const auto& g : a.equipment->EquipedGuns()) reserves.push_back(g->parametrs->currentAmmoCount);
    // Guns a and b take the same kind and each gain the full 12, from 5 to 17, rather than sharing
    // it; d is of another kind and keeps 5.
    EXPECT_EQ(reserves, (std::vector<int>{17, 17, 5}));
    EXPECT_EQ(ammo.Get(), nullptr);

    // A pickup that fits no equipped gun stays where it is.
    Armory b;
    // This armory has no start gun, so there is nothing for the ammunition to fit.
    host::Ref<host::GameObject> left(&b.Place("templates/ammo_ar.json", {0, 0, 0}));
    b.world.StepFrames(3);
    EXPECT_NE(left.Get(), nullptr);
}

TEST(Shooter, EndlessFireShootsEveryCooldownWithoutATargetOrRoundsAndIgnoresTargets) {
    Armory a(kStartA);
    a.world.Step();
    Gun& gun = *a.equipment->SelectedGun();
    int shots = 0;
    gun.OnFire.Add([&](int, int) { ++shots; });
    a.shooter->SetInfinityShoot();
    a.Target("Zombie", {5, 0, 0}, 1000);
    a.world.StepSeconds(1);
    EXPECT_TRUE(gun.infinityAmmo);
    EXPECT_NEAR(shots, 7, 1) << "7.5 shots a second at fire rate 5";
    // Endless fire takes no rounds, so the magazine is as full as at the start.
    EXPECT_EQ(gun.GunParams()->currentMagazineCount, 10);
    EXPECT_EQ(a.Find<JoystickRotation>("Player").Target(), nullptr) << "announcements are ignored";
}

TEST(Shooter, StopShootingHoldsFireUntilADifferentTargetIsAnnounced) {
    Armory a(kStartA);
    a.Target("Zombie", {0, 0, 5}, 1000);
    a.world.StepSeconds(0.2);
    Gun& gun = *a.equipment->SelectedGun();
    int shots = 0;
    // Attached after the opening 0.2 s, so shots fired before the stop are not counted.
    gun.OnFire.Add([&](int, int) { ++shots; });
    a.shooter->StopShooting();
    a.world.StepSeconds(1);
    EXPECT_EQ(shots, 0) << "the same target announced again restarts nothing";
    // At 3 units against 5 this enemy becomes the nearest, which changes the announced target and
    // lets fire resume.
    a.Target("Nearer", {0, 0, 3}, 1000);
    a.world.StepSeconds(0.5);
    EXPECT_GT(shots, 0);
}

}  // namespace
}  // namespace game::testing
