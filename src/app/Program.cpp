/*
 * Reads the command line, picks one of five commands and turns its outcome into an exit code.
 * Options are bound to local variables, filled by the parse and then given a content folder where
 * none was named; only after that does a command run. `check` and `schema` do their work at once,
 * `window` hands over to RunWindow, and `run` and `play` hang the autopilot or a PlaySession on
 * the hooks of a SceneRun. Exceptions from the commands are caught here and become one line on
 * `err`.
 */
#include "app/Program.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <sstream>
#include <cmath>
#include <filesystem>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/Autopilot.h"
#include "app/PlaySession.h"
#include "app/SceneRun.h"
#include "app/UsageError.h"
#include "app/WindowCommand.h"
#include "host/content/ContentLibrary.h"
#include "host/content/ContentSchema.h"

namespace app {

namespace {

constexpr double kPlaySeconds = 3600;

// Messages end as one line on stderr, whatever the library put in them.
std::string OneLine(std::string text) {
    // Each newline becomes a space and then the spaces at the end go, so two lines "a" and "b"
    // come out as "a b".
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Upper bounds of the numeric options: far beyond any real run, small enough that frame counts
// and game times stay exact.
constexpr std::uint64_t kMaxFrames = 1'000'000'000;
// At 1/60 s a frame this is 600,000,000 frames, still under kMaxFrames.
constexpr double kMaxSeconds = 10'000'000;
constexpr std::uint64_t kMaxLevels = 1'000'000;

// Fixed notation without decimals keeps a large bound readable: ten million prints as 10000000,
// where the stream's default would give 1e+07.
std::string Plain(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << value;
    return text.str();
}

// A whole number written as plain digits, from 0 to `max`.
CLI::Validator WholeNumber(std::uint64_t max) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text has to be used up: for "12x" parsing stops at the x, so it is
            // refused. Signs, leading spaces and values too big for 64 bits are refused as well.
            const bool ok = !text.empty() && ec == std::errc() && end == text.data() + text.size() && value <= max;
            return ok ? std::string() : "expected a whole number from 0 to " + std::to_string(max) + ", got \"" + text + "\"";
        },
        "", "");
}

// A number from 0 (or above 0 when `positive`) to `max`.
CLI::Validator Number(bool positive, double max) {
    const std::string wanted = (positive ? "a number above 0 and up to " : "a number from 0 to ") + Plain(max);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::size_t used = 0;
            double value = 0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                // std::stod throws on text that is no number or is out of range; zero used
                // characters make the check below fail, so the user gets the same message as for
                // other bad values.
                used = 0;
            }
            // std::stod accepts "nan" and "inf", hence isfinite, and stops quietly at the unit in
            // "5s", where `used` is 1 but the size is 2.
            const bool ok = used > 0 && used == text.size() && std::isfinite(value) && (positive ? value > 0 : value >= 0) &&
                            value <= max;
            return ok ? std::string() : "expected " + wanted + ", got \"" + text + "\"";
        },
        "", "");
}

// An empty name would mean "not given" further on, so it is refused where it is written.
CLI::Validator NotEmpty(const char* what) {
    const std::string wanted = what;
    return CLI::Validator(
        [=](std::string& text) -> std::string { return text.empty() ? "expected " + wanted + ", got \"\"" : std::string(); },
        "", "");
}

void AddOutputOptions(CLI::App& command, RunOptions& o) {
    command.add_option("--seed", o.seed, "Seed of the world's random numbers")
        ->capture_default_str()
        ->check(WholeNumber(std::numeric_limits<std::uint64_t>::max()));
    command.add_option("--data-dir", o.dataDir, "Folder of the stored progress (default: the per-user data folder)")
        ->check(NotEmpty("a folder"));
    command.add_option("--analytics", o.analyticsFile, "Write analytics reports to FILE as JSON lines")
        ->check(NotEmpty("a file name"));
    command.add_option("--trace", o.traceFile, "Write the run's trace to FILE as JSON lines")->check(NotEmpty("a file name"));
    command.add_flag("--log", o.log, "Show the host log on stderr");
    command.add_option("--content", o.contentDir, "Content folder")->capture_default_str()->check(NotEmpty("a folder"));
}

