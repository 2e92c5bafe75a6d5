#include "app/SceneRun.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/InputTimeline.h"
#include "app/OutputFile.h"
#include "app/SvgSnapshot.h"
#include "app/Trace.h"
#include "app/UsageError.h"
#include "game/core/Log.h"
#include "host/analytics/Analytics.h"
#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/services/Logger.h"
#include "host/storage/FileStorage.h"

namespace app {

namespace {

constexpr double kDefaultSeconds = 10;
// Game times are sums of float frame deltas; this much short of a mark still counts as reaching it.
constexpr double kTimeSlack = 1e-6;

std::string Seconds(double s) {
    std::ostringstream text;
    text << s;
    return text.str();
}

// Analytics lines into the run's analytics file.
class StreamAnalyticsSink final : public host::AnalyticsSink {
public:
    explicit StreamAnalyticsSink(std::ostream& out) : _out(out) {}
    void Write(const host::AnalyticsReport&, const std::string& line) override { _out << line << '\n'; }

private:
    std::ostream& _out;
};

// One file given to two outputs would be written twice over.
void RefuseSharedOutputs(const RunOptions& o) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--trace", &o.traceFile}, {"--analytics", &o.analyticsFile}, {"--snapshot", &o.snapshotFile}};
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            if (outputs[i].second->empty() || outputs[j].second->empty()) continue;
            std::error_code ec;
            const auto a = std::filesystem::weakly_canonical(*outputs[i].second, ec);
            const auto b = std::filesystem::weakly_canonical(*outputs[j].second, ec);
            if (a == b) {
                throw UsageError(std::string(outputs[i].first) + " and " + outputs[j].first + " name the same file " +
                                 *outputs[i].second);
            }
        }
    }
}

bool ErrIsTerminal(const std::ostream& err) { return &err == &std::cerr && isatty(STDERR_FILENO); }

// The first of `errors` as one line, with a pointer to the rest.
std::string FirstError(const std::vector<host::ContentError>& errors) {
    std::string line = errors.front().ToString();
    if (errors.size() > 1) line += " (and " + std::to_string(errors.size() - 1) + " more; see rotwave check)";
    return line;
}

std::string SceneNames(const host::ContentLibrary& content) {
    std::string names;
    for (const std::string& path : content.SceneList()) {
        names += (names.empty() ? "" : ", ") + std::filesystem::path(path).stem().string();
    }
    return names.empty() ? "none" : names;
}

// Keeps the trace told of scene loads while the run lasts.
class SceneWatch {
public:
    SceneWatch(host::SceneManager& scenes, Trace& trace, const host::World& world) : _scenes(scenes) {
        _loaded = scenes.sceneLoaded.Add([this, &trace, &world](int number) {
            _name = _scenes.ActiveSceneName();
            trace.SceneLoaded(world, _name, number);
        });
        _unloaded = scenes.sceneUnloaded.Add([this, &trace, &world](int number) { trace.SceneUnloaded(world, _name, number); });
    }
    ~SceneWatch() {
        _scenes.sceneLoaded.Remove(_loaded);
        _scenes.sceneUnloaded.Remove(_unloaded);
    }
    SceneWatch(const SceneWatch&) = delete;
    SceneWatch& operator=(const SceneWatch&) = delete;

private:
    host::SceneManager& _scenes;
    host::Event<int>::Token _loaded;
    host::Event<int>::Token _unloaded;
    std::string _name;
};

}  // namespace

SceneRun::SceneRun(RunOptions options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err) {}

std::int64_t SceneRun::FrameCount() const {
    if (_options.frames) return *_options.frames;
    const double seconds = _options.seconds.value_or(kDefaultSeconds);
    const double frameTime = host::Time().FrameTime();
    return static_cast<std::int64_t>(std::ceil(seconds / frameTime - kTimeSlack));
}

