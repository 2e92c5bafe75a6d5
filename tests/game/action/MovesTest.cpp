/*
 * Plays the runner's moves in one shared level and checks their effects at set moments. Moves
 * writes the star template, the scene and game.json, boots, starts the level and takes one step; a
 * test then starts a move by key or by call, notes the game time as `t0` and uses At to step to
 * moments counted from it. The moves act on shared objects, namely the follower's Movement, the
 * rig's capsule and the Animator's number, so the tests read results there and not from the moves.
 * The expected moments come from the delays in the JSON together with durations the moves bring
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game/action/DieChecker.h"
#include "game/action/Explosion.h"
#include "game/action/Flying.h"
#include "game/action/Hitting.h"
#include "game/action/Jumping.h"
#include "game/action/Movement.h"
#include "game/action/RollAndKill.h"
#include "game/action/Slide.h"
#include "game/action/Suriken.h"
#include "game/enemies/Enemy.h"
#include "host/animation/Animator.h"
#include "host/core/GameObject.h"
#include "host/input/Input.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/SphereCollider.h"

namespace game::testing {
namespace {

/// Level A: the follower runs at 10 along +x carrying the rig (layer 8) with every move. Ahead
/// lie a slash target at x 8 (z 2), two star targets at x 20 (z ±1, layer 9), a rock row at x 30
/// and a plane with its pick-up, let-go and exit points.
struct Moves : GameHarness {
    // `extra` follows the last object of the scene, so it has to start with a comma; left empty,
    // it adds nothing.
    explicit Moves(const std::string& extra = "") {
        // `_targetLayer` 512 is the bit of layer 9 (1 << 9), the layer of the targets built below.
        // Gravity is off, so a star keeps to the line it was aimed along.
        folder.Write("templates/star.json", R"({"name": "Star", "layer": 11, "components": [
            {"type": "SphereCollider", "_radius": 0.1}, {"type": "Rigidbody", "_mass": 0.1, "_useGravity": false},
            {"type": "Suriken", "_surikenModel": "Model", "_moveSpeed": 15, "_targetLayer": 512}],
            "children": [{"name": "Model"}]})");
        // Builds one enemy as JSON text without a comma around it, so the caller has to place the
        // commas. The capsule and the checker sit on the root while the rig sits on the child
        // `Model`, which is the part that comes off at death.
        auto target = [](const char* name, float x, float z) {
            return std::string(R"({"name": ")") + name + R"(", "layer": 9, "position": [)" + std::to_string(x) + ", 0, " +
                   std::to_string(z) + R"(], "components": [
                {"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "DieChecker", "_bodyTransform": "Model", "_rig": "Model", "_restartScene": true}],
                "children": [{"name": "Model", "components": [{"type": "Rig"}]}]})";
        };
        // The moves are wired by path: `.` is the object itself, a leading slash starts at the top
        // of the scene, and a bare path goes down from the object. Renaming or moving an object
        // here means changing the paths that lead to it.
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [
            {"template": "templates/ui.json"},
            {"name": "Camera", "components": [{"type": "CameraShaker"}]},
            {"name": "Path", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [200, 0, 0]], "_samplesPerSegment": 1}]},
            {"name": "Follower", "components": [{"type": "Movement", "_pathSource": "/Path", "_speed": 10}], "children": [
              {"name": "Rig", "layer": 8, "components": [
                {"type": "CapsuleCollider", "_radius": 0.23, "_height": 1.86, "_center": [0, 0.938, 0]},
                {"type": "Rigidbody", "_isKinematic": true},
                {"type": "Animator"},
                {"type": "CharacterAnimation", "global": false, "_animator": "."},
                {"type": "PlayerAnimation", "_animator": "."},
                {"type": "DieChecker", "_movement": "/Follower", "_bodyTransform": "Body", "_rig": "Body", "_restartScene": true},
                {"type": "Jumping", "_movement": "/Follower", "_body": "Body", "_height": 2, "_duration": 1, "_speed": 2,
                 "_playerAnimation": ".", "_dieChecker": ".", "_capsuleCollider": "."},
                {"type": "Slide", "_movement": "/Follower", "_playerAnimation": ".", "_capsuleCollider": ".",
                 "_duration": 1, "_speed": 2},
                {"type": "Hitting", "_movement": "/Follower", "_playerAnimation": ".", "_distanceToHit": 3,
                 "_takeSwordDelay": 0.1, "_attackAnimationDelay": 0.3, "_attackDelay": 0.2, "_sword": "Body/Back/Sword",
                 "_hand": "Body/Hand", "_swordPositionPoint": "Body/Back", "_enemy": "/Target"},
                {"type": "Explosion", "_movement": "/Follower", "_dinamit": "Body/Hand/Dynamite", "_dinamitTargetPoint": "/Blast",
                 "_playerAnimation": ".", "_throwDelay": 0.5, "_dinamitEnableDelay": 0.2, "_flyDuration": 0.5,
                 "_explosionDelay": 0.4, "_moveDelay": 0.3, "_stoneRow": "/Rocks"},
                {"type": "RollAndKill", "_movement": "/Follower", "_playerAnimation": ".", "_body": "Body",
                 "_targetYPosition": 1.5, "_targetTranslateYDuration": 0.3, "_targetTranslateForwardDuration": 1.2,
                 "_targetRotationDuration": 0.6, "_speedUp": 2, "_surikenModel": "Body/Hand/HandStar",
                 "_suriken": "templates/star.json", "_shootDelays": [0.2, 0.3], "_enemies": ["/Left", "/Right"]},
                {"type": "Flying", "_movement": "/Follower", "_playerAnimation": ".", "_paroplane": "/Plane",
                 "_player": "/Follower", "_startMovePoint": "/PickUp", "_startMoveDuration": 0.5,
                 "_playerStartPositionOffset": [0, -1, 0], "_startPlayerMoveDuration": 0.4, "_endMovePoint": "/LetGo",
                 "_endMoveDuration": 1, "_finishMovePoint": "/Away", "_finishMoveDuration": 1, "_collider": "."}],
               "children": [{"name": "Body", "components": [{"type": "Rig"}], "children": [
                 {"name": "Hand", "position": [0.3, 1.2, 0], "children": [
                   {"name": "Dynamite", "active": false}, {"name": "HandStar", "active": false}]},
                 {"name": "Back", "position": [0, 1.3, -0.2], "children": [{"name": "Sword"}]}]}]}]},
            )" + target("Target", 8, 2) + "," + target("Left", 20, -1) + "," + target("Right", 20, 1) + R"(,
            {"name": "Rocks", "position": [30, 0, 0]}, {"name": "Blast", "position": [29, 0, 0], "rotation": [0, 90, 0]},
            {"name": "Plane", "position": [0, 8, -20], "children": [{"name": "Hang"}]},
            {"name": "PickUp", "position": [8, 4, 0]}, {"name": "LetGo", "position": [20, 4, 0]},
            {"name": "Away", "position": [40, 10, 0]})" + extra + "]}");
        // Stars leave from inside the runner's capsule, as bullets leave their shooter.
        folder.Write("game.json", R"({"scenes": ["scenes/boot.json", "scenes/tutorial.json", "scenes/a.json", "scenes/b.json",
            "scenes/bonus.json"], "layers": {"8": "Player", "9": "Enemy", "11": "Bullet"}, "ignore": [["Bullet", "Player"]]})");
        // All three files are written by now, so the layers and the ignored pair of game.json hold
        // for the level that Start opens.
        UseContent();
        Returning(0);
        Boot();
        // An error collected during loading becomes a failure with its own text, so a mistake in
        // the JSON shows here and not only as an odd timing later on.
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        Click("Menu/Start");
        world.Step();
    }
    template <class T>
    T& Move() { return Find<T>("Rig"); }
    /// `path` below the follower ("Rig/Body"), else an object of the scene by name.
    host::Transform& T(const std::string& path) {
        host::Transform& follower = world.Find("Follower")->GetTransform();
        if (path == "Follower") return follower;
        // A path not found below the follower is taken as the name of a scene object. That object
        // has to exist, because the result of the lookup is dereferenced.
        host::Transform* below = follower.Find(path);
        return below ? *below : world.Find(path)->GetTransform();
    }
    float Speed() { return Find<Movement>("Follower").CurrentSpeed(); }
    float Capsule() { return Find<host::CapsuleCollider>("Rig").Height(); }
    int Animation() { return Find<host::Animator>("Rig").GetInteger("animation"); }
    float BodyY() { return T("Rig/Body").LocalPosition().y; }
    bool Alive(const std::string& name) { return world.Find(name) != nullptr; }
    /// Steps until `seconds` of game time have passed since `from`.
    void At(double from, double seconds) {
        while (world.GetTime().GameTime() - from < seconds - 1e-6) world.Step();
    }
    double Now() { return world.GetTime().GameTime(); }
};

// The body stays down until 0.35 s, rises 2 units until 1.15, hangs until 1.35 and is down again
// at 2.0. The capsule keeps 0.62, a third of 1.86, past the landing and is back to full height by
// 2.3. The speed goes from 10 to 12 for the flight and is 10 again at touchdown.
TEST(Moves, TheJumpRisesHoldsAndLandsOnItsTimeline) {
    Moves m;
    m.world.Get<host::Input>().PressKey(host::Key::Space);
    m.world.Step();
    // Read after the step that handled the key, so that frame is the zero of the timeline.
    const double t0 = m.Now();
    EXPECT_FLOAT_EQ(m.Capsule(), 0.62f);
    EXPECT_EQ(m.Animation(), 1);  // take-off
    m.At(t0, 0.3);
    EXPECT_FLOAT_EQ(m.BodyY(), 0);
    m.At(t0, 1.17);  // rose for 0.8 s from 0.35
    EXPECT_NEAR(m.BodyY(), 2, 1e-3f);
    EXPECT_NEAR(m.Speed(), 12, 1e-3f);
    m.At(t0, 1.33);
    EXPECT_NEAR(m.BodyY(), 2, 1e-3f);
    m.At(t0, 1.97);  // the descent began at 1.35; landing 0.65 s later
    EXPECT_NE(m.Animation(), 3);
    // The number 3 is absent at 1.97 and present at 2.03, which pins the landing to 2.0 s within
    // 0.03 s.
    m.At(t0, 2.03);
    EXPECT_EQ(m.Animation(), 3);
    EXPECT_FLOAT_EQ(m.Capsule(), 0.62f);
    EXPECT_NEAR(m.Speed(), 10, 1e-3f);
    m.At(t0, 2.3);
    EXPECT_FLOAT_EQ(m.Capsule(), 1.86f);
    EXPECT_EQ(m.Animation(), 0);
    EXPECT_NEAR(m.BodyY(), 0, 1e-3f);
}

// The death comes at 0.75 s, in the middle of the rise from 0.35 to 1.15. From then on nothing of
// the jump may run: the body keeps its height and even the capsule stays low, though the jump
// would otherwise restore it.
TEST(Moves, ADeathFreezesTheJumpWhereItStands) {
    Moves m;
    m.Move<Jumping>().Activate();
    const double t0 = m.Now();
    m.At(t0, 0.75);
    // Fetched before the death, because the body loses its parent then and can no longer be
    // reached from the follower by this path.
    host::Transform& body = m.T("Rig/Body");
    m.Move<DieChecker>().Die();  // the body is detached where it is
    const float y = body.Position().y;
    // Rules out a jump that never left the ground, since a body resting at 0 would pass the
    // comparison below as well.
    ASSERT_GT(y, 0.5f);
    m.At(t0, 1.6);  // where the descent would be under way; the level reloads at 1.75
    EXPECT_FLOAT_EQ(body.Position().y, y);
    EXPECT_FLOAT_EQ(m.Capsule(), 0.62f);
}

// The capsule follows `_duration` and is upright again just after 1 s. The speed changes
// gradually: it has reached 12 by 0.5 s and is back at 10 by 1.5 s, half a second after the slide
// has ended.
TEST(Moves, TheSlideRunsLowAndFasterForItsDuration) {
    Moves m;
    m.world.Get<host::Input>().PressKey(host::Key::LeftControl);
    m.world.Step();
    const double t0 = m.Now();
    EXPECT_FLOAT_EQ(m.Capsule(), 0.62f);
    // The centre sinks together with the height so that the feet stay where they are: 0.938 - 1.86
    // / 2 and 0.318 - 0.62 / 2 both give 0.008. Shrinking the height alone would lift the capsule
    // off the ground.
    EXPECT_FLOAT_EQ(m.Find<host::CapsuleCollider>("Rig").Center().y, 0.318f);
    EXPECT_EQ(m.Animation(), 4);
    m.At(t0, 0.5);
    EXPECT_NEAR(m.Speed(), 12, 1e-3f);
    m.At(t0, 1.05);
    EXPECT_FLOAT_EQ(m.Capsule(), 1.86f);
    m.At(t0, 1.5);
    EXPECT_NEAR(m.Speed(), 10, 1e-3f);
}

// The target stands 2 units to the side, so a straight distance of 3 leaves about 2.24 units in x.
// The runner gets there near x 5.76, about 0.58 s in, between the checks at 0.4 and 0.6.
TEST(Moves, TheSlashWaitsForItsDistanceThenCutsTheEnemyDown) {
    Moves m;
    m.Move<Hitting>().Activate();
    const double t0 = m.Now();
    m.At(t0, 0.4);  // still more than 3 units away
    EXPECT_FLOAT_EQ(m.Speed(), 10);
    m.At(t0, 0.6);
    EXPECT_LT(m.Speed(), 10);
    m.At(t0, 0.75);
    // `_takeSwordDelay` moves the sword to the hand 0.1 s after the halt, near 0.68 s, while the
    // blow comes only near 1.08 s. At 0.75 s the sword is therefore drawn and the enemy still
    // alive.
    EXPECT_EQ(m.world.Find("Sword")->GetTransform().Parent(), &m.T("Rig/Body/Hand"));
    EXPECT_FALSE(m.Find<DieChecker>("Target").Died());
    m.At(t0, 1.1);  // draw 0.3 s and slash 0.2 s after the halt
    EXPECT_TRUE(m.Find<DieChecker>("Target").Died());
    m.At(t0, 1.7);
    EXPECT_NEAR(m.Speed(), 10, 1e-3f);
    EXPECT_EQ(m.world.Find("Sword")->GetTransform().Parent(), &m.T("Rig/Body/Back"));
}

// A slash that kept waiting for the missing enemy, or broke off halfway, would leave the runner
// slowed or the sword in its hand. By 1.2 s both have to be as they were before the move.
TEST(Moves, ASlashWhoseEnemyIsGoneStillGivesBackSpeedAndSword) {
    Moves m;
    m.world.Destroy(*m.world.Find("Target"));  // struck by the runner first
    // One frame passes between the removal and the slash, so the move starts in a level that no
    // longer has its target.
    m.world.Step();
    m.Move<Hitting>().Activate();
    const double t0 = m.Now();
    m.At(t0, 1.2);
    EXPECT_NEAR(m.Speed(), 10, 1e-3f);
    EXPECT_EQ(m.world.Find("Sword")->GetTransform().Parent(), &m.T("Rig/Body/Back"));
}

// Checks 0.02 s before and after a moment pin each stage: the dynamite appears at 0.5 s, leaves
// the hand at 1.2, blows up with the rocks at 2.3, and the runner sets off again at 3.7.
TEST(Moves, TheDynamiteShowsFliesBlowsAndTheRunGoesOn) {
    Moves m;
    m.Move<Explosion>().Activate();
    const double t0 = m.Now();
    // Held as a Ref because the explosion destroys the object and the test then asks whether the
    // handle is empty. It is fetched now because the thrown dynamite has no parent, so its path
    // would not lead to it later.
    host::Ref<host::GameObject> dynamite = m.T("Rig/Body/Hand/Dynamite").GetGameObject();
    m.At(t0, 0.48);
    EXPECT_FALSE(dynamite->ActiveSelf());
    m.At(t0, 0.52);
    EXPECT_TRUE(dynamite->ActiveSelf());
    m.At(t0, 1.18);
    EXPECT_NE(dynamite->GetTransform().Parent(), nullptr);
    m.At(t0, 1.22);
    EXPECT_EQ(dynamite->GetTransform().Parent(), nullptr);  // thrown
    m.At(t0, 2.28);
    EXPECT_TRUE(m.Alive("Rocks"));
    m.At(t0, 2.32);
    EXPECT_FALSE(m.Alive("Rocks"));
    EXPECT_FALSE(dynamite);
    EXPECT_FLOAT_EQ(m.Speed(), 0);
    m.At(t0, 3.68);
    EXPECT_FLOAT_EQ(m.Speed(), 0);
    m.At(t0, 3.72);
    EXPECT_EQ(m.Animation(), 0);
    m.At(t0, 4.1);
    EXPECT_NEAR(m.Speed(), 10, 1e-3f);
    // A second throw has no dynamite left: the runner halts and runs on.
    m.Move<Explosion>().Activate();
    // The first throw needed 4.1 s to get back to full speed, so one begun at 4.1 s should be done
    // by about 8.2 s.
    m.At(t0, 8.5);
    EXPECT_NEAR(m.Speed(), 10, 1e-3f);
}

// The first star leaves at 0.35 + 0.2 = 0.55 s and the second 0.3 s later, at 0.85. Stars are
// matched to targets by the order they appear in, which is the order of `_enemies`.
TEST(Moves, RolledStarsLeaveOnTheirDelaysAimedAboveEachEnemyAndStick) {
    Moves m;
    m.Find<Movement>("Follower").Stop();  // about 20 units short of the targets
    m.Move<RollAndKill>().Roll();
    const double t0 = m.Now();
    std::vector<double> thrown;
    std::vector<const Suriken*> seen;
    const char* targets[] = {"Left", "Right"};
    // Runs frame by frame so that a star is seen in the frame it appears, while it is still close
    // to the hand it was aimed from.
    while (m.Now() - t0 < 1.2) {
        m.world.Step();
        for (const Suriken* star : m.world.FindObjectsOfType<Suriken>()) {
            // Skips a star already noted, and stops at two so that `targets` is not indexed past
            // its end.
            if (std::find(seen.begin(), seen.end(), star) != seen.end() || seen.size() >= 2) continue;
            const host::Transform& enemy = m.world.Find(targets[seen.size()])->GetTransform();
            const host::Transform& at = star->GetTransform();
            // Aimed from where it left the hand; one frame of flight lies along the same line.
            const host::Vector3 aim = (enemy.Position() + host::Vector3{0, 1, 0} - at.Position()).Normalized();
            // A dot product above 0.999 allows about 2.6 degrees between the star's forward
            // direction and the line to a point 1 unit above the enemy's origin.
            EXPECT_GT(host::Vector3::Dot(at.Forward(), aim), 0.999f) << targets[seen.size()];
            seen.push_back(star);
            thrown.push_back(m.Now() - t0);
        }
    }
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_NEAR(thrown[0], 0.55, 0.02);  // 0.2 s after the 0.35 s leap
    EXPECT_NEAR(thrown[1], 0.85, 0.02);
    m.At(t0, 2.5);
    for (const char* name : targets) {
        EXPECT_TRUE(m.Find<DieChecker>(name).Died()) << name;
        // The model fell off as a ragdoll; the star stays stuck.
        const host::Transform& enemy = m.world.Find(name)->GetTransform();
        // An enemy starts with one child, its model. It has lost that and gained a star, so the
        // count is 1 again, and only the SphereCollider tells the two cases apart.
        ASSERT_EQ(enemy.ChildCount(), 1) << name;
        EXPECT_NE(enemy.GetChild(0)->GetGameObject().GetComponent<host::SphereCollider>(), nullptr) << name;
    }
    // The stars are still there as colliders on the enemies, but none carries a Suriken any more.
    EXPECT_TRUE(m.world.FindObjectsOfType<Suriken>().empty());
    // `Target` shares the layer of the other two but is not listed in `_enemies`, so no star may
    // have gone its way.
    EXPECT_FALSE(m.Find<DieChecker>("Target").Died());
}

// The shot meant for the missing target must not be fired at all: no star is left flying, and
// `Left` holds one star, not two.
TEST(Moves, ARollSkipsATargetThatIsGone) {
    Moves m;
    m.Find<Movement>("Follower").Stop();
    m.world.Destroy(*m.world.Find("Right"));
    m.world.Step();
    m.Move<RollAndKill>().Roll();
    const double t0 = m.Now();
    m.At(t0, 2.5);
    EXPECT_TRUE(m.Find<DieChecker>("Left").Died());
    EXPECT_EQ(m.world.FindObjectsOfType<Suriken>().size(), 0u);
    EXPECT_EQ(m.world.Find("Left")->GetTransform().ChildCount(), 1);  // one star
}

TEST(Moves, TheFlyerIsUntouchableUntilAFrameAfterItIsBackOnThePath) {
    Moves m;
    host::CapsuleCollider& collider = m.Find<host::CapsuleCollider>("Rig");
    Movement& run = m.Find<Movement>("Follower");
    m.Move<Flying>().Activate();
    // Checked without a step in between, so the collider has to be switched off inside Activate,
    // before another frame can report a hit.
    EXPECT_FALSE(collider.Enabled());
    const double t0 = m.Now();
    // 0.3 s, no delay, the hand jump 0.35 s, the leap 0.4 - 0.2 s, hanging for 1 s: 1.85 s.
    m.At(t0, 1.0);
    EXPECT_FALSE(run.CanMove());
    EXPECT_GT(m.T("Follower").Position().y, 1);  // up with the plane
    m.At(t0, 1.84);
    EXPECT_FALSE(collider.Enabled());
    m.At(t0, 1.9);
    EXPECT_TRUE(collider.Enabled());
    m.At(t0, 2.5);
    EXPECT_TRUE(run.CanMove());
    EXPECT_NEAR(m.T("Follower").Position().y, 0, 1e-3f);
}

// Moves of a runner template name no path follower: they drive the one carrying the runner, and
// a runner on foot (or one without a plane to grab) makes the move without one.
TEST(Moves, AMoveWithoutItsMovementDrivesTheFollowerCarryingTheRunner) {
    // The moves of `Second` sit two levels below its runner, hence `../..` for the components, and
    // the Movement is one level above the runner. `Walker` has no Movement above it at all, and
    // the Flying here names no plane.
    Moves m(R"(, {"name": "Second", "components": [{"type": "Movement", "_pathSource": "/Path", "_speed": 4}], "children": [
          {"name": "Runner", "components": [{"type": "CapsuleCollider"}, {"type": "Animator"},
            {"type": "CharacterAnimation", "global": false, "_animator": "."}, {"type": "PlayerAnimation", "_animator": "."}],
           "children": [{"name": "Moves", "children": [
            {"name": "Slide", "components": [{"type": "Slide", "_playerAnimation": "../..", "_capsuleCollider": "../..",
              "_duration": 1, "_speed": 2}]},
            {"name": "Flying", "components": [{"type": "Flying", "_playerAnimation": "../..", "_collider": "../.."}]}]}]}]},
        {"name": "Walker", "components": [{"type": "CapsuleCollider"}, {"type": "Animator"},
            {"type": "CharacterAnimation", "global": false, "_animator": "."}, {"type": "DieChecker", "_bodyTransform": "Body", "_rig": "Body"},
            {"type": "Jumping", "_body": "Body", "_height": 2, "_duration": 1, "_playerAnimation": ".", "_dieChecker": ".",
             "_capsuleCollider": "."}], "children": [{"name": "Body", "components": [{"type": "Rig"}]}]})");
    m.world.StepSeconds(0.2);
    host::Transform& moves = *m.world.Find("Second")->GetTransform().Find("Runner/Moves");
    moves.Find("Slide")->GetGameObject().GetComponent<Slide>()->Activate();
    moves.Find("Flying")->GetGameObject().GetComponent<Flying>()->Activate();
    m.world.StepSeconds(0.3);
    // Its own follower runs at 4 and the slide adds 2. Had the slide picked the first Movement in
    // the scene, the other runner would be at 12 and this one still at 4.
    EXPECT_NEAR(m.Find<Movement>("Second").CurrentSpeed(), 6, 1e-3f);
    EXPECT_NEAR(m.Speed(), 10, 1e-3f) << "the other runner's follower is left alone";
    EXPECT_TRUE(m.Find<host::CapsuleCollider>("Runner").Enabled()) << "no plane: no flight";
    m.Find<Jumping>("Walker").Activate();
    // 1.2 s falls in the hold between 1.15 and 1.35 s, when the body hangs at its full height of
    // 2.
    m.world.StepSeconds(1.2);
    EXPECT_NEAR(m.world.Find("Walker")->GetTransform().Find("Body")->LocalPosition().y, 2, 1e-3f);
}

}  // namespace
}  // namespace game::testing
