#include <gtest/gtest.h>

#include <string>

#include "game/GameHarness.h"
#include "game/action/ActionController.h"
#include "game/action/ActionEntity.h"
#include "game/action/Movement.h"
#include "game/enemies/PlayerAttacker.h"
#include "game/player/Follower.h"
#include "game/squad/SquadMember.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/path/Path.h"
#include "host/ui/Button.h"

namespace game::testing {
namespace {

/// Level A with a runner stretch: the rig (layer 3, moved by hand; its own sword looks 2 units
/// around it for layer 9, where a post stands at z 25) walks into the entry at z 5, which hands
/// it to the follower of a path from (0, 0, 10) to (0, 0, 60); a second entry at z 20 has order
/// 2, a third at z 30 order 1 again, a fourth at z 40 offers the roll. The choice slows time to
/// `slow` for `seconds` real seconds; each of its buttons only closes it, but for the RollStar
/// one, which then starts the rig's roll in slow motion.
struct Stretch : GameHarness {
    explicit Stretch(float slow = 0.2f, int seconds = 3) {
        std::string buttons;
        for (const char* name : {"Slash", "Jump", "Slide", "RollStar", "Explosion", "Flying"}) {
            if (!buttons.empty()) buttons += ",";
            const std::string roll = std::string(name) == "RollStar" ? R"(, {"target": "/Rig", "operation": "Roll"})" : "";
            buttons += std::string(R"({"name": ")") + name +
                       R"(", "components": [{"type": "Button", "_bindings": [{"target": "/Choice", "operation": "DisableTimer"})" +
                       roll + "]}]}";
        }
        auto entry = [](const char* name, float z, int order, const char* types) {
            return std::string(R"({"name": ")") + name + R"(", "position": [0, 1, )" + std::to_string(z) +
                   R"(], "components": [{"type": "BoxCollider", "_size": [4, 2, 1], "_isTrigger": true},
                   {"type": "ActionEntity", "_layer": 8, "_actionData": {"actionTypes": )" + types +
                   R"(}, "_oreder": )" + std::to_string(order) +
                   R"(, "_playerRig": "/Rig", "_pathFollower": "/Follower", "_pathSource": "/Path",
                   "_cameraFollower": "/Camera", "_battleCanvas": "/Canvases/BattleCanvas", "_cutSceneCanvas": "/Canvases/CutScene"}]})";
        };
        folder.Write("templates/star.json", R"({"name": "Star", "components": [{"type": "Suriken", "_surikenModel": "."}]})");
        folder.Write("templates/rifle.json", R"({"name": "Rifle", "components": [{"type": "Gun"}]})");
        folder.Write("templates/bullet.json", R"({"name": "Bullet", "components": [{"type": "Bullet"}]})");
        folder.Write("guns/rifle.json", R"({"type": "GunItem", "name": "rifle", "gun": "templates/rifle.json",
            "bullet": "templates/bullet.json", "parametrs": {"fireRate": 1, "damage": 1}})");
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [
            {"name": "Squad", "components": [{"type": "SquadController", "global": false}]},
            {"name": "Captive", "tag": "SquadMember", "position": [5, 0, 0], "components": [
                {"type": "NavMeshAgent"}, {"type": "Animator"},
                {"type": "CharacterAnimation", "global": false, "_animator": "."},
                {"type": "TargetAIM", "_layer": 512, "_searchRadius": 1},
                {"type": "Ally", "_gunItem": "guns/rifle.json", "_characterAnimation": ".", "_targetAIM": ".",
                 "_weaponKeeper": "."},
                {"type": "SquadMember", "_ally": ".", "_agent": "."}]},
            {"template": "templates/ui.json"},
            {"name": "Camera", "position": [0, 5, -5], "components": [{"type": "Follower", "target": "/Rig"}]},
            {"name": "Path", "components": [{"type": "Path", "_controlPoints": [[0, 0, 10], [0, 0, 60]], "_samplesPerSegment": 1}]},
            {"name": "Follower", "active": false, "components": [{"type": "Movement", "_pathSource": "/Path", "_speed": 10}]},
            {"name": "Rig", "layer": 3, "components": [
                {"type": "CapsuleCollider", "_radius": 0.25, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "Rigidbody", "_isKinematic": true},
                {"type": "Animator"}, {"type": "CharacterAnimation", "global": false, "_animator": "."},
                {"type": "PlayerAttacker", "_searchRadius": 2, "_searchLayer": 512},
                {"type": "RollAndKill", "_playerAnimation": ".", "_body": ".", "_surikenModel": ".",
                 "_suriken": "templates/star.json", "_targetTranslateForwardDuration": 2, "_slowMotion": true}]},
            {"name": "Post", "layer": 9, "position": [0, 1, 25], "components": [{"type": "BoxCollider"}]},
            {"name": "Choice", "components": [{"type": "ActionController", "global": false,
                "_targetSlowMotionTime": )" + std::to_string(slow) + R"(, "_timeToAction": )" + std::to_string(seconds) + R"(,
                "_timerImage": "/Canvases/CutScene/Timer/Bar", "_actionChoose": "/Canvases/CutScene/Panel"}]},
            {"name": "Canvases", "children": [{"name": "BattleCanvas"},
                {"name": "CutScene", "active": false, "children": [
                    {"name": "Timer", "active": false, "children": [{"name": "Bar"}]},
                    {"name": "Panel", "active": false, "children": [)" + buttons + R"(]}]}]},
            )" + entry("Entry", 5, 1, R"(["Jump", "Slide"])") + "," +
                                              entry("Later", 20, 2, R"(["Slash"])") + "," +
                                              entry("Again", 30, 1, R"(["Slash"])") + "," +
                                              entry("Roll", 40, 1, R"(["RollStar"])") + "]}");
        Returning(0);
        Boot();
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        Click("Menu/Start");
    }
    host::Transform& T(const std::string& name) { return world.Find(name)->GetTransform(); }
    /// A canvas (or a path below one), shown or hidden.
    host::Transform& Ui(const std::string& path) { return *world.Find("Canvases")->GetTransform().Find(path); }
    bool Shown(const std::string& path) { return Ui("CutScene/" + path).GetGameObject().ActiveInHierarchy(); }
    std::string ShownButtons() {
        std::string shown;
        host::Transform& panel = *&Ui("CutScene/Panel");
        for (int i = 0; i < panel.ChildCount(); ++i) {
            if (panel.GetChild(i)->GetGameObject().ActiveInHierarchy()) shown += panel.GetChild(i)->GetGameObject().Name() + " ";
        }
        return shown;
    }
    void Press(const std::string& button) {
        Ui("CutScene/Panel/" + button).GetGameObject().GetComponent<host::Button>()->Click();
    }
    float Scale() { return world.GetTime().TimeScale(); }
    /// Walks the rig into the first entry and steps until the choice is open.
    void Enter() {
        T("Rig").SetPosition({0, 0, 5});
        for (int i = 0; i < 5 && !Find<ActionController>("Choice").Choosing(); ++i) world.Step();
    }
};

