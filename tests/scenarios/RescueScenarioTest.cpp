/*
 * Checks the rescue scene in two ways. RunRescue lets the autopilot play it inside the test
 * process and looks at the world on each frame, storing the game time at which each milestone was
 * first seen; the first test then compares those times. The second test starts the same level
 * through the command line, with a data folder whose stored position points at it. Each run gets a
 * temporary folder that is wiped before use and removed afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Program.h"
#include "app/SceneRun.h"
#include "game/squad/SquadMember.h"
#include "host/animation/Animator.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/ui/Text.h"
#include "scenarios/LevelMap.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(ROTWAVE_SOURCE_DIR) / "content";

// A data folder of the test's own, removed at the end.
struct Data {
    explicit Data(const std::string& name) : path(fs::temp_directory_path() / ("rotwave_rescue_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Data() { fs::remove_all(path); }
    fs::path path;
};

// What the autopilot's run of the rescue scene showed, in game seconds (-1: never).
struct Rescue {
    double saveMessage = -1;
    double guardsGone = -1;
    double allJoined = -1;
    double finished = -1;
};

// The callbacks capture `autopilot` and `seen` by reference, so they are valid only while Run()
// executes inside this function.
Rescue RunRescue(std::uint64_t seed) {
    Data data("run");
    RunOptions options;
    options.scene = "scenes/rescue.json";
    options.contentDir = kContent.string();
    options.seconds = 240;
    options.seed = seed;
    options.dataDir = data.path.string();
    std::ostringstream out, err;
    SceneRun run(options, out, err);
    Autopilot autopilot;
    Rescue seen;
    run.onReady = [&](host::World& world) { autopilot.Attach(world); };
    run.onFrame = [&](host::World& world) {
        const double now = world.GetTime().GameTime();
        for (const host::Text* label : world.AllOfType<host::Text>()) {
            if (seen.saveMessage < 0 && label->GetText() == "Attention!!\nSave people and recruit them" && label->Alpha() > 0.5f) {
                seen.saveMessage = now;
            }
        }
        // An object already being destroyed no longer counts as a guard. A scene without guards
        // would set guardsGone on the first sampled frame, which the test catches because
        // saveMessage must be strictly earlier.
        bool guards = false;
        for (const auto& o : world.Objects()) guards = guards || (o->Name().rfind("Guard", 0) == 0 && !o->IsDestroying());
        if (!guards && seen.guardsGone < 0) seen.guardsGone = now;
        const std::vector<game::SquadMember*> members = world.AllOfType<game::SquadMember>();
        // all_of is true for an empty range, so without the emptiness check a frame with no squad
        // members would count as everybody having joined.
        const bool joined = !members.empty() && std::all_of(members.begin(), members.end(), [](auto* m) { return m->Recruted(); });
        if (joined && seen.allJoined < 0) seen.allJoined = now;
        // The finish line plays the player's win.
        const host::GameObject* player = world.FindWithTag("Player");
        const host::Transform* model = player ? player->GetTransform().Find("Model") : nullptr;
        const host::Animator* animator = model ? model->GetGameObject().GetComponent<host::Animator>() : nullptr;
        if (animator && animator->GetInteger("animation") == 15) seen.finished = now;
        return seen.finished < 0;
    };
    run.onClose = [&](host::World&) { autopilot.Detach(); };
    run.Run();
    return seen;
}

TEST(RescueScenario, TheSaveMessageShowsAndTheCaptivesJoinOnceTheirGuardsDieThenTheFinishIsReached) {
    const Rescue r = RunRescue(3);
    ASSERT_GE(r.saveMessage, 0);
    ASSERT_GE(r.guardsGone, 0);
    ASSERT_GE(r.allJoined, 0);
    EXPECT_LT(r.saveMessage, r.guardsGone);
    // Equal times are fine, since one frame can record both with the same `now`. With the guards
    // gone at 40.0 s, joining at 40.05 s passes and joining at 40.2 s fails the next check.
    EXPECT_GE(r.allJoined, r.guardsGone);
    EXPECT_LT(r.allJoined - r.guardsGone, 0.1);
    // allJoined is at least 0 here, so this also fails when the finish was never seen and
    // `finished` is still -1.
    EXPECT_GT(r.finished, r.allJoined);
}

TEST(RescueScenario, PlayWinsTheRescueLevelFromItsPlaceInTheLevelMap) {
    Data data("play");
    std::ofstream(data.path / "tutor.json") << R"({"value":1})";
    // The rescue level's position in the bundled level map.
    std::ofstream(data.path / "level.json") << "{\"value\":" << LevelPosition("scenes/rescue.json") << "}";
    std::ostringstream out, err;
    const int code = RunProgram({"play", "--content", kContent.string(), "--data-dir", data.path.string(), "--levels", "1"}, out, err);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_NE(out.str().find("Rescue"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("won 1 of 1 levels"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace app::testing
