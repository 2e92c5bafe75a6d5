/*
 * Checks which guard the goals send the player to during a rescue. Nothing is a goal until the
 * save message has been fully visible; then the nearest guard beside a waiting captive is chosen.
 * The goals remember the message, the captives' places and who has joined from one Next to the
 * following, so the order of calls within a test matters, and Reset forgets it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SquadGoals.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/ui/Text.h"

namespace app::testing {
namespace {

// Captives at (0, 0, 20) and (10, 0, 20), a guard beside each, a stray enemy far from both, and
// the announcement label (hidden until Announce).
struct Rescue {
    host::World world;
    host::Text* words = nullptr;

    Rescue() {
        host::GameObject& label = world.CreateGameObject("Words");
        words = &label.AddComponent<host::Text>();
        words->SetText("Attention!!\nSave people and recruit them");
        words->SetAlpha(0);
        Place("CaptiveA", "SquadMember", {0, 0, 20});
        Place("CaptiveB", "SquadMember", {10, 0, 20});
        Place("GuardA", "Enemy", {0, 0, 18});
        Place("GuardB", "Enemy", {10, 0, 17});
        // The nearest enemy to the origin, under 3 units away against 18 for GuardA. It must not
        // be chosen, since no captive is near it.
        Place("Stray", "Enemy", {-2, 0, 2});
    }
    host::GameObject& Place(const std::string& name, const std::string& tag, host::Vector3 at) {
        host::GameObject& o = world.CreateGameObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(at);
        return o;
    }
    void Announce(float alpha) { words->SetAlpha(alpha); }
    // `at` is where the player stands, by default the origin. Null becomes "none", so results
    // compare as text.
    std::string Goal(SquadGoals& goals, host::Vector3 at = {}) {
        const host::GameObject* goal = goals.Next(world, at);
        return goal ? goal->Name() : "none";
    }
};

TEST(SquadGoals, OnceTheSaveMessageShowsTheNearestGuardIsTheGoalWhereverItIs) {
    Rescue r;
    SquadGoals goals;
    EXPECT_EQ(r.Goal(goals), "none");
    r.Announce(0.3f);  // still fading in: not read yet
    EXPECT_EQ(r.Goal(goals), "none");
    r.Announce(1);
    // GuardA is 18 units from the origin, GuardB about 19.7. Seen from (12, 0, 0) below it is 21.6
    // against 17.1, which turns the choice around.
    EXPECT_EQ(r.Goal(goals), "GuardA");
    r.Announce(0);  // gone from the screen, still remembered
    EXPECT_EQ(r.Goal(goals, {12, 0, 0}), "GuardB");
}

TEST(SquadGoals, ACaptiveThatWalkedOffHasJoinedAndItsGuardIsNoLongerAGoal) {
    Rescue r;
    SquadGoals goals;
    r.Announce(1);
    // Also lets the goals note where the captives stand; without this call the move of one unit
    // below would go unnoticed.
    ASSERT_EQ(r.Goal(goals), "GuardA");
    r.world.Find("CaptiveA")->GetTransform().SetPosition({0, 0, 19});
    EXPECT_EQ(r.Goal(goals), "GuardB");
    // Back on its old spot, the captive still counts as joined, so this is remembered and not
    // worked out anew from its position.
    r.world.Find("CaptiveA")->GetTransform().SetPosition({0, 0, 20});  // a joined ally passing by
    EXPECT_EQ(r.Goal(goals), "GuardB");
    r.world.Find("CaptiveB")->GetTransform().SetPosition({5, 0, 5});
    EXPECT_EQ(r.Goal(goals), "none");
    // Hidden before Reset: CaptiveA stands beside GuardA again, so a message still remembered
    // would make GuardA a goal.
    r.Announce(0);
    goals.Reset();
    EXPECT_EQ(r.Goal(goals), "none") << "a new scene waits for its own message";
}

}  // namespace
}  // namespace app::testing