TEST(ActionChoice, TheFirstEntryHandsTheRigToTheFollowerWhereItStands) {
    Stretch s;
    s.T("Rig").SetPosition({1, 0, 4.8f});
    s.world.StepFrames(2);
    ASSERT_TRUE(s.Find<ActionEntity>("Entry").Activated());
    host::Transform& follower = s.T("Follower");
    EXPECT_EQ(s.T("Rig").Parent(), &follower);
    EXPECT_EQ(s.T("Rig").LocalPosition(), host::Vector3{});
    // The path now starts where the rig was, so the runner sets off from there without a jump.
    EXPECT_EQ(s.Find<host::Path>("Path").Points().front(), (host::Vector3{1, 0, 4.8f}));
    EXPECT_LT((follower.Position() - host::Vector3{1, 0, 4.8f}).Magnitude(), 0.1f);
    EXPECT_EQ(s.Find<Follower>("Camera").target.Get(), &follower);
    EXPECT_FALSE(s.Ui("BattleCanvas").GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(s.Ui("CutScene").GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(s.ShownButtons(), "Jump Slide ");
    EXPECT_TRUE(s.Shown("Timer"));
    EXPECT_FLOAT_EQ(s.Scale(), 0.2f);
    EXPECT_FALSE(s.Find<SquadMember>("Captive").CanMove());
}

TEST(ActionChoice, TheHandOverKeepsTheRoutinesOfTheRigGoing) {
    Stretch s;
    s.Enter();
    s.Press("Jump");
    s.world.StepSeconds(2.5);  // past the post
    EXPECT_EQ(s.Find<PlayerAttacker>("Rig").Target(), s.world.Find("Post"));
}

TEST(ActionChoice, TheCountdownRunsInRealTimeAndGivesBackNormalTime) {
    Stretch s;
    s.Enter();
    const host::Time& time = s.world.GetTime();
    const double game = time.GameTime();
    const double real = time.UnscaledTime();
    s.world.StepSeconds(1.5);
    EXPECT_NEAR(s.Ui("CutScene/Timer/Bar").LocalScale().x, 0.5f, 0.02f);
    while (s.Scale() != 1 && time.UnscaledTime() - real < 4) s.world.Step();
    // Three real seconds at factor 0.2 are 0.6 s of game time.
    EXPECT_NEAR(time.UnscaledTime() - real, 3, 0.02);
    EXPECT_NEAR(time.GameTime() - game, 0.6, 0.02);
    // Timed out: the panel and the emptied bar stay, and a button still closes them.
    EXPECT_EQ(s.ShownButtons(), "Jump Slide ");
    EXPECT_FLOAT_EQ(s.Ui("CutScene/Timer/Bar").LocalScale().x, 0);
    s.Press("Jump");
    EXPECT_FALSE(s.Shown("Panel"));
    EXPECT_FALSE(s.Shown("Timer"));
}

TEST(ActionChoice, APressClosesTheChoiceAndTheCountdownNeverComesBack) {
    Stretch s;
    s.Enter();
    s.world.StepSeconds(1);
    s.Press("Slide");
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Scale(), 1);
    EXPECT_FALSE(s.Shown("Panel"));
    EXPECT_FALSE(s.Shown("Timer"));
    EXPECT_FALSE(s.Find<ActionController>("Choice").Choosing());
}

// The button closes the choice first, then rolls: the roll's slow motion is the last word.
TEST(ActionChoice, TheRollsSlowMotionComesAfterTheChoiceGivesBackTime) {
    Stretch s;
    s.T("Rig").SetPosition({0, 0, 40});
    s.world.StepFrames(3);
    ASSERT_FLOAT_EQ(s.Scale(), 0.2f);
    s.world.StepSeconds(1);
    s.Press("RollStar");
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Scale(), 1);
    s.world.StepSeconds(1.8);  // the take-off (0.35 s), then 0.5 s of slowing game time down to 0.3
    EXPECT_NEAR(s.Scale(), 0.3f, 1e-4f);
    EXPECT_NEAR(s.world.GetTime().FixedDeltaTime(), 0.006f, 1e-5f);
}

