/*
 * Drives a Gun through firing, bursts, reloading and ammunition pickup, and checks rounds, timing
 * and bullets. Params builds the ammunition state, which the test and the gun share, so what the
 * gun spends or reloads can be read straight from the test's own pointer. Timing tests call Fire
 * on every frame and let the gun refuse the calls that come too early; OnFire and OnReloading
 * record the game time of what really happened. Shots and reloads can only begin on a frame, so
 * intervals are compared with a tolerance of one frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/Range.h"

namespace game::testing {
namespace {

// The magazine holds 10 when full; magazine and reserve are the rounds at the start, and capacity
// is the most the reserve can hold. A reserve of -1 is one that does not run out.
std::shared_ptr<Gun::GunParametrs> Params(int magazine, int reserve, int capacity = 100) {
    auto p = std::make_shared<Gun::GunParametrs>();
    p->fireRate = 5;
    p->damage = 2;
    p->magazineCount = 10;
    p->currentMagazineCount = magazine;
    p->ammoCount = capacity;
    p->currentAmmoCount = reserve;
    p->reloadTime = 1.5f;
    return p;
}

// The spread of a spawned bullet, in degrees from the muzzle's forward (+z), signed.
float Heading(const Bullet& b) {
    // x comes first in atan2, so 0 is straight along +z and positive angles turn towards +x; a
    // forward of (-0.259, 0, 0.966) gives -15.
    const host::Vector3 f = b.GetTransform().Forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

TEST(Gun, ABurstFansOutFromMinusFifteenInStepsOfSevenAndAHalfAndUsesOneRound) {
    Range r;
    auto p = Params(10, 0);
    p->burst = true;
    p->burstCount = 3;
    Gun& gun = r.SpawnGun(p);
    gun.SetGunAmmunition(r.Template("templates/bullet.json"));
    r.world.Step();
    gun.Fire(nullptr, 0);
    const std::vector<Bullet*> bullets = r.Bullets();
    ASSERT_EQ(bullets.size(), 3u);
    const float expected[] = {-15, -7.5f, 0};
    // Bullet i is expected at -15 + 7.5 * i, so three bullets end at 0 and the fan is not centred.
    // Each may stray by 2 degrees, still far less than the 7.5 between neighbours.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Heading(*bullets[i]), expected[i], 2.0f + 1e-3f) << i;
    EXPECT_EQ(p->currentMagazineCount, 9);
}

TEST(Gun, CriticalChanceIsDrawnPerBulletAsAPercentage) {
    // At 0 and 100 percent the result does not depend on the random draw, so no seed is needed.
    for (float chance : {0.0f, 100.0f}) {
        SCOPED_TRACE(chance);
        Range r;
        auto p = Params(10, 0);
        p->burst = true;
        p->burstCount = 8;
        Gun& gun = r.SpawnGun(p);
        gun.SetGunAmmunition(r.Template("templates/bullet.json"));
        r.world.Step();
        gun.Fire(nullptr, chance);
        int critical = 0;
        for (Bullet* b : r.Bullets()) {
            critical += b->Critical() ? 1 : 0;
            // Damage() stays at the gun's 2 for a critical bullet too; the doubling shows only in
            // what the target loses.
            EXPECT_EQ(b->Damage(), 2);
        }
        EXPECT_EQ(critical, chance > 0 ? 8 : 0);
    }
}

// The gun stands at the origin, its muzzle 0.5 ahead along +z.
TEST(Gun, ATargetInsideTheBarrelIsHitAndOneBehindTheBreechIsNot) {
    struct Case {
        const char* name;
        float z;
        float size;
        int hitPoints;
    };
    // A hit leaves 10 - 2 = 8. The first box spans z 0.15 to 0.35, wholly behind the muzzle at
    // 0.5, so a bullet that only tested the space ahead of the muzzle would miss it.
    const Case cases[] = {
        {"between the breech and the muzzle", 0.25f, 0.2f, 8},
        {"around the muzzle", 0.5f, 1, 8},
        {"down range", 3, 1, 8},
        {"behind the breech", -0.5f, 0.2f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Range r;
        Gun& gun = r.SpawnGun(Params(10, 0));
        gun.SetGunAmmunition(r.Template("templates/bullet.json"));
        Body& target = r.Target("Target", {0, 0, c.z});
        // Resized before the step, so the world has the new box when the shot is fired.
        target.GetComponent<host::BoxCollider>()->SetSize({c.size, c.size, c.size});
        r.world.Step();
        gun.Fire(nullptr, 0);
        r.world.StepFrames(30);
        EXPECT_EQ(target.CurrentHitPoints(), c.hitPoints);
    }
}

// Gun::Fire every frame for `seconds`; the game times of the shots.
std::vector<double> FireEveryFrame(Range& r, Gun& gun, double seconds, std::vector<std::string>* fired = nullptr) {
    std::vector<double> shots;
    gun.OnFire.Add([&, fired](int magazine, int reserve) {
        shots.push_back(r.world.GetTime().GameTime());
        if (fired) fired->push_back(std::to_string(magazine) + "/" + std::to_string(reserve));
    });
    const double end = r.world.GetTime().GameTime() + seconds;
    // The small margin keeps rounding in the summed frame times from adding one more frame at the
    // end.
    while (r.world.GetTime().GameTime() < end - 1e-9) {
        // Fires before stepping, so the first shot carries the starting time itself.
        gun.Fire(nullptr, 0);
        r.world.Step();
    }
    return shots;
}

TEST(Gun, EndlessFireUsesNoRoundsAndShootsOneAndAHalfTimesAsOften) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "normal");
        Range r;
        auto p = Params(10, 0);
        p->fireRate = 4;
        Gun& gun = r.SpawnGun(p);
        gun.infinityAmmo = endless;
        r.world.Step();
        const std::vector<double> shots = FireEveryFrame(r, gun, 1.0);
        ASSERT_GE(shots.size(), 3u);
        // A fire rate of 4 gives 1/4 s between shots; endless fire raises it to 4 * 1.5 = 6, or
        // 1/6 s.
        const double interval = endless ? 1.0 / 6.0 : 0.25;
        for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], interval, 1.0 / 60 + 1e-6);
        EXPECT_EQ(p->currentMagazineCount, endless ? 10 : 10 - static_cast<int>(shots.size()));
    }
}

TEST(Gun, AReloadMovesWhatTheReserveHoldsAndCallsBackWhenDone) {
    Range r;
    auto p = Params(3, 3);
    Gun& gun = r.SpawnGun(p);
    r.world.Step();
    int started = 0, done = 0;
    gun.OnReloading.Add([&] { ++started; });
    gun.Reloading([&] { ++done; });
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(gun.IsReloading());
    gun.Fire(nullptr, 0);
    EXPECT_EQ(p->currentMagazineCount, 3) << "no shot during a reload";
    r.world.StepSeconds(1.4);
    EXPECT_EQ(done, 0);
    // 1.4 s and then 1.6 s bracket the reload time of 1.5 s. The magazine has room for 7, but the
    // reserve holds only 3, so it ends at 3 + 3 = 6.
    r.world.StepSeconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(p->currentMagazineCount, 6);
    EXPECT_EQ(p->currentAmmoCount, 0);
    EXPECT_FALSE(gun.IsReloading());

    gun.Reloading(nullptr);  // nothing left in the reserve
    gun.Reloading(nullptr);
    EXPECT_EQ(started, 1);
}

TEST(Gun, AReloadNeedsRoundsInTheReserveAndRoomInTheMagazine) {
    struct Case {
        int magazine, reserve, capacity;
        bool starts;
        int magazineAfter, reserveAfter;
    };
    // A full magazine and an empty reserve both refuse to reload. The endless reserve fills the
    // magazine and stays at -1; in the last row 8 rounds move, leaving 30 - 8 = 22.
    for (const Case& c : {Case{10, 5, 100, false, 10, 5}, Case{0, 0, 100, false, 0, 0}, Case{4, -1, -1, true, 10, -1},
                          Case{2, 30, 100, true, 10, 22}}) {
        SCOPED_TRACE(std::to_string(c.magazine) + " " + std::to_string(c.reserve));
        Range r;
        auto p = Params(c.magazine, c.reserve, c.capacity);
        Gun& gun = r.SpawnGun(p);
        r.world.Step();
        gun.Reloading(nullptr);
        EXPECT_EQ(gun.IsReloading(), c.starts);
        r.world.StepSeconds(1.6);
        EXPECT_EQ(p->currentMagazineCount, c.magazineAfter);
        EXPECT_EQ(p->currentAmmoCount, c.reserveAfter);
    }
}

TEST(Gun, TakeAmmoFillsTheReserveUpToItsCapacityAndReloadsAnEmptyMagazine) {
    Range r;
    auto p = Params(5, 20, 30);
    Gun& gun = r.SpawnGun(p);
    r.world.Step();
    gun.TakeAmmo(50);
    // 20 + 50 is cut to the capacity of 30, and with 5 rounds still in the magazine no reload
    // starts.
    EXPECT_EQ(p->currentAmmoCount, 30);
    EXPECT_TRUE(gun.IsMaxAmmo());
    EXPECT_FALSE(gun.IsReloading());

    auto empty = Params(0, 0, 30);
    Gun& dry = r.SpawnGun(empty);
    r.world.Step();
    int started = 0;
    dry.OnReloading.Add([&] { ++started; });
    dry.Fire(nullptr, 0);
    EXPECT_EQ(started, 0) << "an empty gun with an empty reserve does nothing";
    // Picking up rounds starts the reload by itself, without another Fire, and all 4 then move
    // into the magazine.
    dry.TakeAmmo(4);
    EXPECT_EQ(started, 1);
    r.world.StepSeconds(1.6);
    EXPECT_EQ(empty->currentMagazineCount, 4);
    EXPECT_EQ(empty->currentAmmoCount, 0);
}

// Fire rate 5, magazine 10, reserve 30, reload 1.5 s, fired at every frame: ten shots 0.2 s apart,
// the tenth reporting 0/30; the next try 0.2 s later starts the reload, which 1.5 s later leaves
// 10/20 and the shooting goes on.
TEST(Gun, TheRhythmOfAMagazineAReloadAndTheNextMagazine) {
    Range r;
    auto p = Params(10, 30, 30);
    Gun& gun = r.SpawnGun(p);
    r.world.Step();
    std::vector<double> reloads;
    std::vector<std::string> refills;
    gun.OnReloading.Add([&] { reloads.push_back(r.world.GetTime().GameTime()); });
    // The listener is already attached, so a reload wrongly accepted here would show up in the
    // list.
    gun.Reloading([] {});  // a full magazine: refused
    ASSERT_TRUE(reloads.empty());
    std::vector<std::string> fired;
    const double start = r.world.GetTime().GameTime();
    const std::vector<double> shots = FireEveryFrame(r, gun, 4.0, &fired);

    // Guards the indexing below, which reads the first eleven reports and shots up to number 11.
    ASSERT_GE(shots.size(), 13u);
    constexpr double kFrame = 1.0 / 60 + 1e-6;
    EXPECT_NEAR(shots[0], start, 1e-9);
    for (int i = 1; i < 10; ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.2, kFrame) << i;
    const std::vector<std::string> first(fired.begin(), fired.begin() + 11);
    EXPECT_EQ(first, (std::vector<std::string>{"9/30", "8/30", "7/30", "6/30", "5/30", "4/30", "3/30", "2/30",
                                               "1/30", "0/30", "9/20"}));
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_NEAR(reloads[0] - shots[9], 0.2, kFrame);
    EXPECT_NEAR(shots[10] - reloads[0], 1.5, kFrame) << "the first shot of the new magazine";
    EXPECT_NEAR(shots[11] - shots[10], 0.2, kFrame);
    // Shots fall at about 0 to 1.8 s, the reload runs from 2.0 to 3.5 s, and three more shots
    // follow at 3.5, 3.7 and 3.9 s: 10 + 3 = 13.
    EXPECT_EQ(shots.size(), 13u) << "3.5 s in, 0.5 s of the second magazine";
}

}  // namespace
}  // namespace game::testing
