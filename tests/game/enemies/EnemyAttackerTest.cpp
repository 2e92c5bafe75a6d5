/*
 * Runs the attacker's cycle by itself and through the controller, watching its events, its
 * callbacks and the player's hit points. A cycle started with 0.75 and 1.5 hits after 0.75 s,
 * idles at 1.5 s and ends at 2.25 s, when it either repeats or stops. The attacker has to be
 * enabled first, and it strikes only if it has a target. StopAttack does not cut a running cycle
 * short; it decides whether another one follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyAttacker.h"
#include "game/enemies/ZombieScene.h"

namespace game::testing {
namespace {

TEST(EnemyAttacker, ASecondAttackTargetDuringACycleStartsNothingButKeepsItRepeating) {
    ZombieScene s({ZombieParts{}}, "[0, 0, 4.5]");
    EnemyAttacker& a = s.Attacker();
    a.SetEnabled(true);
    a.SetTarget(s.player);
    int starts = 0;
    int strikes = 0;
    std::vector<bool> ends;
    a.OnStartAttack.Add([&] { ++starts; });
    a.OnEndAttack.Add([&](bool repeat) { ends.push_back(repeat); });
    // Called when a cycle begins, not when the blow lands, so this count runs ahead of the lost
    // hit points.
    const auto strike = [&] { ++strikes; };
    a.AttackTarget(0.75f, 1.5f, strike, [] {}, false);
    s.world.StepSeconds(0.5);
    a.StopAttack();
    a.AttackTarget(0.75f, 1.5f, strike, [] {}, false);  // marks the target in range again
    EXPECT_EQ(starts, 1);
    // 2.5 s in total: the first cycle hit at 0.75 s and ended at 2.25 s, and the second has begun
    // but will not hit before 3 s.
    s.world.StepSeconds(2);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(strikes, 2);  // the repeat started in the same frame
    EXPECT_EQ(s.Hp(), 90);
    a.StopAttack();
    // The second cycle still hits, leaving 80, and ends at 4.5 s without a repeat.
    s.world.StepSeconds(2.5);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.Hp(), 80);
    EXPECT_FALSE(a.Attacking());
    a.AttackTarget(0.75f, 1.5f, strike, [] {}, false);
    // Only the second start: the repeat in between did not raise OnStartAttack.
    EXPECT_EQ(starts, 2);
}

TEST(EnemyAttacker, ACycleWithoutATargetOnlyIdlesAndTheNextAttackStartsAfresh) {
    ZombieScene s({ZombieParts{}}, "[0, 0, 4.5]");
    EnemyAttacker& a = s.Attacker();
    a.SetEnabled(true);
    std::vector<std::string> calls;
    int ends = 0;
    a.OnEndAttack.Add([&](bool) { ++ends; });
    // With no target, the idle callback runs at once and no cycle is left running that could block
    // the next call.
    a.AttackTarget(0.75f, 1.5f, [&] { calls.push_back("attack"); }, [&] { calls.push_back("idle"); }, false);
    EXPECT_EQ(calls, std::vector<std::string>{"idle"});
    EXPECT_FALSE(a.Attacking());
    a.SetTarget(s.player);
    a.AttackTarget(0.75f, 1.5f, [&] { calls.push_back("attack"); }, [&] { calls.push_back("idle"); }, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"idle", "attack"}));
    s.world.StepSeconds(1);
    EXPECT_EQ(s.Hp(), 90);
    // The blow at 0.75 s has landed, but the cycle is not over, and the idle-only call raised no
    // end either.
    EXPECT_EQ(ends, 0);
}

TEST(EnemyAttacker, ATargetDestroyedMidCycleEndsTheCyclesAndTheAttackObjectDiesWithTheZombie) {
    ZombieScene s({ZombieParts{}}, "[0, 0, 4.5]");
    s.Controller().SetTarget(s.player);
    s.Controller().OnAppearedHandler();
    // Inside the wind-up, so the target disappears before the blow.
    s.world.StepSeconds(0.3);
    const host::Ref<host::GameObject> attack(&s.Attacker().CurrentAttack()->GetGameObject());
    std::vector<bool> ends;
    s.Attacker().OnEndAttack.Add([&](bool r) { ends.push_back(r); });
    s.world.Destroy(*s.player);
    s.world.StepSeconds(3);
    EXPECT_EQ(ends, std::vector<bool>{false});  // its collider left with it: out of view
    EXPECT_FALSE(s.Attacker().Attacking());
    EXPECT_EQ(s.Animations(), (std::vector<int>{2, 0}));  // no chase without a target
    // The attack object outlives the target and goes only with its zombie.
    EXPECT_TRUE(attack.Get());
    s.world.Destroy(s.Object("Zombie"));
    s.world.Step();
    EXPECT_FALSE(attack.Get());
}

}  // namespace
}  // namespace game::testing
