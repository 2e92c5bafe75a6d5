#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace host {
class ContentLibrary;
class World;
}

namespace app {

/// What `rotwave run` (and `rotwave play`) was asked to do.
struct RunOptions {
    /// A scene file path, or a scene of the scene list by file name or by its own "name".
    std::string scene;
    /// Scene number to load instead of `scene` (play loads scene 0).
    std::optional<int> sceneNumber;
    std::string contentDir = "content";
    std::optional<std::int64_t> frames;
    /// Real seconds of headless frames; 10 when neither this nor `frames` is set.
    std::optional<double> seconds;
    std::string inputFile;
    std::uint64_t seed = 0;
    /// Empty: the per-user data folder.
    std::string dataDir;
    std::string analyticsFile;
    std::string traceFile;
    /// The host log on the error stream.
    bool log = false;
    /// Per-phase frame costs: a table on the output at the end and a "profile" in the trace's
    /// closing summary.
    bool profile = false;
    std::string snapshotFile;
    /// Game seconds at which the snapshot is drawn: at the end of the first frame whose game time
    /// has reached it, or at the end of the run when unset (or not reached, the game clock having
    /// been slowed).
    std::optional<double> snapshotAt;
};

/// One headless run of a scene: builds a world with the content, the seed, the data folder and
/// the output sinks the options name, feeds the input timeline, steps the frames, draws the
/// snapshot and writes the trace's summary. A run is a pure function of the content, seed, input
/// and options.
class SceneRun {
public:
    SceneRun(RunOptions options, std::ostream& out, std::ostream& err);

    /// Runs to the end. Throws UsageError for bad files and options (before the first frame) and
    /// for an input event that cannot fire (the run stops there, with the trace written so far).
    void Run();

    /// Frames the run steps.
    std::int64_t FrameCount() const;
    /// Stored files that failed to store during the run (each also said once on the error stream).
    int StoreFailures() const { return _storeFailures; }

    /// Called once the world is set up, before the first scene is requested.
    std::function<void(host::World&)> onReady;
    /// Called after every frame; returning false ends the run there.
    std::function<bool(host::World&)> onFrame;
    /// Called once the frames are done, while the world still stands; it then reports the run
    /// itself (the usual closing line is left out).
    std::function<void(host::World&)> onFinish;
    /// Called last while the world still stands, however the run ends (also when it throws):
    /// where what is attached to the world lets go of it.
    std::function<void(host::World&)> onClose;

private:
    /// The scene file to load, relative to the content folder.
    std::string ResolveScene(host::ContentLibrary& content) const;

    RunOptions _options;
    std::ostream& _out;
    std::ostream& _err;
    int _storeFailures = 0;
};

}  // namespace app
