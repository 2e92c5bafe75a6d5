/*
 * Plays whole rides in a simulated world, from boarding to a win or a loss. RideScene builds the
 * level, and its Board call switches on the car's trigger set and puts the player there. From then
 * on the ride advances only as the tests step the world: the squad boards, the car launches, and
 * runners spawn behind it. It ends either at the end trigger once the runners are dead, or when a
 * runner touches the car. The tests watch the controller, the car and the won and lost lists that
 * the scene fills from the game manager's events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/BundledContent.h"
#include "game/combat/Bullet.h"
#include "game/combat/Shooter.h"
#include "game/combat/TargetAIM.h"
#include "game/enemies/ZombieFollowController.h"
#include "game/player/Follower.h"
#include "game/player/JoystickMovement.h"
#include "game/player/JoystickRotation.h"
#include "game/rides/RideEndTrigger.h"
#include "game/rides/RideScene.h"
#include "game/rides/RideTrigger.h"
#include "game/squad/SquadController.h"
#include "game/squad/SquadMember.h"
#include "host/animation/Animator.h"
#include "host/math/Mathf.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/NavMeshObstacle.h"
#include "host/physics/CharacterController.h"
#include "host/ui/Slider.h"

namespace game::testing {
namespace {

RideTrigger& Trigger(RideScene& s) { return *s.world.Find("Boarding")->GetComponent<RideTrigger>(); }

// Compares along the shorter way round the circle, so 240 and -120 count as the same yaw.
float YawOff(float yaw, float expected) { return std::abs(host::Mathf::DeltaAngle(yaw, expected)); }

TEST(RideController, TheSliderSweepsThePlayersYawOnlyOnceTheRideHasStarted) {
    RideScene s;
    host::Slider& slider = s.Slider();
    const float before = s.Yaw();
    slider.SetValue(1);
    s.world.Step();
    EXPECT_LT(YawOff(s.Yaw(), before), 1e-3f) << "ignored before the ride";

    s.Board();
    ASSERT_TRUE(s.StepUntil([&] { return s.player->GetTransform().Parent() != nullptr; }, 1));
    struct Case {
        float value;
        float yaw;
    };
    for (const Case c : {Case{0, 120}, Case{0.5f, 180}, Case{1, 240}}) {
        // The slider is first moved elsewhere silently, so SetValue is a real change in each case.
        // The expected yaw is 120 + 120 * value, so 0.5 gives 180, and it is read without stepping
        // the world because the change handler sets it directly.
        slider.SetValueWithoutNotify(c.value == 0 ? 1 : 0);
        slider.SetValue(c.value);
        EXPECT_LT(YawOff(s.Yaw(), c.yaw), 1e-3f) << "slider " << c.value << " yaw " << s.Yaw();
    }
}

TEST(RideController, TheRideTakesItsStepsInOrder) {
    RideScene s;
    Shooter& shooter = *s.player->GetComponent<Shooter>();
    s.world.Step();
    EXPECT_TRUE(s.Shown("RangeRing"));
    s.Board();
    ASSERT_TRUE(s.StepUntil([&] { return s.ride->RideStarted(); }, 1));
    EXPECT_FALSE(s.Shown("RangeRing"));
    EXPECT_FALSE(s.Shown("Controls"));
    EXPECT_TRUE(s.Shown("RideControls"));
    EXPECT_FALSE(s.player->GetComponent<JoystickMovement>()->CanMove());
    EXPECT_FALSE(s.player->GetComponent<JoystickRotation>()->CanRotate());
    EXPECT_FALSE(s.player->GetComponent<host::CharacterController>()->Enabled());
    EXPECT_FALSE(s.world.Find("Marker")) << "the boarding marker goes";

    // With no squad the boarding ends at once: seated and launched in the next frame.
    s.world.Step();
    host::Transform& seat = s.world.Find("PlayerPoint")->GetTransform();
    EXPECT_EQ(s.player->GetTransform().Parent(), &seat);
    EXPECT_TRUE(s.player->GetTransform().Position() == seat.Position());
    EXPECT_TRUE(s.car->CanMove());
    const std::vector<std::string> lines = s.LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<color=#FF0000>0 0</color>"), lines.end()) << "boarded 0 of 0";

    const Follower& camera = s.Find<Follower>("CameraRig");
    const host::NavMeshObstacle& obstacle = s.Find<host::NavMeshObstacle>("Obstacle");
    // The scene sets a launch delay of 1 s. These 54 frames stop just short of it and the next 12
    // pass it, which brackets the moment the obstacle goes and the camera changes.
    s.Seconds(0.9f);
    EXPECT_TRUE(obstacle.Enabled()) << "still parked for the launch delay";
    s.Seconds(0.2f);
    EXPECT_FALSE(obstacle.Enabled());
    EXPECT_TRUE(camera.offset == host::Vector3(0, 10, 9));
    EXPECT_TRUE(camera.followRotation);
    EXPECT_TRUE(s.player->GetComponent<TargetAIM>()) << "aiming lasts one more second";
    EXPECT_FALSE(s.Shown("AimRay"));

    // About 2.1 s after seating, the second wait of 1 s is over too. The spawn delay is 0.5 s, so
    // a single runner shows that the first one did not wait for it.
    s.Seconds(1);
    EXPECT_FALSE(s.player->GetComponent<TargetAIM>());
    EXPECT_TRUE(shooter.ShootInfinity());
    EXPECT_TRUE(s.Shown("AimRay"));
    ASSERT_EQ(s.ride->Enemies().size(), 1u) << "the first runner comes at once";
    const host::Vector3 line = s.world.Find("SpawnLine")->GetTransform().Position();
    const host::Vector3 runner = s.ride->Enemies()[0]->GetTransform().Position();
    // The scene's spawn range is 5 to either side of the line; the extra 0.001 absorbs float
    // rounding.
    EXPECT_LE(std::abs(runner.x - line.x), 5.001f);
    EXPECT_NEAR(runner.y, 0, 0.05f) << "on the ground below the raised spawn point";
    EXPECT_EQ(s.ride->Enemies()[0]->GetComponent<ZombieFollowController>()->Target(), s.player);
}

TEST(RideController, BoardingWaitsForEveryMemberCheckingAndLoggingEveryTenthOfASecond) {
    RideSetup setup;
    setup.members = 2;
    RideScene s(setup);
    // Gives the members time to be recruited, which happens on their first update, before the ride
    // looks for them.
    s.Seconds(0.2f);
    s.Board();
    ASSERT_TRUE(s.StepUntil([&] { return s.ride->RideStarted(); }, 1));
    ASSERT_TRUE(s.StepUntil([&] { return s.car->CanMove(); }, 15)) << s.ride->SquadMembers().size() << " boarded";
    EXPECT_EQ(s.ride->SquadMembers().size(), 2u);
    EXPECT_FALSE(s.world.Find("Member0")) << "hidden in the car";
    EXPECT_FALSE(s.world.Find("Member1"));
    std::vector<std::int64_t> frames;
    std::vector<std::string> counts;
    for (const auto& e : s.log->Entries()) {
        // Picks out the boarding counts by shape: a 15-character colour tag, three characters such
        // as "0 2", and an 8-character closing tag make 26. This holds only while both counts have
        // one digit.
        if (e.text.size() == 26 && e.text.ends_with(" 2</color>")) {
            frames.push_back(e.frame);
            counts.push_back(e.text.substr(15, 3));
        }
    }
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ(counts.front(), "0 2");
    EXPECT_EQ(counts.back(), "2 2");
    EXPECT_NE(std::find(counts.begin(), counts.end(), "1 2"), counts.end());
    // A tenth of a second is 6 frames at 60 per second, so an extra or a missed check changes the
    // gap.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 6) << "check " << i;
}

TEST(RideController, AMemberTouchingTheCarFirstOnlyBoards) {
    RideSetup setup;
    setup.members = 1;
    RideScene s(setup);
    s.Seconds(0.2f);
    // Board() would also move the player into the trigger, so the set is switched on by hand here
    // to let the member arrive alone.
    s.world.Find("Car")->GetTransform().Find("TriggerSet")->GetGameObject().SetActive(true);
    s.Find<SquadMember>("Member0").Move(s.world.Find("SquadPoint")->GetTransform().Position());
    ASSERT_TRUE(s.StepUntil([&] { return !s.ride->SquadMembers().empty(); }, 10));
    EXPECT_FALSE(s.world.Find("Member0"));
    s.Seconds(0.5f);
    EXPECT_FALSE(s.ride->RideStarted());
    EXPECT_TRUE(s.world.Find("Marker")) << "still waiting for the player";
    s.Board();
    ASSERT_TRUE(s.StepUntil([&] { return s.car->CanMove(); }, 0.2f)) << "the car is already full";
}

TEST(RideController, AMemberDestroyedBeforeBoardingDoesNotHoldTheRide) {
    RideSetup setup;
    setup.members = 2;
    RideScene s(setup);
    s.Seconds(0.2f);
    // The car must launch with one member aboard although the squad's own count stays at 2, so
    // that count cannot be what boarding waits for.
    s.world.Destroy(*s.world.Find("Member1"));
    s.Board();
    ASSERT_TRUE(s.StepUntil([&] { return s.car->CanMove(); }, 15));
    EXPECT_EQ(s.ride->SquadMembers().size(), 1u);
    EXPECT_EQ(s.Find<SquadController>("Squad").MemberCount(), 2) << "the squad still counts it";
}

TEST(RideController, PassingTheEndWithThreeRunnersAliveWinsInTheFixedStepAfterTheThirdDiesAndTheCarComesToRest) {
    RideSetup setup;
    setup.spawnDelay = 1;
    RideScene s(setup);
    s.Board();
    ASSERT_TRUE(s.StepUntil([&] { return s.ride->Enemies().size() == 3; }, 10));
    // The end trigger put just ahead: the riding player is in it within a frame or two.
    host::Transform& end = s.world.Find("RideEnd")->GetTransform();
    end.SetPosition(s.player->GetTransform().Position() + host::Vector3{0, 0, 1});
    ASSERT_TRUE(s.StepUntil([&] { return s.Find<RideEndTrigger>("RideEnd").Activated(); }, 0.2f));
    EXPECT_FALSE(s.ride->Spawning());
    // One full spawn delay passes, so a spawn loop still running would have added a fourth runner.
    s.Seconds(1);
    ASSERT_EQ(s.ride->Enemies().size(), 3u);
    // A copy keeps the indexes valid whatever happens to the ride's own list as runners die.
    std::vector<host::Ref<host::GameObject>> runners = s.ride->Enemies();
    for (std::size_t i = 0; i < runners.size(); ++i) {
        EXPECT_TRUE(s.won.empty()) << i << " of 3 dead";
        Body& body = *runners[i]->GetComponent<Body>();
        // Damage equal to the remaining hit points kills in one blow. The won list is checked
        // before each blow, so a win with a runner still alive would show.
        body.TakeDamage(body.CurrentHitPoints(), 0, 0);
        s.world.Step();  // the body goes at the end of this frame
    }
    // The next fixed step finds the last one gone (a fixed step of 1/50 s skips some frames).
    int frames = 0;
    // At 50 fixed steps to 60 frames, no two frames in a row lack a fixed step, so two frames
    // suffice. The limit of 3 lets a late win fail the check below instead of looping forever.
    for (; s.won.empty() && frames < 3; ++frames) s.world.Step();
    EXPECT_LE(frames, 2);
    ASSERT_EQ(s.won, std::vector<bool>{false});
    EXPECT_FALSE(s.Shown("AimRay"));
    EXPECT_TRUE(s.car->Slowing());
    ASSERT_TRUE(s.StepUntil([&] { return s.car->CurrentSpeed() == 0; }, 3)) << "speed " << s.car->CurrentSpeed();
    const float z = s.world.Find("Car")->GetTransform().Position().z;
    s.Seconds(1);
    EXPECT_EQ(s.world.Find("Car")->GetTransform().Position().z, z);
    EXPECT_EQ(s.won.size(), 1u);
}

// Every bullet in flight now.
std::set<const host::GameObject*> Bullets(const RideScene& s) {
    std::set<const host::GameObject*> out;
    for (const Bullet* b : s.world.AllOfType<Bullet>()) out.insert(&b->GetGameObject());
    return out;
}

TEST(RideController, ARunnerReachingTheCarStopsItFreezesTheRestAndKillsThePlayerInTheCutScene) {
    // At 12 against the car's 3 the runners catch up, their hit points outlast the endless fire,
    // and the short spawn delay puts several on the road, so there are others to freeze.
    RideSetup setup;
    setup.runnerSpeed = 12;
    setup.runnerHitPoints = 100000;
    setup.spawnDelay = 0.3f;
    RideScene s(setup);
    Body& player = *s.player->GetComponent<Body>();
    player.SetHitPoints(1500);  // past the blow's nominal 1000
    s.Board();
    ASSERT_TRUE(s.StepUntil([&] { return Trigger(s).LoseSceneActivated(); }, 20));
    const double start = s.world.GetTime().GameTime();
    EXPECT_TRUE(s.car->Breaking()) << "the brake comes in the same frame as the fixed speed of 1";
    // The speed still reads 1 while the car stands, so a stopped car has to be recognised by
    // Breaking() and not by its speed.
    EXPECT_EQ(s.car->CurrentSpeed(), 1);
    const float z = s.world.Find("Car")->GetTransform().Position().z;
    EXPECT_FALSE(s.ride->Spawning());
    EXPECT_FALSE(s.Shown("AimRay"));
    EXPECT_TRUE(s.Find<Follower>("CameraRig").offset == host::Vector3(-7, 7, 0));

    host::GameObject* killer = nullptr;
    int frozen = 0;
    for (const auto& runner : s.ride->Enemies()) {
        // The runner that touched the car has already lost its Body in this frame, which tells it
        // from the rest; those keep theirs but have their agents disabled.
        if (!runner->GetComponent<Body>()) killer = runner.Get();
        else frozen += !runner->GetComponent<host::NavMeshAgent>()->Enabled();
    }
    ASSERT_NE(killer, nullptr);
    EXPECT_EQ(frozen, static_cast<int>(s.ride->Enemies().size()) - 1);
    s.world.Step();
    EXPECT_FALSE(killer->GetComponent<ZombieFollowController>());
    EXPECT_FALSE(killer->GetComponent<host::NavMeshAgent>());
    const host::Animator& animation = *killer->GetComponentInChildren<host::Animator>();
    EXPECT_EQ(animation.GetInteger("animation"), 4) << "jump";

    // Bullets already in the air may land or vanish during the wait, so the check is that no new
    // one appears, not that the set stays equal.
    const std::set<const host::GameObject*> flying = Bullets(s);
    s.Seconds(0.5f);
    for (const host::GameObject* b : Bullets(s)) EXPECT_TRUE(flying.count(b)) << "a shot after firing stopped";
    EXPECT_EQ(s.world.Find("Car")->GetTransform().Position().z, z) << "stopped dead";

    // The player's object goes with its death, so the cause is read while it dies.
    std::optional<DangerType> cause;
    player.OnDied.Add([&] { cause = player.lastAttackType; });
    ASSERT_TRUE(s.StepUntil([&] { return !s.lost.empty(); }, 4));
    // The loss comes 2.3 s after the contact, give or take two frames.
    EXPECT_NEAR(s.world.GetTime().GameTime() - start, 2.3, 2.0 / 60);
    EXPECT_EQ(cause, DangerType::OnCar);
    EXPECT_TRUE(s.won.empty());
}

TEST(RideController, ASecondRunnerDuringTheCutSceneOnlySwitchesTheRingOffAgain) {
    RideSetup setup;
    setup.runnerSpeed = 12;
    setup.runnerHitPoints = 100000;
    setup.spawnDelay = 0.3f;
    RideScene s(setup);
    s.Board();
    // Spawning stops when the lose scene starts, so the second runner must already be out by then.
    ASSERT_TRUE(s.StepUntil([&] { return Trigger(s).LoseSceneActivated() && s.ride->Enemies().size() >= 2; }, 20));
    const double start = s.world.GetTime().GameTime();
    s.Seconds(0.5f);
    host::GameObject* second = nullptr;
    for (const auto& runner : s.ride->Enemies()) {
        // The first runner has lost its follow controller by now, so one that still has it is a
        // different runner.
        if (runner->GetComponent<ZombieFollowController>()) second = runner.Get();
    }
    ASSERT_NE(second, nullptr);
    host::GameObject& ring = s.player->GetTransform().Find("RangeRing")->GetGameObject();
    // The first contact already hid the ring. Showing it again makes the second contact's effect
    // visible.
    ring.SetActive(true);
    second->GetTransform().SetPosition(s.world.Find("Car")->GetTransform().Position());
    s.world.Step();
    EXPECT_FALSE(ring.ActiveSelf()) << "switched off again";
    EXPECT_TRUE(second->GetComponent<ZombieFollowController>()) << "no second lose scene";
    EXPECT_TRUE(second->GetComponent<Body>());
    ASSERT_TRUE(s.StepUntil([&] { return !s.lost.empty(); }, 4));
    // Still measured from the first contact: a restarted cut scene would end more than half a
    // second later.
    EXPECT_NEAR(s.world.GetTime().GameTime() - start, 2.3, 2.0 / 60);
    EXPECT_EQ(s.lost.size(), 1u);
}

TEST(RideController, ASpawnSpotWithoutGroundIsSkippedAndTheLoopGoesOn) {
    RideSetup setup;
    setup.floorStartZ = -5;  // the spawn line starts 16 behind the car, over nothing
    RideScene s(setup);
    s.Board();
    ASSERT_TRUE(s.StepUntil([&] { return s.Shown("AimRay"); }, 5)) << "spawning begins";
    // This covers one spawn delay with the line still short of the road. It starts at -16 and the
    // floor at -5, so the car has to drive 11 units first.
    s.Seconds(0.5f);
    EXPECT_TRUE(s.ride->Enemies().empty());
    // Three runners show that skipped spots did not end the loop.
    ASSERT_TRUE(s.StepUntil([&] { return s.ride->Enemies().size() >= 3; }, 10)) << "the line reaches the road";
    for (const auto& runner : s.ride->Enemies()) EXPECT_GE(runner->GetTransform().Position().z, -5.01f);
}

}  // namespace
}  // namespace game::testing
