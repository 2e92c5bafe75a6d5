#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/Autopilot.h"
#include "app/CombatGoals.h"
#include "host/content/ContentHarness.h"
#include "host/core/Time.h"
#include "host/ui/Joystick.h"

namespace app::testing {
namespace {

// A player at the origin, an enemy 5 ahead and a shown target marker on it: the shooter is at it.
struct Fight : host::testing::ContentHarness {
    Fight() {
        folder.Write("scenes/fight.json", R"({"objects": [
            {"name": "Zombie", "tag": "Enemy", "position": [0, 0, 5]},
            {"name": "Marker", "tag": "TargetMarker", "position": [0, 0, 5]}]})");
        LoadNow("scenes/fight.json");
        if (!Errors().empty()) throw std::runtime_error(Errors().front());
    }
};

// Frame by frame for 10 s: "h" while holding, "w" while walking at the enemy, one letter a second.
TEST(CombatGoals, AHoldWhereNeitherSideMovesBreaksIntoAWalkAtTheEnemyAndThenHoldsAgain) {
    const struct {
        const char* what;
        bool enemyMoves;
        bool playerMoves;
        const char* seconds;
    } cases[] = {
        {"a stand-off", false, false, "hhhhhhwhhh"},
        {"a stand-off with the player stepping about", false, true, "hhhhhhwhhh"},
        {"an enemy on the move is held at", true, false, "hhhhhhhhhh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fight f;
        CombatGoals goals;
        host::GameObject* zombie = f.world.Find("Zombie");
        std::string seen;
        for (int frame = 0; frame < 600; ++frame) {
            if (c.enemyMoves) zombie->GetTransform().SetPosition({0.5f * static_cast<float>(frame % 2), 0, 5});
            bool hold = false;
            const host::Vector3 at{c.playerMoves ? 0.5f * static_cast<float>(frame / 60 % 2) : 0, 0, 0};
            host::GameObject* goal = goals.Next(f.world, at, hold);
            if (frame % 60 == 30) seen += hold ? (goal ? '?' : 'h') : (goal == zombie ? 'w' : '-');
            f.world.Step();
        }
        EXPECT_EQ(seen, c.seconds);
    }
}

// A rock that hit the player sticks in it and goes along with it: nothing to back away from. The
// same rock flying alongside the walking player is dodged.
TEST(CombatGoals, ADangerStuckInThePlayerIsNoThreat) {
    for (const bool stuck : {true, false}) {
        SCOPED_TRACE(stuck ? "stuck in the player" : "flying alongside");
        host::World world;
        host::GameObject& player = world.CreateGameObject("Player");
        player.SetTag("Player");
        host::GameObject& rock = world.CreateGameObject("Rock");
        rock.SetTag("Danger");
        if (stuck) rock.GetTransform().SetParent(&player.GetTransform());
        CombatGoals goals;
        host::Vector3 away;
        for (int frame = 0; frame < 30; ++frame) {
            const host::Vector3 at{0, 0, 0.1f * static_cast<float>(frame)};
            player.GetTransform().SetPosition(at);
            rock.GetTransform().SetPosition(at + host::Vector3(0.4f, 1.75f, -0.3f));
            away = goals.Threat(world, at);
            world.Step();
        }
        EXPECT_EQ(away.Magnitude() == 0, stuck);
    }
}

// Ammunition at the edge of sight: once walked at it stays the goal a little beyond it (a player
// on the line would otherwise turn back and forth between it and the coin beside it), but not
// much beyond, and it is not noticed there afresh.
TEST(CombatGoals, APickupWalkedAtStaysInSightALittleBeyondTheLine) {
    host::World world;
    host::GameObject& ammo = world.CreateGameObject("Ammo");
    ammo.SetTag("Ammo");
    ammo.GetTransform().SetPosition({0, 0, CombatGoals::kSight - 0.1f});
    host::GameObject& coin = world.CreateGameObject("Coin");
    coin.SetTag("Coin");
    coin.GetTransform().SetPosition({0, 0, -3});
    const host::Vector3 justBeyond{0, 0, -0.3f};
    const host::Vector3 farBeyond{0, 0, -CombatGoals::kKeepSight - 0.2f};
    bool hold = false;
    CombatGoals walking;
    EXPECT_EQ(walking.Next(world, {}, hold), &ammo);
    EXPECT_EQ(walking.Next(world, justBeyond, hold), &ammo) << "kept just beyond the line";
    EXPECT_EQ(walking.Next(world, farBeyond, hold), &coin) << "out of sight far beyond it";
    EXPECT_EQ(walking.Next(world, justBeyond, hold), &coin) << "once lost, noticed only within sight";
    CombatGoals fresh;
    EXPECT_EQ(fresh.Next(world, justBeyond, hold), &coin) << "not noticed beyond the line";
}

// A player driven by the autopilot in a world without walls, and things tagged around it.
struct Piloted {
    host::World world;
    host::GameObject& player = Tagged("Player", "Player", {});
    host::Joystick& stick = world.CreateGameObject("Joystick").AddComponent<host::Joystick>();
    Autopilot autopilot;

    host::GameObject& Tagged(const char* name, const char* tag, host::Vector3 at) {
        host::GameObject& o = world.CreateGameObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(at);
        return o;
    }
    // Runs `frames` frames, `pin` placing the player before each; `early` is checked at `when`.
    template <class Pin, class Early>
    void Run(int frames, Pin pin, int when, Early early) {
        autopilot.Attach(world);
        for (int frame = 0; frame < frames; ++frame) {
            pin(frame);
            world.Step();
            if (frame == when) early();
        }
        autopilot.Detach();
    }
};

// A pinned player jittering between two spots 0.05 apart, with a coin on either side that is
// the nearer one in turn: each is walked at for a while and then passed over.
TEST(Autopilot, TwoGoalsTakingTurnsAsTheNearestDoNotKeepThePinnedPlayerAtThem) {
    Piloted p;
    for (float x : {-2.0f, 2.05f}) p.Tagged("Coin", "Coin", {x, 0, 0});
    p.Run(
        8 * 60, [&](int frame) { p.player.GetTransform().SetPosition({0.05f * static_cast<float>(frame % 2), 0, 0}); },
        60, [&] { EXPECT_GT(p.stick.RawInput().SqrMagnitude(), 0.25f) << "at first it walks at a coin"; });
    EXPECT_EQ(p.stick.RawInput(), host::Vector2()) << "both passed over";
}

// A coin the player keeps being driven off (it steps a unit back and forth, so it never stands
// still long enough to count as stuck): walked at for a while, then passed over.
TEST(Autopilot, ACoinWalkedAtForLongWithoutBeingReachedIsPassedOver) {
    Piloted p;
    p.Tagged("Coin", "Coin", {5, 0, 0});
    const int frames = static_cast<int>((Autopilot::kPursueAtMost + 2) * 60);
    p.Run(
        frames, [&](int frame) { p.player.GetTransform().SetPosition({static_cast<float>(frame / 30 % 2), 0, 0}); },
        frames / 2, [&] { EXPECT_GT(p.stick.RawInput().SqrMagnitude(), 0.25f) << "walked at for a while"; });
    EXPECT_EQ(p.stick.RawInput(), host::Vector2()) << "passed over";
}

// An enemy far out of sight that the pinned player never gets nearer to (a shut gate between
// them): hunted for a while, then passed over, and not taken up again as the nearest one left.
TEST(Autopilot, AnEnemyHuntedOutOfSightWithoutGettingNearerIsPassedOver) {
    Piloted p;
    p.Tagged("Zombie", "Enemy", {0, 0, 60});
    p.Run(
        static_cast<int>((Autopilot::kPursueAtMost + 5) * 60), [](int) {},
        60, [&] { EXPECT_GT(p.stick.RawInput().SqrMagnitude(), 0.25f) << "at first it is hunted"; });
    EXPECT_EQ(p.stick.RawInput(), host::Vector2()) << "passed over";
}

}  // namespace
}  // namespace app::testing
