/*
 * Runs the content checker over small scenes written to a test folder and compares the errors it
 * reports with the expected JSON pointers and messages. The first test feeds a table of variations
 * through one shared runner scene, changing one thing per case so that a single error is due. The
 * other two write their own scenes, for the roll's throws and for the object the plane carries.
 * Nothing is loaded into a world or stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

// One variation of the scene that Check builds. The choice and entry texts are pasted into a JSON
// object behind existing fields, so each is either empty or starts with a comma.
struct BadCase {
    const char* what;
    const char* path;        // the path's control points
    const char* choice;      // fields appended to the action controller
    const char* entry;       // fields appended to the action entity
    bool controller;         // the scene has its action controller
    const char* expected;    // "pointer: message" start of the one error, or "" for none
};

// A stretch: "/objects/0" the path, 1 the follower's Movement, 2 the entry, 3 the camera, 4 a
// choice panel with the Slash and Jump buttons, 5 the controller.
std::vector<std::string> Check(const BadCase& c) {
    // A folder of its own for each call, so that no file of an earlier case is checked again.
    host::testing::ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/run.json"]})");
    // The default action data goes in only when the case brings none, which keeps the key from
    // appearing twice in the entry. References that don't matter to these checks point at /Path,
    // simply because that object exists. The order of the objects is part of the expected
    // pointers: a new one belongs at the end.
    std::string scene = std::string(R"({"objects": [
        {"name": "Path", "components": [{"type": "Path", "_controlPoints": )") + c.path + R"(}]},
        {"name": "Follower", "components": [{"type": "Movement", "_pathSource": "/Path", "_speed": 10}]},
        {"name": "Entry", "components": [{"type": "ActionEntity", )" +
                        (std::string(c.entry).find("_actionData") == std::string::npos ? R"("_actionData": {"actionTypes": ["Jump"]}, )" : "") +
                        R"("_playerRig": "/Path", "_pathFollower": "/Follower", "_pathSource": "/Path", "_cameraFollower": "/Camera",
            "_battleCanvas": "/Path", "_cutSceneCanvas": "/Path")" + c.entry + R"(}]},
        {"name": "Camera", "components": [{"type": "Follower"}]},
        {"name": "Panel", "children": [{"name": "Slash"}, {"name": "Jump"}]})";
    // The controller comes last, so leaving it out does not shift the index of another object.
    if (c.controller) {
        scene += std::string(R"(, {"name": "Choice", "components": [{"type": "ActionController", "global": false,
            "_timerImage": "/Path", "_actionChoose": "/Panel")") + c.choice + "}]}";
    }
    // The scene text is still open at this point: this closes the objects array and the root
    // object.
    folder.Write("scenes/run.json", scene + "]}");
    std::vector<std::string> errors;
    // An error reads "file: pointer: message". Cutting the file name and the two characters after
    // it leaves text that starts with the pointer, wherever the folder lies.
    for (const auto& e : host::CheckContent(folder.Dir())) errors.push_back(e.ToString().substr(e.file.size() + 2));
    return errors;
}

constexpr const char* kLine = "[[0, 0, 0], [0, 0, 10]]";

TEST(ActionContentCheck, NamesThePointerOfEachBadStretchValue) {
    // The panel's children are matched to moves by index. With Slash at 0 and Jump at 1, Slide
    // would need child 2, which a panel of two lacks; the pointer ends in /1 because Slide is the
    // second action type of that entry. A bad path is reported at the follower that uses it, not
    // at the path object, and only once although the entry names the same path.
    const BadCase cases[] = {
        {"a clean stretch", kLine, "", "", true, ""},
        {"a path of one point twice", "[[1, 0, 0], [1, 0, 0]]", "", "", true,
         "/objects/1/components/0/_pathSource: the path needs two distinct control points"},
        {"an empty path", "[]", "", "", true, "/objects/1/components/0/_pathSource: the path needs two distinct"},
        {"a move without its button", kLine, "", R"(, "_actionData": {"actionTypes": ["Jump", "Slide"]})", true,
         "/objects/2/components/0/_actionData/actionTypes/1: the choice panel has 2 buttons, none for Slide (child 2)"},
        {"order 4", kLine, "", R"(, "_oreder": 4)", true, "/objects/2/components/0/_oreder: 4 is out of range"},
        {"order 0", kLine, "", R"(, "_oreder": 0)", true, "/objects/2/components/0/_oreder: 0 is out of range"},
        {"no controller", kLine, "", "", false,
         "/objects/2/components/0: no ActionController in the scene to open the choice"},
        {"time scale 0", kLine, R"(, "_targetSlowMotionTime": 0)", "", true,
         "/objects/5/components/0/_targetSlowMotionTime: 0 is out of range"},
        {"time scale 2", kLine, R"(, "_targetSlowMotionTime": 2)", "", true,
         "/objects/5/components/0/_targetSlowMotionTime: 2 is out of range"},
    };
    for (const BadCase& c : cases) {
        const std::vector<std::string> errors = Check(c);
        // An empty expectation is the clean case. It has to be handled apart, since the checks
        // below demand exactly one error.
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(errors.empty()) << c.what << ": " << (errors.empty() ? "" : errors.front());
            continue;
        }
        // ASSERT rather than EXPECT, because the next line indexes the first error; a wrong count
        // therefore ends the test and the remaining cases don't run.
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "none" : errors.front());
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // expected text may stop before the message does.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << c.what << ": " << errors[0];
    }
}

// Three shoot delays mean three throws, but only two enemies are listed. The error sits on
// component 3, as RollAndKill follows Movement, Animator and CharacterAnimation on the runner.
TEST(ActionContentCheck, ARollNeedsAnEnemyForEachThrow) {
    host::testing::ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/roll.json"]})");
    folder.Write("templates/star.json", R"({"name": "Star", "components": [{"type": "Suriken", "_surikenModel": "."}]})");
    folder.Write("scenes/roll.json", R"({"objects": [
        {"name": "Path", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [0, 0, 10]]}]},
        {"name": "Runner", "components": [{"type": "Movement", "_pathSource": "/Path"}, {"type": "Animator"},
            {"type": "CharacterAnimation", "global": false, "_animator": "."},
            {"type": "RollAndKill", "_movement": ".", "_playerAnimation": ".", "_body": ".", "_surikenModel": ".",
             "_suriken": "templates/star.json", "_shootDelays": [0.2, 0.3, 0.4], "_enemies": ["/Path", "/Runner"]}]}]})");
    std::vector<std::string> errors;
    for (const auto& e : host::CheckContent(folder.Dir())) errors.push_back(e.ToString().substr(e.file.size() + 2));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "/objects/1/components/3/_shootDelays: 3 throws for 2 enemies: one enemy per throw is needed"}));
}

TEST(ActionContentCheck, ThePlaneCarriesThePathFollower) {
    // The flight's _movement is /Follower in both cases. Naming the same object as the player
    // passes; naming its child Rig gives the one error, although the rig moves along with its
    // parent.
    const struct {
        const char* player;
        std::vector<std::string> expected;
    } cases[] = {
        {"/Follower", {}},
        {"/Follower/Rig", {"/objects/1/children/0/components/3/_player: what the plane carries must be the path follower, "
                           "the object of _movement"}},
    };
    for (const auto& c : cases) {
        host::testing::ContentFolder folder;
        folder.Write("game.json", R"({"scenes": ["scenes/fly.json"]})");
        folder.Write("scenes/fly.json", std::string(R"({"objects": [
            {"name": "Path", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [0, 0, 10]]}]},
            {"name": "Follower", "components": [{"type": "Movement", "_pathSource": "/Path"}], "children": [
              {"name": "Rig", "components": [{"type": "CapsuleCollider"}, {"type": "Animator"},
                {"type": "PlayerAnimation", "_animator": "."},
                {"type": "Flying", "_movement": "/Follower", "_playerAnimation": ".", "_paroplane": "/Plane", "_player": ")") +
                                                  c.player + R"(", "_startMovePoint": "/Plane", "_endMovePoint": "/Plane",
                 "_finishMovePoint": "/Plane", "_collider": "."}]}]},
            {"name": "Plane", "children": [{"name": "Hang"}]}]})");
        std::vector<std::string> errors;
        for (const auto& e : host::CheckContent(folder.Dir())) errors.push_back(e.ToString().substr(e.file.size() + 2));
        EXPECT_EQ(errors, c.expected) << c.player;
    }
}

}  // namespace
}  // namespace game::testing