void SceneRun::Run() {
    const std::int64_t frames = FrameCount();
    const double frameTime = host::Time().FrameTime();
    if (_options.snapshotAt && *_options.snapshotAt > frames * frameTime + kTimeSlack) {
        throw UsageError("--at " + Seconds(*_options.snapshotAt) + " is after the end of the run (" +
                         Seconds(frames * frameTime) + " s)");
    }

    // Everything the user names is checked before the first frame, so a typo costs no run.
    std::optional<InputTimeline> parsed;
    if (!_options.inputFile.empty()) parsed = InputTimeline::Load(_options.inputFile);
    if (!std::filesystem::is_directory(_options.contentDir)) throw UsageError(_options.contentDir + ": no such content folder");
    // Resolved once: the same folder named relatively or absolutely is the same progress.
    const std::string dataDir =
        host::FileStorage::Absolute(_options.dataDir.empty() ? host::FileStorage::UserDataFolder() : _options.dataDir);
    {
        std::error_code ec;
        if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
            throw UsageError(dataDir + ": the data folder is not a folder");
        }
    }
    std::vector<host::ContentError> contentErrors;
    const std::shared_ptr<host::ContentLibrary> content = host::LoadContent(_options.contentDir, &contentErrors);
    if (!contentErrors.empty()) throw UsageError(FirstError(contentErrors));
    const std::string scenePath = ResolveScene(*content);
    if (!content->LoadScene(scenePath, contentErrors)) throw UsageError(FirstError(contentErrors));
    RefuseSharedOutputs(_options);

    // Outputs go to temporary files that replace the named ones only once the run is done.
    std::optional<OutputFile> traceFile;
    if (!_options.traceFile.empty()) traceFile.emplace(_options.traceFile, "trace");
    std::optional<OutputFile> snapshotFile;
    if (!_options.snapshotFile.empty()) snapshotFile.emplace(_options.snapshotFile, "snapshot");
    std::optional<OutputFile> analyticsFile;
    std::shared_ptr<StreamAnalyticsSink> analytics;
    if (!_options.analyticsFile.empty()) {
        analyticsFile.emplace(_options.analyticsFile, "analytics file");
        analytics = std::make_shared<StreamAnalyticsSink>(analyticsFile->Stream());
    }

    // Declared before the world, which reports to it until its last hook has run.
    std::optional<host::FrameProfile> profile;
    if (_options.profile) profile.emplace();
    host::World world;
    if (profile) world.SetProfile(&*profile);
    struct CloseGuard {
        const std::function<void(host::World&)>& close;
        host::World& world;
        ~CloseGuard() {
            if (close) close(world);
        }
    } closeGuard{onClose, world};
    world.GetRandom().SetSeed(_options.seed);
    auto storage = std::make_unique<host::FileStorage>(world, dataDir);
    // A store that fails does not stop the game, but the person running it must know.
    storage->SetFailureListener([this](const std::string& line) {
        ++_storeFailures;
        _err << "rotwave: " << line << " (playing on; progress is not being saved)\n";
    });
    world.SetModule(host::ModuleSlot::Storage, std::move(storage));
    if (analytics) world.Get<host::Analytics>().AddSink(analytics);
    if (_options.log) world.GetLog().AddSink(std::make_shared<host::StreamLogSink>(_err, ErrIsTerminal(_err)));
    // The game's own log is switched off in the shipped game; --log is how a person reads it.
    struct GameLogSwitch {
        bool previous = game::Log::debug;
        explicit GameLogSwitch(bool on) { game::Log::debug = on; }
        ~GameLogSwitch() { game::Log::debug = previous; }
    } gameLog(_options.log);

    // Declared after the world, so it detaches before the world goes.
    std::unique_ptr<Trace> trace;
    if (traceFile) {
        trace = std::make_unique<Trace>(traceFile->Stream());
        trace->Attach(world);
    }
    // Owned after the world and the trace, so it lets go of both before they go.
    std::optional<InputTimeline> timeline = std::move(parsed);
    if (timeline) {
        if (trace) {
            timeline->SetOnFired([&trace, &world](const InputTimeline::Event& e, bool taken) {
                trace->InputFired(world, e.json, taken);
            });
        }
        timeline->Attach(world);
    }

    auto& scenes = world.Get<host::SceneManager>();
    scenes.SetContent(content);
    std::optional<SceneWatch> watch;
    if (trace) watch.emplace(scenes, *trace, world);
    if (onReady) onReady(world);
    bool drawn = false;
    auto draw = [&] {
        snapshotFile->Stream() << SvgSnapshot::Draw(world, scenes.ActiveSceneName() + " at " +
                                                               Seconds(world.GetTime().GameTime()) + " s (frame " +
                                                               std::to_string(world.GetTime().FrameCount()) + ")");
        drawn = true;
    };
    scenes.LoadScene(scenePath);
    if (snapshotFile && _options.snapshotAt && *_options.snapshotAt <= 0) {
        // At 0 s: the scene as loaded (awake and enabled), before its first frame runs.
        scenes.FrameStart();
        draw();
    }

    for (std::int64_t frame = 0; frame < frames; ++frame) {
        world.Step();
        if (timeline && !timeline->Error().empty()) {
            // The trace up to the event that could not fire is what tells why.
            if (trace) {
                trace->Summary(world);
                traceFile->Commit();
            }
            throw UsageError(timeline->Error());
        }
        if (snapshotFile && !drawn && _options.snapshotAt && world.GetTime().GameTime() + kTimeSlack >= *_options.snapshotAt) draw();
        if (onFrame && !onFrame(world)) break;
    }
    if (onFinish) onFinish(world);
    world.Quit();
    if (snapshotFile && !drawn) draw();
    if (trace) trace->Summary(world);
    if (traceFile) traceFile->Commit();
    if (analyticsFile) analyticsFile->Commit();
    if (snapshotFile) snapshotFile->Commit();
    if (!onFinish) {
        _out << "ran " << scenePath << " for " << world.GetTime().FrameCount() << " frames ("
             << Seconds(world.GetTime().UnscaledTime()) << " s, game time " << Seconds(world.GetTime().GameTime()) << " s)\n";
    }
    if (profile) _out << "frame costs by phase (wall clock):\n" << profile->Table();
}