// The content folder when none is named: ./content, else the one installed beside the program
// (<prefix>/share/rotwave/content), else the source tree's the program was built from.
std::string DefaultContent() {
    namespace fs = std::filesystem;
    // Each lookup takes `ec`, so a path that can't be read counts as absent instead of throwing;
    // RunProgram calls this outside its try blocks.
    std::error_code ec;
    if (fs::is_directory("content", ec)) return "content";
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the program: /usr/bin/rotwave gives /usr, and so
        // /usr/share/rotwave/content.
        const fs::path installed = exe.parent_path().parent_path() / "share" / "rotwave" / "content";
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    if (fs::is_directory(ROTWAVE_SOURCE_CONTENT, ec)) return ROTWAVE_SOURCE_CONTENT;
    return "content";
}

int Check(const std::string& dir, std::ostream& out, std::ostream& err) {
    if (!std::filesystem::is_directory(dir)) throw UsageError(dir + ": no such content folder");
    const std::vector<host::ContentError> errors = host::CheckContent(dir);
    for (const host::ContentError& e : errors) err << e.ToString() << "\n";
    if (!errors.empty()) {
        out << dir << ": " << errors.size() << (errors.size() == 1 ? " error" : " errors") << "\n";
        return kExitContentErrors;
    }
    out << dir << ": no errors\n";
    return kExitOk;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Headless runner and content tools of the game.", "rotwave"};
    cli.require_subcommand(1);

    std::string checkDir = "content";
    CLI::App* check = cli.add_subcommand("check", "Validate all content; every error on stderr, exit 1 when there are any");
    check->add_option("dir", checkDir, "Content folder")->capture_default_str();

    CLI::App* schema = cli.add_subcommand("schema", "Print the JSON Schema of the content format");

    RunOptions run;
    CLI::App* runCommand = cli.add_subcommand("run", "Run one scene headless");
    runCommand->add_option("scene", run.scene, "Scene file, or the name of a scene of the scene list")->required();
    CLI::Option* frames =
        runCommand->add_option("--frames", run.frames, "Frames to run (1/60 s each)")->check(WholeNumber(kMaxFrames));
    runCommand->add_option("--seconds", run.seconds, "Seconds to run (default 10)")
        ->check(Number(false, kMaxSeconds))
        ->excludes(frames);
    runCommand->add_option("--input", run.inputFile, "Input timeline (JSON) to feed to the widgets and keys")
        ->check(NotEmpty("a file name"));
    bool runAutopilot = false;
    runCommand->add_flag("--autopilot", runAutopilot, "Let the autopilot play the scene");
    AddOutputOptions(*runCommand, run);
    runCommand->add_flag("--profile", run.profile, "Print what each phase of the frame costs (hooks by component type, physics, navigation, ...)");
    CLI::Option* snapshot = runCommand->add_option("--snapshot", run.snapshotFile, "Draw the scene from above into FILE.svg")
                                ->check(NotEmpty("a file name"));
    runCommand->add_option("--at", run.snapshotAt, "Game seconds at which to draw the snapshot (default: the end)")
        ->check(Number(false, kMaxSeconds))
        ->needs(snapshot);

    RunOptions play;
    double playSeconds = kPlaySeconds;
    int playLevels = 0;
    CLI::App* playCommand = cli.add_subcommand("play", "Play the bundled game with the autopilot, from the stored progress to the closing level");
    playCommand->add_option("--max-seconds", playSeconds, "Stop after this many seconds of game time (exit 1: the levels were not all won)")
        ->capture_default_str()
        ->check(Number(true, kMaxSeconds));
    playCommand->add_option("--levels", playLevels, "Stop once this many levels are won and the next is in, the tutorial counted as one (0: to the last position of the level map)")
        ->capture_default_str()
        ->check(WholeNumber(kMaxLevels));
    AddOutputOptions(*playCommand, play);
    playCommand->add_flag("--profile", play.profile, "Print what each phase of the frame costs (hooks by component type, physics, navigation, ...)");

    WindowOptions window;
    std::string windowSize;
    CLI::App* windowCommand = cli.add_subcommand("window", "Open a window onto the running game and play it (or watch the autopilot)");
    windowCommand->add_option("scene", window.run.scene, "Scene to play alone (default: the bundled game from its stored progress)");
    windowCommand->add_flag("--autopilot", window.autopilot, "Let the autopilot play; any touch takes over");
    windowCommand->add_option("--frames", window.run.frames, "Close after this many frames (1/60 s each)")->check(WholeNumber(kMaxFrames));
    windowCommand->add_option("--size", windowSize, "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
    // `needs` looks the option up by name in this command, so --frames must be added before this
    // line.
    windowCommand->add_option("--screenshot", window.screenshotFile, "Write the last frame to FILE.png")->needs("--frames");
    AddOutputOptions(*windowCommand, window.run);

    // Handled before the parse because the error handler below reads args.front().
    if (args.empty()) {
        err << "rotwave: a command is needed (check, schema, run, play or window); see rotwave --help\n";
        return kExitUsage;
    }
    try {
        // CLI11 takes words from the back of the vector, so it wants them in reverse.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // The help exceptions derive from CLI::ParseError, so they must be caught before it; help
        // goes to `out` and counts as success.
        out << cli.help();
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        out << cli.help("", CLI::AppFormatMode::All);
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        // No command was recognised and the first word is no flag, as in `rotwave plya`, so the
        // message names that word. A missing scene after `run` gets the general message below,
        // since `run` itself was recognised.
        if (cli.get_subcommands().empty() && !args.front().starts_with('-')) {
            err << "rotwave: unknown command \"" << args.front() << "\" (expected check, schema, run, play or window)\n";
            return kExitUsage;
        }
        err << "rotwave: " << OneLine(e.what()) << "\n";
        return kExitUsage;
    }

    // count() tells an option that was written from one left alone, so an explicit `--content
    // content` is kept even when that folder is absent. The search runs after the parse, and the
    // help of `check` therefore shows plain "content".
    if (check->count("dir") == 0) checkDir = DefaultContent();
    if (runCommand->count("--content") == 0) run.contentDir = DefaultContent();
    if (playCommand->count("--content") == 0) play.contentDir = DefaultContent();
    if (windowCommand->count("--content") == 0) window.run.contentDir = DefaultContent();
    try {
        if (check->parsed()) return Check(checkDir, out, err);
        if (schema->parsed()) {
            out << host::Schema() << "\n";
            return kExitOk;
        }
        if (runCommand->parsed()) {
            SceneRun scene(run, out, err);
            Autopilot autopilot;
            if (runAutopilot) {
                scene.onReady = [&](host::World& world) { autopilot.Attach(world); };
                scene.onClose = [&](host::World&) { autopilot.Detach(); };
            }
            scene.Run();
            return scene.StoreFailures() > 0 ? kExitStoreFailed : kExitOk;
        }
        if (windowCommand->parsed()) {
            if (!windowSize.empty()) ParseWindowSize(windowSize, window.width, window.height);
            return RunWindow(window, out, err);
        }
        if (playCommand->parsed()) {
            play.sceneNumber = 0;
            // The session ends the run by game time; frames only bound it.
            play.frames = std::numeric_limits<std::int64_t>::max() / 2;
            // Declared before the SceneRun, whose hooks refer to it, so it is destroyed after.
            // From the next line on, `run` is that SceneRun and hides the options of the `run`
            // command.
            PlaySession session(out, playLevels, playSeconds);
            SceneRun run(play, out, err);
            run.onReady = [&](host::World& world) { session.Attach(world); };
            // Turns false at the win target or the time limit; the default 3600 s is 216,000
            // frames, far below the bound set above.
            run.onFrame = [&](host::World& world) { return session.KeepGoing(world); };
            int code = kExitOk;
            // Finish gives 0 or 1, so exit code 1 from `play` means the target was not met, not
            // content errors.
            run.onFinish = [&](host::World& world) { code = session.Finish(world); };
            // After this the session's `_world` is null, so the second Detach in its destructor,
            // which runs when `run` is already gone, leaves the world alone.
            run.onClose = [&](host::World&) { session.Detach(); };
            run.Run();
            // A storage failure outranks the result of the session, won or not.
            return run.StoreFailures() > 0 ? kExitStoreFailed : code;
        }
    } catch (const UsageError& e) {
        err << "rotwave: " << OneLine(e.what()) << "\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        err << "rotwave: internal error: " << OneLine(e.what()) << "\n";
        return kExitInternal;
    }
    // Each command above returns, and require_subcommand(1) makes the parse fail without one, so
    // control is not expected to get here.
    return kExitOk;
}

}  // namespace app
