/*
 * Runs squads in a simulated world and checks how orders, joining and shooting work together frame
 * by frame. A controller passes walk and stay orders to its members; a member joins once its
 * guards are gone, which changes its layer and lets its ally attack; the ally then turns reports
 * of its target search into aiming and shots. Since much of this takes effect only in a later
 * update, the tests step the world between a cause and its check, and the number of steps is part
 * of what they assert.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/core/Log.h"
#include "game/squad/AllyJoin.h"
#include "game/squad/SquadScene.h"
#include "host/services/Logger.h"

namespace game::testing {
namespace {

// Drops the height, so that destinations are compared on the ground plane only, whatever height
// the navigation gives them.
host::Vector3 Flat(host::Vector3 v) { return {v.x, 0, v.z}; }

TEST(SquadController, GathersTaggedMembersInHostOrderSkipsOthersAndCountsTheDestroyed) {
    SquadScene s({Captive("First"), Captive("Second", "[-4, 0, 0]")});
    ASSERT_EQ(s.squad->MemberCount(), 2);
    EXPECT_EQ(s.squad->Members()[0].Get(), &s.Member("First"));
    EXPECT_EQ(s.squad->Members()[1].Get(), &s.Member("Second"));
    // Content refuses a tagged object without a member; one made at run time is skipped.
    s.world.CreateGameObject("Stranger").SetTag("SquadMember");
    // This controller is added when "Stranger" already carries the tag, so its count of 2 shows
    // that only the two real members were gathered.
    SquadController& late = s.world.CreateGameObject("Late").AddComponent<SquadController>();
    s.world.Step();
    EXPECT_EQ(late.MemberCount(), 2);
    s.world.Destroy(*s.world.Find("Second"));
    s.world.Step();
    // The list isn't compacted: the entry of the destroyed member still counts, so code that walks
    // the members has to expect dead references.
    EXPECT_EQ(s.squad->MemberCount(), 2);
    s.squad->MoveTo({5, 0, 5});  // the destroyed one is skipped
    s.squad->Stay();
    EXPECT_FALSE(s.Member("First").CanMove());
}

TEST(SquadController, OrdersLogTheirNames) {
    Log::debug = true;
    Log::ClearBlackList();
    SquadScene s({Captive{}});
    auto log = std::make_shared<host::MemoryLogSink>();
    s.world.GetLog().AddSink(log);
    s.squad->MoveTo({1, 0, 1});
    s.squad->Stay();
    // The debug flag is global and outlives the test, so it is reset before the assertions: a
    // failing ASSERT returns at once and would leave it on for later tests.
    Log::debug = false;
    ASSERT_EQ(log->Entries().size(), 2u);
    EXPECT_EQ(log->Entries()[0].text, "<color=#FFEB04>> SquadController > MoveTo</color>");
    EXPECT_EQ(log->Entries()[1].text, "<color=#FFEB04>> SquadController > Stay</color>");
}

TEST(SquadMember, WithoutGuardsItJoinsOnItsFirstUpdateAndFollowsFromTheNext) {
    SquadScene s({Captive{}});  // the scene's load frame was its first update
    SquadMember& member = s.Member();
    EXPECT_TRUE(member.Recruted());
    EXPECT_EQ(member.GetGameObject().Layer(), SquadScene::kJoinedLayer);
    EXPECT_TRUE(s.AllyOf().CanAttack());
    s.world.Find("Player")->GetTransform().SetPosition({-6, 0, 3});
    s.world.Step();
    EXPECT_LT((Flat(s.Agent().Destination()) - host::Vector3(-6, 0, 3)).Magnitude(), 0.1f);
}

TEST(SquadMember, WhenTheLastGuardDiesItJoinsTheNextFrameAndFollowsOneFrameLater) {
    SquadScene s({Captive("Captive", "[4, 0, 0]", {"GuardA", "GuardB"})}, {"GuardA", "GuardB"});
    SquadMember& member = s.Member();
    s.world.Find("Player")->GetTransform().SetPosition({-6, 0, 3});
    s.Kill("GuardA");
    s.world.StepFrames(3);
    EXPECT_FALSE(member.Recruted());
    EXPECT_EQ(member.GetGameObject().Layer(), SquadScene::kCaptiveLayer);
    EXPECT_FALSE(s.AllyOf().CanAttack());
    // The player was moved before these frames, so a captive that already followed would have a
    // destination near (-6, 0, 3) instead of its own place.
    EXPECT_LT((Flat(s.Agent().Destination()) - Flat(s.At("Captive"))).Magnitude(), 0.1f) << "a captive stands";

    s.Kill("GuardB");
    s.world.Step();  // the guard goes at the end of this frame
    EXPECT_FALSE(member.Recruted());
    s.world.Step();
    EXPECT_TRUE(member.Recruted());
    EXPECT_EQ(member.GetGameObject().Layer(), SquadScene::kJoinedLayer);
    EXPECT_TRUE(s.AllyOf().CanAttack());
    // The captive stands at (4, 0, 0), about 10.4 units from the player, so a destination still
    // more than 1 unit away from the player shows that joining and following fall in separate
    // frames.
    EXPECT_GT((Flat(s.Agent().Destination()) - host::Vector3(-6, 0, 3)).Magnitude(), 1) << "no following yet";
    s.world.Step();
    EXPECT_LT((Flat(s.Agent().Destination()) - host::Vector3(-6, 0, 3)).Magnitude(), 0.1f);
}

TEST(SquadMember, AWalkOrderEndsFollowingForGoodAndACaptiveObeysItToo) {
    SquadScene s({Captive{}, Captive("Held", "[-4, 0, 0]", {"GuardA"})}, {"GuardA"});
    s.squad->MoveTo({8, 0, 8});
    s.world.Step();
    for (const char* name : {"Captive", "Held"}) {
        EXPECT_LT((Flat(s.Agent(name).Destination()) - host::Vector3(8, 0, 8)).Magnitude(), 0.1f) << name;
    }
    EXPECT_FALSE(s.Member("Held").Recruted());
    // The player goes to the corner opposite the ordered point, so that any return to following,
    // also by "Held" after it joins, would show in the destination.
    s.world.Find("Player")->GetTransform().SetPosition({-8, 0, -8});
    s.Kill("GuardA");
    s.world.StepSeconds(1);
    EXPECT_TRUE(s.Member("Held").Recruted());
    for (const char* name : {"Captive", "Held"}) {
        EXPECT_LT((Flat(s.Agent(name).Destination()) - host::Vector3(8, 0, 8)).Magnitude(), 0.1f) << name;
    }
}

TEST(SquadMember, AfterStayNothingIsDecidedAndTheAgentKeepsItsLastDestination) {
    SquadScene s({Captive{}, Captive("Held", "[-4, 0, 0]", {"GuardA"})}, {"GuardA"});
    s.world.Find("Player")->GetTransform().SetPosition({2, 0, 6});
    s.world.Step();
    s.squad->Stay();
    s.world.Find("Player")->GetTransform().SetPosition({-8, 0, -8});
    s.Kill("GuardA");
    // Three destinations compete here: the player's old place (2, 0, 6), his new one (-8, 0, -8)
    // and this late order. Only the first may remain, because it was set before Stay.
    s.squad->MoveTo({8, 0, -8});
    s.world.StepSeconds(1);
    EXPECT_FALSE(s.Member("Held").Recruted());
    EXPECT_FALSE(s.AllyOf("Held").CanAttack());
    EXPECT_LT((Flat(s.Agent().Destination()) - host::Vector3(2, 0, 6)).Magnitude(), 0.1f);
}

TEST(Ally, EquipsItsOwnCopyOfTheGunRecordInTheHand) {
    SquadScene s({Captive{}, Captive("Other", "[-4, 0, 0]")});
    Gun* gun = s.AllyOf().GetGun();
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->GetTransform().Parent(), s.world.Find("Captive")->GetTransform().Find("Hand"));
    EXPECT_EQ(gun->GunParams()->fireRate, 5);
    // Compares the parameter pointers, not their values: a shared record would let one ally's
    // shots use up the other's magazine.
    EXPECT_NE(gun->GunParams(), s.AllyOf("Other").GetGun()->GunParams()) << "each ally keeps its own rounds";
    EXPECT_EQ(s.WeaponStates(), (std::vector<std::string>{"Stand"}));
    s.AllyOf().Activate();  // a second gun model joins the first
    EXPECT_EQ(s.world.Find("Captive")->GetTransform().Find("Hand")->ChildCount(), 2);
}

TEST(Ally, FiresAtAReportedTargetThroughTheGunsOwnRateAndRounds) {
    struct Case {
        const char* rifle;
        int shots;
    };
    // In the first case the rate is the limit: 5 shots a second for 2 seconds make 10, well within
    // the magazine of 100. In the second the rounds are: the rate would allow 40 shots, but 3
    // rounds with nothing in reserve end it at 3.
    for (const Case c : {Case{R"("fireRate": 5, "magazineCount": 100, "currentMagazineCount": 100, "ammoCount": -1,
                                 "currentAmmoCount": -1)", 10},
                         Case{R"("fireRate": 20, "magazineCount": 3, "currentMagazineCount": 3, "ammoCount": 0,
                                 "currentAmmoCount": 0)", 3}}) {
        SCOPED_TRACE(c.rifle);
        SquadScene s({Captive{}}, {}, "", c.rifle);
        host::GameObject& zombie = s.Enemy("Zombie", {4, 0, 5});
        int shots = 0;
        s.AllyOf().GetGun()->OnFire.Add([&](int, int) { ++shots; });
        s.world.StepSeconds(2);
        EXPECT_EQ(s.AllyOf().Target(), &zombie);
        // One shot of tolerance allows for the delay until the search reports the zombie and for
        // where the first and last shots fall between frames.
        EXPECT_NEAR(shots, c.shots, 1);
    }
}

TEST(Ally, TheSameTargetReportedAgainOnlyReplaysTheAim) {
    SquadScene s({Captive{}});
    host::GameObject& zombie = s.Enemy("Zombie", {4, 0, 6});
    // About 10 units from the captive and so beyond the search radius of 8: the search can't
    // report it, and it becomes the target only through the direct call below.
    host::GameObject& other = s.Enemy("Other", {-4, 0, -6});
    TargetAIM& aim = s.Find<TargetAIM>("Captive");
    aim.OnTargetFinded.Raise(&zombie);
    s.world.Step();
    EXPECT_EQ(s.AllyOf().Target(), &zombie);
    s.AllyOf().LookAtTarget(&other);
    s.Find<CharacterAnimation>("Captive").PlayWeapon("Wave", 0, 0, false);
    aim.OnTargetFinded.Raise(&zombie);
    s.world.Step();
    // The target stays `other` although the zombie was reported, so a repeated report is
    // recognised by the previous report and not by the current target.
    EXPECT_EQ(s.AllyOf().Target(), &other) << "no new shooting routine";
    EXPECT_EQ(s.WeaponStates(), (std::vector<std::string>{"Stand", "Aim", "Wave", "Aim"}));
}

TEST(Ally, NoTargetPlaysTheStandAndIdlesAndKeepsTheFacing) {
    SquadScene s({Captive{}});
    // An agent that walks could turn the body, which would hide whether the ally itself keeps its
    // facing.
    s.world.Find("Player")->GetTransform().SetPosition(s.At("Captive"));  // nowhere to walk
    host::GameObject& zombie = s.Enemy("Zombie", {4, 0, 6});
    TargetAIM& aim = s.Find<TargetAIM>("Captive");
    aim.OnTargetFinded.Raise(&zombie);
    s.world.Step();
    const host::Quaternion facing = s.world.Find("Captive")->GetTransform().Rotation();
    EXPECT_GT(host::Vector3::Dot(facing * host::Vector3::Forward(), host::Vector3(0, 0, 1)), 0.99f);
    aim.OnTargetFinded.Raise(nullptr);
    s.world.Step();
    EXPECT_EQ(s.WeaponStates(), (std::vector<std::string>{"Stand", "Aim", "Stand"}));
    EXPECT_EQ(s.world.Find("Captive")->GetTransform().Find("Model")->GetGameObject().GetComponent<host::Animator>()->GetInteger("state"),
              0);
    // The zombie moves to the far side, so an ally that still tracked it would turn visibly.
    zombie.GetTransform().SetPosition({-4, 0, -6});
    s.world.StepFrames(5);
    EXPECT_EQ(s.world.Find("Captive")->GetTransform().Rotation(), facing);
}

TEST(Ally, BeforeJoiningItNeitherAimsNorFires) {
    SquadScene s({Captive("Captive", "[4, 0, 0]", {"GuardA"})}, {"GuardA"});
    // The zombie is 5 units away, within the search radius of 8, so distance isn't what keeps the
    // captive quiet.
    s.Enemy("Zombie", {4, 0, 5});
    int shots = 0;
    s.AllyOf().GetGun()->OnFire.Add([&](int, int) { ++shots; });
    s.world.StepSeconds(1);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(s.WeaponStates(), (std::vector<std::string>{"Stand"}));
}

TEST(Ally, ATargetStraightAboveOrBelowKeepsTheFacing) {
    SquadScene s({Captive{}});
    host::Transform& self = s.world.Find("Captive")->GetTransform();
    // A yaw of 90 degrees differs from the default rotation, so a facing that was reset can't pass
    // for one that was kept.
    self.SetEulerAngles({0, 90, 0});
    const host::Quaternion facing = self.Rotation();
    // With an offset of (0, 3, 0) nothing is left once the height is ignored, and a zero vector
    // gives no direction to turn to; normalising it could bring NaN into the rotation, hence the
    // finite check below.
    host::GameObject& above = s.Enemy("Above", self.Position() + host::Vector3(0, 3, 0));
    s.AllyOf().LookAtTarget(&above);
    EXPECT_EQ(self.Rotation(), facing);
    s.world.Step();
    EXPECT_TRUE(std::isfinite(self.Rotation().x) && std::isfinite(self.Rotation().w));
}

TEST(Ally, ARecruitedAllyKillsAZombieOnItsOwn) {
    SquadScene s({Captive{}}, {}, "",
                 R"("fireRate": 4, "damage": 1, "magazineCount": 6, "currentMagazineCount": 6, "ammoCount": -1,
                    "currentAmmoCount": -1, "reloadTime": 0.5)");
    // From (4, 0, 0) the zombie is about 9.2 units away and out of search range; the ally gets
    // near enough only by walking towards the player at the origin, 6.7 units from it. Eight hit
    // points at damage 1 take eight hits, more than the magazine of 6, so the kill also needs a
    // reload.
    s.Enemy("Zombie", {-3, 0, 6}, 8);
    s.world.StepSeconds(5);
    EXPECT_EQ(s.Count("Zombie"), 0);
}

TEST(AllyJoin, KeepsJoinedAlliesAndTheirGuns) {
    SquadScene s({Captive{}}, {}, R"(, {"name": "Joined", "components": [{"type": "AllyJoin"}]})");
    AllyJoin& join = s.Find<AllyJoin>("Joined");
    // Joining comes after the scene has loaded, when the ally already holds its gun, and the gun
    // list is expected to name that same gun.
    join.Join(s.AllyOf());
    ASSERT_EQ(join.AllyGuns().size(), 1u);
    EXPECT_EQ(join.AllyGuns()[0].Get(), s.AllyOf().GetGun());
    EXPECT_EQ(join.JoinedAllies()[0].Get(), &s.AllyOf());
}

}  // namespace
}  // namespace game::testing