std::string SceneRun::ResolveScene(host::ContentLibrary& content) const {
    namespace fs = std::filesystem;
    const std::vector<std::string>& list = content.SceneList();
    if (_options.sceneNumber) {
        const int n = *_options.sceneNumber;
        if (n < 0 || n >= static_cast<int>(list.size())) {
            throw UsageError("no scene " + std::to_string(n) + " in " + _options.contentDir + "/game.json (it lists " +
                             std::to_string(list.size()) + ")");
        }
        return list[static_cast<std::size_t>(n)];
    }
    const std::string& scene = _options.scene;
    for (const std::string& path : list) {
        if (fs::path(path).stem() == scene || path == scene) return path;
    }
    // The name players see ("Level 1"), from the scene's own "name".
    for (const std::string& path : list) {
        std::vector<host::ContentError> ignored;
        const auto data = content.LoadScene(path, ignored);
        if (data && data->name == scene) return path;
    }
    std::error_code ec;
    // A file named as the shell sees it: the loader wants it relative to the content folder.
    if (fs::is_regular_file(scene, ec)) {
        const fs::path relative = fs::relative(fs::absolute(scene, ec), fs::absolute(content.Dir(), ec), ec);
        if (!ec && !relative.empty() && *relative.begin() != "..") return relative.generic_string();
        throw UsageError(scene + ": a scene file must be inside the content folder " + content.Dir().string());
    }
    if (fs::is_regular_file(content.Dir() / scene, ec)) return fs::path(scene).generic_string();
    throw UsageError("no scene \"" + scene + "\": not a file and not a scene of the scene list (" + SceneNames(content) + ")");
}

}  // namespace app