TEST(ActionChoice, AnEntryOfOrderTwoIsSpentAndDoesNothing) {
    Stretch s;
    s.T("Rig").SetPosition({0, 0, 20});
    s.world.StepFrames(3);
    EXPECT_TRUE(s.Find<ActionEntity>("Later").Activated());
    EXPECT_EQ(s.T("Rig").Parent(), nullptr);
    EXPECT_FLOAT_EQ(s.Scale(), 1);
    EXPECT_FALSE(s.Ui("CutScene").GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(s.Find<SquadMember>("Captive").CanMove());
}

TEST(ActionChoice, ALaterChoiceStopsTheEarlierCountdownAndLeavesThePathAlone) {
    Stretch s;
    s.Enter();
    s.world.StepSeconds(2);
    const host::Vector3 start = s.Find<host::Path>("Path").Points().front();
    // The runner, carried on, reaches the third entry in the middle of the first countdown.
    s.T("Again").SetPosition(s.T("Follower").Position() + host::Vector3{0, 1, 0});
    s.world.StepSeconds(0.2);  // a fixed step comes every 0.1 real s at factor 0.2
    EXPECT_EQ(s.ShownButtons(), "Slash ");
    EXPECT_EQ(s.Find<host::Path>("Path").Points().front(), start);
    s.world.StepSeconds(1.3);  // where the first countdown would have ended
    EXPECT_FLOAT_EQ(s.Scale(), 0.2f);
    EXPECT_GT(s.Ui("CutScene/Timer/Bar").LocalScale().x, 0.4f);
    s.world.StepSeconds(1.8);
    EXPECT_FLOAT_EQ(s.Scale(), 1);
}

TEST(ActionChoice, ALoadedSceneStartsAtNormalTime) {
    Stretch s;
    s.Enter();
    s.world.StepSeconds(0.5);
    ASSERT_FLOAT_EQ(s.Scale(), 0.2f);
    s.Scenes().LoadScene(s.Scenes().ActiveSceneNumber());
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Scale(), 1);
    EXPECT_FLOAT_EQ(s.world.GetTime().FixedDeltaTime(), 0.02f);
    s.world.StepSeconds(4);
    EXPECT_FLOAT_EQ(s.Scale(), 1);
}

}  // namespace
}  // namespace game::testing
