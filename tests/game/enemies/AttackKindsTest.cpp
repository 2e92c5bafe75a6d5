/*
 * Plays single blows of the different attack kinds against a real player body in a small scene.
 * The templates describe the attack objects and what they throw or show; KindScene puts one zombie
 * with the chosen kind into a ZombieScene, and Strike() deals a blow without waiting for an attack
 * cycle. The tests then step the world and read hit points, the last attack type and the state of
 * the spawned objects. AttackRadiusEffect is also tested on its own, without a zombie.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bosses/AttackRadiusEffect.h"
#include "game/combat/Bullet.h"
#include "game/enemies/HandThrowAttack.h"
#include "game/enemies/JumpAttack.h"
#include "game/enemies/Scissors.h"
#include "game/enemies/ZombieScene.h"
#include "host/camera/CameraShaker.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/Rigidbody.h"

namespace game::testing {
namespace {

// A zombie at (0, 0, 6) whose first attack kind is `kind` (a template path of `files`).
struct KindScene : ZombieScene {
    KindScene(const Files& files, const std::string& kind, const std::string& playerAt, const std::string& hand = "")
        : ZombieScene(files, {Zombie(kind, hand)}, playerAt) {}

    // Builds the JSON fragments that ZombieScene splices into its zombie. Each begins with a comma
    // because it continues an existing object or list. `hand` lists the components of the Mouth
    // child, the attacker's default mount point; left empty it gives a bare Mouth. The function is
    // static since the base class needs its result before KindScene exists.
    static ZombieParts Zombie(const std::string& kind, const std::string& hand) {
        ZombieParts z;
        z.controller = R"(, "_defaultAttackTemplate": ")" + kind + "\"";
        z.attacker = R"(, "_defaultPoints": ["Mouth"])";
        z.children = R"(, {"name": "Mouth", "position": [0, 1.2, 0.8], "components": [)" + hand + "]}";
        return z;
    }

    // Returns the attack the attacker holds at the moment. The tests cast it to the class their
    // template names, so a cast has to match the template passed to the constructor.
    IAttack& Kind() { return *Attacker().CurrentAttack(); }
    /// One blow of the kind on the player, as a cycle deals it.
    void Strike() { Kind().Attack(playerBody, Object("Zombie").GetTransform()); }
};

// Fill and Outline start at scale 0 here, so a nonzero scale later on can only come from the
// effect being invoked.
const ZombieScene::Files kLeap{
    {"templates/disc.json", R"({"name": "Disc", "components": [{"type": "AttackRadiusEffect"}],
        "children": [{"name": "Fill", "scale": [0, 0, 0]}, {"name": "Outline", "scale": [0, 0, 0]}]})"},
    {"templates/dust.json", R"({"name": "Dust"})"},
    {"templates/leap.json", R"({"name": "Leap", "components": [{"type": "JumpAttack", "DangerType": "EnemyJumper",
        "_zoneEffectTemplate": "templates/disc.json", "_playerLayer": 256, "_damage": 20, "_attackDelay": 1.25,
        "_attackRadius": 1.5, "_effect": "templates/dust.json"}]})"}};

// The player 10 away: the zombie lands 9 along the line, 1 short of where the player stood.
TEST(JumpAttack, LandsAtNinetyPercentOfTheWayAndHurtsOnlyWhoIsWithinTheRadiusThen) {
    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "the player stays" : "the player steps away");
        KindScene s(kLeap, "templates/leap.json", "[0, 0, -4]");
        s.Strike();
        // Still in the air: 0.3 s of the 1.25 s attack delay have passed. The agent is off during
        // the leap, so navigation cannot pull the zombie off its arc.
        s.world.StepSeconds(0.3);
        host::GameObject& zombie = s.Object("Zombie");
        EXPECT_FALSE(zombie.GetComponent<host::NavMeshAgent>()->Enabled());
        host::GameObject& disc = s.Object("Disc");
        EXPECT_TRUE(disc.ActiveSelf());
        // The landing point is 6 - 0.9 * 10 = -3 on the z axis, and the disc lies 0.1 above the
        // floor there.
        EXPECT_NEAR((disc.GetTransform().Position() - host::Vector3(0, 0.1f, -3)).Magnitude(), 0, 1e-4f);
        EXPECT_NEAR(disc.GetTransform().Find("Outline")->LocalScale().x, 0.25f, 1e-5f);
        // The player is on the negative z side of the zombie, hence a half turn.
        EXPECT_NEAR(static_cast<JumpAttack&>(s.Kind()).LookAngleY(), 180, 1e-3f);
        // From the landing point at z = -3 this spot is sqrt(9 + 1) = 3.16 away, beyond the radius
        // of 1.5. A player who stays is only 1 away.
        if (!stays) s.MovePlayer({3, 0, -4});
        // 1.3 s in total, just past the attack delay, so the landing and its damage are done.
        s.world.StepSeconds(1.0);
        EXPECT_NEAR((s.At("Zombie") - host::Vector3(0, 0, -3)).Magnitude(), 0, 1e-3f);
        EXPECT_EQ(s.Hp(), stays ? 60 : 100);  // once per collider: the trigger sphere and the capsule
        // A player who stepped away took no blow, so EnemyFastMove is what the field holds when
        // nothing has struck.
        EXPECT_EQ(s.playerBody->lastAttackType, stays ? DangerType::EnemyJumper : DangerType::EnemyFastMove);
        EXPECT_FALSE(disc.ActiveSelf());
        ASSERT_NE(s.world.Find("Dust"), nullptr);
        EXPECT_FLOAT_EQ(s.Find<host::CameraShaker>("Camera").History().at(0).magnitude, 3);
        // The agent comes back some time after the landing, so the zombie can navigate again.
        s.world.StepSeconds(1.0);
        EXPECT_TRUE(zombie.GetComponent<host::NavMeshAgent>()->Enabled());
    }
}

TEST(AttackRadiusEffect, ShowsTheOutlineAtOnceAndGrowsTheDiscOverTheDurationThenHides) {
    host::testing::ContentHarness h;
    h.folder.Write("scenes/disc.json", R"({"objects": [{"name": "Disc", "active": false,
        "components": [{"type": "AttackRadiusEffect"}], "children": [{"name": "Fill"}, {"name": "Outline"}]}]})");
    h.LoadNow("scenes/disc.json");
    host::GameObject* disc = nullptr;
    // Disc is inactive from the start, so the test walks the object list for it and does not
    // depend on a lookup by name.
    for (const auto& o : h.world.Objects()) {
        if (o->Name() == "Disc") disc = o.get();
    }
    ASSERT_NE(disc, nullptr);
    disc->SetActive(true);
    host::Transform& fill = *disc->GetTransform().Find("Fill");
    host::Transform& outline = *disc->GetTransform().Find("Outline");
    // The scene gives Fill no scale of zero, unlike the leap template, so the test sets the
    // starting point of the growth itself.
    fill.SetLocalScale(host::Vector3::Zero());
    // Size 5 sets the outline to 0.5, and the last argument is the duration of 1 s. Halfway
    // through, the fill has reached half the outline's scale, 0.25.
    disc->GetComponent<AttackRadiusEffect>()->Invoke({2, 0, 3}, 5, 1);
    EXPECT_NEAR(outline.LocalScale().x, 0.5f, 1e-6f);
    EXPECT_NEAR((disc->GetTransform().Position() - host::Vector3(2, 0.05f, 3)).Magnitude(), 0, 1e-6f);
    h.world.StepSeconds(0.5);
    EXPECT_NEAR(fill.LocalScale().x, 0.25f, 0.02f);
    EXPECT_TRUE(disc->ActiveSelf());
    // 1.05 s in total, just past the duration. The fill is back at zero, so another Invoke would
    // grow from nothing again.
    h.world.StepSeconds(0.55);
    EXPECT_FALSE(disc->ActiveSelf());
    EXPECT_EQ(fill.LocalScale(), host::Vector3::Zero());
}

// The two throwers share one scissors template and differ only in power: 5 carries the pair to the
// player, 0.5 lets it drop to the floor on the way.
const ZombieScene::Files kScissors{
    {"templates/scissors.json", R"({"name": "Scissors", "layer": 11, "components": [
        {"type": "Rigidbody", "_mass": 0.5},
        {"type": "BoxCollider", "_size": [0.1, 0.1, 0.3]},
        {"type": "Scissors", "_playerLayer": 256, "_groundLayer": 64, "_damage": 7, "_trailEffect": "Trail"}],
        "children": [{"name": "Trail", "active": false}]})"},
    {"templates/thrower.json", R"({"name": "Thrower", "components": [{"type": "ScissorsAttack",
        "_scissorsTemplate": "templates/scissors.json", "_power": 5}]})"},
    {"templates/weak_thrower.json", R"({"name": "Thrower", "components": [{"type": "ScissorsAttack",
        "_scissorsTemplate": "templates/scissors.json", "_power": 0.5}]})"}};

TEST(ScissorsAttack, ScissorsStickInThePlayerTheyHitAndANewPairIsInHandHalfASecondLater) {
    KindScene s(kScissors, "templates/thrower.json", "[0, 0, 9]");
    auto& kind = static_cast<HandThrowAttack&>(s.Kind());
    // A Ref watches the object without keeping it alive: Get() turns null once the object is
    // destroyed. The test needs it because the attack lets go of the pair on the throw.
    const host::Ref<host::GameObject> pair(kind.InHand());
    ASSERT_TRUE(pair.Get());
    EXPECT_EQ(pair->GetTransform().Parent(), s.Object("Zombie").GetTransform().Find("Mouth"));
    // Kinematic while held, so gravity does not pull the pair out of the hand.
    EXPECT_TRUE(pair->GetComponent<host::Rigidbody>()->IsKinematic());
    s.Strike();
    // The hand is empty at once; the replacement follows within the next 0.6 s.
    EXPECT_EQ(kind.InHand(), nullptr);
    EXPECT_TRUE(pair->GetTransform().Find("Trail")->GetGameObject().ActiveSelf());
    s.world.StepSeconds(0.6);
    EXPECT_NE(kind.InHand(), nullptr);
    s.world.StepSeconds(1.4);
    EXPECT_EQ(s.Hp(), 93);
    EXPECT_EQ(s.playerBody->lastAttackType, DangerType::EnemyThrower);
    ASSERT_TRUE(pair.Get());
    EXPECT_EQ(pair->GetTransform().Parent(), &s.player->GetTransform());
    // The pair that stuck has lost its Scissors component, its body and its trail. Without the
    // first it cannot hurt again, and without the body physics no longer moves it, so it can
    // follow its new parent.
    EXPECT_EQ(pair->GetComponent<Scissors>(), nullptr);
    EXPECT_EQ(pair->GetComponent<host::Rigidbody>(), nullptr);
    EXPECT_EQ(pair->GetTransform().Find("Trail"), nullptr);
    // Carried along with the player.
    const host::Vector3 offset = pair->GetTransform().Position() - s.At("Player");
    // The offset was taken before the move; if it is unchanged afterwards, the pair moved exactly
    // as far as the player did.
    s.MovePlayer({4, 0, 9});
    s.world.Step();
    EXPECT_NEAR((pair->GetTransform().Position() - s.At("Player") - offset).Magnitude(), 0, 1e-4f);
}

TEST(ScissorsAttack, ScissorsThatHitTheFloorFirstLieThereHarmless) {
    KindScene s(kScissors, "templates/weak_thrower.json", "[0, 0, 12]");
    const host::Ref<host::GameObject> pair(static_cast<HandThrowAttack&>(s.Kind()).InHand());
    s.Strike();
    s.world.StepSeconds(2);
    // The pair still exists, but has no Scissors component and no parent: it neither hurts nor
    // follows anyone.
    ASSERT_TRUE(pair.Get());
    EXPECT_EQ(pair->GetComponent<Scissors>(), nullptr);
    EXPECT_EQ(pair->GetTransform().Parent(), nullptr);
    EXPECT_LT(pair->GetTransform().Position().y, 0.5f);
    EXPECT_LT(pair->GetTransform().Position().z, 10.0f);
    // The player walks over them: nothing.
    const host::Vector3 at = pair->GetTransform().Position();
    // The pair's own x and z are used, so the player stands right on it wherever it came to rest.
    s.MovePlayer({at.x, 0, at.z});
    s.world.StepSeconds(0.5);
    EXPECT_EQ(s.Hp(), 100);
}

// The thrown rock has no damage component, so these throws are judged by their path alone.
const ZombieScene::Files kLob{
    {"templates/rock.json", R"({"name": "Rock", "layer": 11, "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider", "_radius": 0.15}]})"},
    {"templates/lobber.json", R"({"name": "Lobber", "position": [0, 0, 6], "components": [{"type": "TopAttack",
        "_throwObjectTemplate": "templates/rock.json", "_mixHeight": 1, "_maxHeight": 3}]})"}};

TEST(TopAttack, LobsItsObjectOntoTheTargetWithAnApexThatGrowsWithTheDistance) {
    struct Case {
        const char* name;
        float z;
        float apex;  // above the mount point, 1.2 over the floor
    };
    // The attack object stands at z = 6: its distance to the target maps [0, 5] onto [1, 3].
    for (const Case c : {Case{"at 1", 7, 1.4f}, Case{"at 4", 10, 2.6f}, Case{"at 10", 16, 3}}) {
        SCOPED_TRACE(c.name);
        KindScene s(kLob, "templates/lobber.json", "[0, 0, " + std::to_string(c.z) + "]");
        const host::Ref<host::GameObject> rock(static_cast<HandThrowAttack&>(s.Kind()).InHand());
        s.Strike();
        s.MovePlayer({20, 0, c.z});  // out of the way: the arc alone decides where it comes down
        float top = 0;
        float landedZ = 0;
        // Three seconds of frames at most; the loop also ends if the rock is destroyed, since it
        // could not be read any more.
        for (int i = 0; i < 180 && rock.Get(); ++i) {
            s.world.Step();
            const host::Vector3 at = rock->GetTransform().Position();
            top = std::max(top, at.y);
            // Records only the first drop below 0.6. Zero doubles as "not landed yet", which works
            // because the targets lie at z = 7, 10 and 16. The height is sampled once per frame
            // and above the floor, hence the wide margin on the landing point.
            if (at.y < 0.6f && landedZ == 0 && i > 5) landedZ = at.z;
        }
        EXPECT_NEAR(top - 1.2f, c.apex, 0.15f);
        EXPECT_NEAR(landedZ, c.z, 0.6f);
    }
}

TEST(SpewAttack, PlaysTheMountPointsParticlesAndEachParticleThatHitsCostsAHitPoint) {
    const ZombieScene::Files files{{"templates/spit.json",
                                    R"({"name": "Spit", "components": [{"type": "SpewAttack", "_damage": 9}]})"}};
    // No steady emission and a single burst of 6 make the number of hits exact, and a cone angle
    // of 0 sends the particles straight ahead to the player 3 away.
    KindScene s(files, "templates/spit.json", "[0, 0, 9]",
                R"({"type": "ParticleSystem", "_playOnAwake": false, "_loop": false, "_duration": 0.05,
                    "_emissionRate": 0, "_burstCount": 6, "_coneAngle": 0, "_startSpeed": 10, "_collisionMask": 256},
                   {"type": "Spew"})");
    // A second without a blow shows that the particles wait for the attack and do not start by
    // themselves.
    s.world.StepSeconds(1);
    EXPECT_EQ(s.Hp(), 100);
    s.Strike();
    s.world.StepSeconds(1);
    // Six particles cost one point each. The attack's _damage of 9 plays no part: six hits of 9
    // would leave 46.
    EXPECT_EQ(s.Hp(), 94);
    EXPECT_EQ(s.playerBody->lastAttackType, DangerType::Spew);
}

// The two kinds differ only in _count, so the single shot shows that an angle of 30 does not turn
// a lone bullet aside.
const ZombieScene::Files kShots{
    {"templates/shot.json", R"({"name": "Shot", "layer": 12, "components": [
        {"type": "SphereCollider", "_radius": 0.05, "_isTrigger": true}, {"type": "Rigidbody", "_isKinematic": true},
        {"type": "Bullet", "_layer": 256, "_speed": 0.2}]})"},
    {"templates/fan.json", R"({"name": "Fan", "components": [{"type": "FarAttack", "_bullet": "templates/shot.json",
        "_angle": 30, "_count": 3, "_damage": 4}]})"},
    {"templates/single.json", R"({"name": "Fan", "components": [{"type": "FarAttack", "_bullet": "templates/shot.json",
        "_angle": 30, "_count": 1, "_damage": 4}]})"}};

TEST(FarAttack, FiresAnEvenFanAroundWhereTheZombieFacesWhateverTheTarget) {
    struct Case {
        const char* kind;
        std::vector<float> yaws;
    };
    for (const Case& c : {Case{"templates/fan.json", {-30, 0, 30}}, Case{"templates/single.json", {0}}}) {
        SCOPED_TRACE(c.kind);
        KindScene s(kShots, c.kind, "[5, 0, 6]");  // to the zombie's right: it plays no part
        // A quarter turn to the right carries the mount point from (0, 1.2, 0.8) to (0.8, 1.2, 0)
        // relative to the zombie, which is where the bullets must start.
        s.Object("Zombie").GetTransform().SetEulerAngles({0, 90, 0});
        s.Strike();
        std::vector<float> yaws;
        for (const auto& o : s.world.Objects()) {
            if (o->Name() != "Shot") continue;
            EXPECT_NEAR((o->GetTransform().Position() - s.At("Zombie") - host::Vector3(0.8f, 1.2f, 0)).Magnitude(), 0, 1e-4f);
            EXPECT_EQ(o->GetComponent<Bullet>()->Damage(), 4);
            EXPECT_FALSE(o->GetComponent<Bullet>()->Critical());
            // Yaw relative to the zombie's own 90 degrees: 60 becomes -30 and 120 becomes 30.
            // Results above 180 are folded to negative angles, so left and right of the middle
            // compare with opposite signs.
            float yaw = o->GetTransform().EulerAngles().y - 90;
            if (yaw > 180) yaw -= 360;
            yaws.push_back(yaw);
        }
        // An assert, because the loop below indexes both lists by the same counter. The comparison
        // also fixes the order in which the bullets are listed, from -30 up.
        ASSERT_EQ(yaws.size(), c.yaws.size());
        for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], c.yaws[i], 1e-3f);
        s.world.StepSeconds(1);
        // The side bullets leave at 30 degrees and are more than 2 off the line when they pass the
        // player, so only one hit of 4 counts.
        EXPECT_EQ(s.Hp(), 96);  // the middle bullet flies straight into the player
    }
}

}  // namespace
}  // namespace game::testing
