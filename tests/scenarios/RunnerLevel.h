#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Program.h"
#include "app/SceneRun.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "scenarios/ChoiceTimeline.h"
#include "scenarios/Files.h"
#include "scenarios/LevelMap.h"

namespace app::testing {

/// The start press, then the stick held up the level into the stretch's entry.
constexpr const char* kRunnerLead = R"({"time": 1.0, "kind": "click", "path": "/LevelUI/Menu/StartButton"},
    {"time": 1.2, "kind": "joystick", "direction": [0, 1]})";

/// How often `what` occurs in `text`.
inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

/// A returning player's data folder whose stored position is the bundled level of `scene`
/// ("scenes/rooftops.json"), with a run's files beside it; removed at the end.
class RunnerLevel {
public:
    RunnerLevel(const std::string& scene, const std::string& name)
        : _scratch(std::filesystem::path(scene).stem().string() + "_" + name) {
        std::filesystem::create_directories(_scratch / "data");
        std::ofstream(_scratch / "data/tutor.json") << R"({"value":1})";
        std::ofstream(_scratch / "data/level.json") << "{\"value\":" << LevelPosition(scene) << "}";
    }
    std::filesystem::path operator/(const std::string& rel) const { return _scratch / rel; }

    /// A run of `seconds` from the boot scene with the bundled content, this data folder, its
    /// "input.json" and a trace and analytics beside them.
    RunOptions Options(double seconds) const {
        RunOptions options;
        options.scene = "boot";
        options.contentDir = (std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content").string();
        options.dataDir = (_scratch / "data").string();
        options.inputFile = (_scratch / "input.json").string();
        options.traceFile = (_scratch / "trace.jsonl").string();
        options.analyticsFile = (_scratch / "analytics.jsonl").string();
        options.seconds = seconds;
        return options;
    }

private:
    Scratch _scratch;
};

/// How many of the seeds 1 to 20 `rotwave play --levels 1` wins the level `name` of `scene` on,
/// from its place in the map; `lost` gets the output of the others.
inline int PlayWins(const std::string& scene, const std::string& name, std::string& lost) {
    int wins = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        RunnerLevel level(scene, "play");
        std::ostringstream out, err;
        const int code = RunProgram({"play", "--data-dir", (level / "data").string(), "--levels", "1", "--seed", std::to_string(seed),
                                     "--content", (std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content").string()},
                                    out, err);
        if (code == 0 && out.str().rfind(name + ": won at ", 0) == 0) {
            ++wins;
        } else {
            lost += "seed " + std::to_string(seed) + ": " + out.str() + err.str();
        }
    }
    return wins;
}

/// Runs the level `name` of `scene` for `seconds` with the choices answered by `presses` after
/// the lead; "" when it was won on its first run, else what went wrong.
inline std::string RunPressing(const std::string& scene, const std::string& name, const std::vector<ChoicePress>& presses,
                               double seconds) {
    RunnerLevel level(scene, "press");
    const RunOptions options = level.Options(seconds);
    const std::string timeline = ChoiceTimeline(options, kRunnerLead, presses);
    if (Count(timeline, "\"click\"") != static_cast<int>(presses.size()) + 1) return "not every choice opened: " + timeline;
    std::ostringstream out, err;
    SceneRun run(options, out, err);
    run.Run();
    const std::string reports = ReadFile(level / "analytics.jsonl");
    if (reports.find(R"("report":"level_finished","level_id":")" + name + R"(","result":0)") == std::string::npos) {
        return "not won: " + reports;
    }
    // Won on the first run: the level was not loaded again before its result.
    const std::string trace = ReadFile(level / "trace.jsonl");
    const std::string untilWon = trace.substr(0, trace.find(R"("report":"level_finished")"));
    if (Count(untilWon, R"("event":"sceneLoaded","scene":")" + name + "\"") != 1) return "the runner died on the way";
    return "";
}

/// What a run of the level `name` shows when nothing is pressed after the lead.
struct IdleRun {
    int loads = 0;             // of the level
    int results = 0;           // level_finished reports
    float farthest = -1e9f;    // the runner's farthest z on the level's first run
    std::string trace;
};

/// `stored` are files of the data folder written first (name, text).
inline IdleRun RunIdle(const std::string& scene, const std::string& name, double seconds,
                       const std::vector<std::pair<std::string, std::string>>& stored = {}) {
    RunnerLevel level(scene, "idle");
    for (const auto& [file, text] : stored) std::ofstream(level / ("data/" + file)) << text;
    std::ofstream(level / "input.json") << "{\"events\": [" << kRunnerLead << "]}";
    std::ostringstream out, err;
    SceneRun run(level.Options(seconds), out, err);
    IdleRun idle;
    int loads = 0;
    run.onFrame = [&](host::World& world) {
        // On the stretch the runner rides the follower: found by its tag.
        const host::GameObject* player = world.FindWithTag("Player");
        // Boot, then the level's first run.
        if (player && loads <= 2) idle.farthest = std::max(idle.farthest, player->GetTransform().Position().z);
        return true;
    };
    run.onReady = [&](host::World& world) { world.Get<host::SceneManager>().sceneLoaded.Add([&](int) { ++loads; }); };
    run.Run();
    idle.trace = ReadFile(level / "trace.jsonl");
    idle.loads = Count(idle.trace, R"("event":"sceneLoaded","scene":")" + name + "\"");
    idle.results = Count(ReadFile(level / "analytics.jsonl"), R"("report":"level_finished")");
    return idle;
}

}  // namespace app::testing
