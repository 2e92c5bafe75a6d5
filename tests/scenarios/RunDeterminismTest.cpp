/*
 * Runs the command line inside the test process and checks what it leaves behind: exit codes,
 * messages, traces, snapshots and analytics. Many of the tests use a small drill scene whose
 * DrillDriver component turns widget input, random rolls and physics into log lines, so a
 * difference in one of them shows up as a difference in the trace text. Rotwave captures a run's
 * code and output, DrillTrace adds the usual drill arguments and returns the trace, and TempDir
 * keeps the files of one test apart from those of others.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "host/analytics/Analytics.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/input/Input.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Button.h"
#include "host/ui/Joystick.h"
#include "host/ui/Slider.h"

namespace app::testing {

/// Drives the drill scene from its widgets the way game code would: the stick pushes the ball,
/// the fire button rolls the world's dice and reports the shot, the slider and the space key are
/// logged, and twice a second the ball's place is logged. So the trace carries input, random
/// numbers and physics.
class DrillDriver : public host::Component {
    RW_COMPONENT(DrillDriver)
public:
    // The operation name "Tick" has to match the string that Start hands to InvokeRepeating. The
    // two tokens are left out because they are run-time state set by OnEnable, not scene data.
    static void Describe(host::TypeBuilder& t) {
        t.Field("_stick", &DrillDriver::_stick, "stick that pushes the ball")
            .Field("_fire", &DrillDriver::_fire, "button that fires")
            .Field("_aim", &DrillDriver::_aim, "slider whose value is logged")
            .Field("_ball", &DrillDriver::_ball, "the ball")
            .Field("_push", &DrillDriver::_push, "force per unit of stick")
            .Operation("Tick", &DrillDriver::Tick);
    }

private:
    // Both handlers capture `this`, so OnDisable has to take them off again with the stored
    // tokens; otherwise the widgets would keep calling into a disabled or destroyed driver. The
    // button and slider may be unset here, but Update and Tick use the stick and the ball
    // unchecked, so a scene has to supply those.
    void OnEnable() override {
        if (auto* fire = _fire.Get()) _fireToken = fire->OnClick.Add([this] { Fire(); });
        if (auto* aim = _aim.Get()) _aimToken = aim->OnValueChanged.Add([this](float v) { Say("aim " + Num(v)); });
    }
    void OnDisable() override {
        if (auto* fire = _fire.Get()) fire->OnClick.Remove(_fireToken);
        if (auto* aim = _aim.Get()) aim->OnValueChanged.Remove(_aimToken);
    }
    void Start() override { InvokeRepeating("Tick", 0.5f, 0.5f); }
    void Update() override {
        const host::Vector2 d = _stick->Direction();
        // The stick's second axis becomes world z, so pushing it fully up, (0, 1), with the
        // default _push of 10 gives the force (0, 0, 10).
        _ball->AddForce(host::Vector3(d.x, 0, d.y) * _push);
        if (GetWorld().Get<host::Input>().GetKeyDown(host::Key::Space)) {
            Say("jump");
            _ball->AddForce({0, 4, 0}, host::ForceMode::VelocityChange);
        }
    }
    void Fire() {
        // One roll feeds both the log line and the report, so the two agree. It comes from the
        // world's own generator, which is what makes the trace depend on the seed.
        const int roll = GetWorld().GetRandom().Range(1, 101);
        Say("fire " + std::to_string(roll));
        GetWorld().Get<host::Analytics>().Report("shot", {{"roll", roll}, {"aim", _aim->Value()}});
    }
    void Tick() {
        const host::Vector3 p = _ball->GetTransform().Position();
        Say("ball " + Num(p.x) + " " + Num(p.y) + " " + Num(p.z));
    }
    void Say(const std::string& text) { GetWorld().GetLog().Log(text, &GetGameObject()); }
    // Nine significant digits are enough to tell any two different floats apart, so even a
    // last-bit drift in the physics changes the trace. It is also why a slider value of 0.4 is
    // logged as 0.400000006, the nearest float.
    static std::string Num(float v) {
        std::ostringstream s;
        s.precision(9);
        s << v;
        return s.str();
    }

    host::Ref<host::Joystick> _stick;
    host::Ref<host::Button> _fire;
    host::Ref<host::Slider> _aim;
    host::Ref<host::Rigidbody> _ball;
    float _push = 10;
    host::Event<>::Token _fireToken{};
    host::Event<float>::Token _aimToken{};
};

RW_REGISTER_COMPONENT(DrillDriver);

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(ROTWAVE_SOURCE_DIR) / "tests" / "scenarios";

// A folder named after the running test and the process id, so parallel test processes do not
// share it. It must be created inside a test body, because current_test_info() is null elsewhere.
// A second instance in the same test would get the same path and wipe the first one's files.
class TempDir {
public:
    TempDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = fs::temp_directory_path() /
                ("rotwave-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(getpid()));
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempDir() { fs::remove_all(_path); }
    // Returns a string rather than a path because the results go straight into argument lists and
    // messages.
    std::string operator/(const std::string& name) const { return (_path / name).string(); }

private:
    fs::path _path;
};

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result Rotwave(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunProgram(args, out, err);
    return {code, out.str(), err.str()};
}

// A file that cannot be opened reads as empty text, so a comparison with "" holds for an absent
// file as well as for an empty one.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline adds no empty entry: "a\nb\n" gives two lines. The tests rely on this when they
// take back() as the last record of a trace.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts lines, not occurrences: a line that holds `part` twice adds 1.
int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

// One run of the drill scene with its own fresh data folder, so stored files cannot leak from
// one run into the next.
std::string DrillTrace(const TempDir& dir, const std::string& name, const std::string& seed, bool withInput = true) {
    // `name` must be unique within one TempDir, since it picks both the trace file and the data
    // folder; a repeated name would start from the stored files of the earlier run.
    std::vector<std::string> args{"run", "drill", "--content", (kScenarios / "drill" / "content").string(), "--seconds", "3",
                                  "--seed", seed, "--trace", dir / (name + ".jsonl"), "--data-dir", dir / (name + "-data")};
    if (withInput) args.insert(args.end(), {"--input", (kScenarios / "drill" / "input.json").string()});
    const Result r = Rotwave(args);
    // ASSERT_EQ returns without a value and so cannot be used in a function that returns a string.
    // After a failure here the caller still gets whatever trace was written.
    EXPECT_EQ(r.code, 0) << r.err;
    return Read(dir / (name + ".jsonl"));
}

TEST(RunScenario, SameSeedAndInputGiveByteIdenticalTraces) {
    TempDir dir;
    const std::string first = DrillTrace(dir, "first", "42");
    const std::string second = DrillTrace(dir, "second", "42");
    EXPECT_EQ(first, second);

    // Two empty or idle traces would be equal too, so the rest proves that the compared text
    // really holds input, dice rolls, reports and ball positions. These counts depend on the
    // drill's input file and on the 3 second length, and change with either.
    const std::vector<std::string> lines = Lines(first);
    ASSERT_GE(lines.size(), 3u) << first;
    EXPECT_TRUE(lines.front().starts_with(R"({"frame":1,)")) << lines.front();
    EXPECT_NE(lines.front().find(R"("event":"sceneLoaded","scene":"drill","number":0)"), std::string::npos) << lines.front();
    EXPECT_NE(lines.back().find(R"("event":"summary")"), std::string::npos) << lines.back();
    EXPECT_EQ(CountContaining(lines, R"("event":"input")"), 8);
    EXPECT_EQ(CountContaining(lines, R"("text":"fire )"), 3);
    EXPECT_EQ(CountContaining(lines, R"("data":{"report":"shot","roll":)"), 3);
    EXPECT_EQ(CountContaining(lines, R"("text":"jump")"), 1);
    EXPECT_EQ(CountContaining(lines, R"("text":"aim 0.400000006")"), 1);
    EXPECT_EQ(CountContaining(lines, R"("text":"ball )"), 5);
}

TEST(RunScenario, TheSeedAndTheInputShowInTheTrace) {
    TempDir dir;
    const std::string base = DrillTrace(dir, "base", "42");
    // Just the seed differs from the base run, so the difference has to come from the random
    // rolls.
    EXPECT_NE(DrillTrace(dir, "reseeded", "43"), base);
    const std::vector<std::string> idle = Lines(DrillTrace(dir, "idle", "42", false));
    EXPECT_EQ(CountContaining(idle, R"("event":"input")"), 0);
    EXPECT_EQ(CountContaining(idle, R"("text":"fire )"), 0);
    // Untouched, the ball stays where it was placed.
    EXPECT_EQ(CountContaining(idle, R"("text":"ball 0 0.5 0")"), 5);
}

TEST(RunScenario, AProfiledRunTablesItsPhasesAndChangesNothingElse) {
    TempDir dir;
    const std::string plain = DrillTrace(dir, "plain", "42");
    // The arguments are spelled out because DrillTrace returns only the trace, while this test
    // also needs the printed table. Seed, input and length must stay the same as in DrillTrace, or
    // the comparison below loses its meaning.
    const Result r = Rotwave({"run", "drill", "--content", (kScenarios / "drill" / "content").string(), "--seconds", "3",
                              "--seed", "42", "--trace", dir / "profiled.jsonl", "--data-dir", dir / "profiled-data",
                              "--input", (kScenarios / "drill" / "input.json").string(), "--profile"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::size_t table = r.out.find("frame costs by phase (wall clock):\nphase ");
    ASSERT_NE(table, std::string::npos) << r.out;
    // The leading newline ties each name to the start of a line and the trailing space to its full
    // length. The search starts at the table, so earlier output cannot satisfy it.
    for (const char* phase : {"\nDrillDriver.Update ", "\nDrillDriver.Tick ", "\nphysics step ", "\ncontacts ", "\nroutines ",
                              "\nframe loop "})
        EXPECT_NE(r.out.find(phase, table), std::string::npos) << phase << " in\n" << r.out;
    // 3 seconds at 60 frames per second make 180 frames.
    EXPECT_NE(r.out.find("\n180 frames\n", table), std::string::npos) << r.out;

    std::vector<std::string> profiled = Lines(Read(dir / "profiled.jsonl"));
    std::vector<std::string> expected = Lines(plain);
    ASSERT_FALSE(profiled.empty());
    // A copy, because pop_back() below removes the original. To compare it with the plain run, the
    // text is cut where the profile starts and the brace is put back: {"a":1,"profile":[...]}
    // becomes {"a":1}. That works only while the profile is the last member of the summary.
    const std::string summary = profiled.back();
    EXPECT_NE(summary.find(R"(,"profile":[{"phase":")"), std::string::npos) << summary;
    EXPECT_NE(summary.find(R"({"phase":"DrillDriver.Update","meanUs":)"), std::string::npos) << summary;
    // Up to the profile, the same bytes as the run without it.
    EXPECT_EQ(summary.substr(0, summary.find(R"(,"profile":)")) + "}", expected.back());
    profiled.pop_back();
    expected.pop_back();
    EXPECT_EQ(profiled, expected);
}

TEST(RunScenario, AnInputEventWithoutItsObjectStopsTheRunWithOneLine) {
    TempDir dir;
    {
        // The enclosing block closes the stream, so the file is fully written before the program
        // opens it.
        std::ofstream in(dir / "bad.json");
        in << R"({"events": [{"time": 0.1, "kind": "click", "path": "/Canvas/Fire"},
                            {"time": 0.2, "kind": "click", "path": "/Canvas/Quit"}]})";
    }
    const Result r = Rotwave({"run", "drill", "--content", (kScenarios / "drill" / "content").string(), "--input",
                              dir / "bad.json", "--trace", dir / "t.jsonl", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, kExitUsage);
    // The index in the message counts from 0, so /events/1 is the second click, the one on Quit.
    EXPECT_EQ(r.err, "rotwave: " + (dir / "bad.json") + ": /events/1/path: no object at \"/Canvas/Quit\"\n");
    // The trace keeps what happened up to there.
    const std::vector<std::string> lines = Lines(Read(dir / "t.jsonl"));
    // The click at 0.1 s was carried out and logged, so the absent object stops the run when its
    // own event comes up, not when the input file is loaded.
    EXPECT_EQ(CountContaining(lines, R"("text":"fire )"), 1);
    EXPECT_NE(lines.back().find(R"("event":"summary")"), std::string::npos);
}

TEST(RunScenario, PlayRunsSceneZeroForItsGameTimeAndSumsUp) {
    TempDir dir;
    const Result r = Rotwave({"play", "--content", (kScenarios / "drill" / "content").string(), "--max-seconds", "1",
                              "--trace", dir / "t.jsonl", "--data-dir", dir / "data"});
    // No level sequencer, so no level to win: the time limit ends the run.
    EXPECT_EQ(r.code, 1) << r.err;
    const std::vector<std::string> out = Lines(r.out);
    ASSERT_GE(out.size(), 2u) << r.out;
    // The reason for stopping is the line just before the closing summary; counting from the end
    // allows for other lines ahead of them.
    EXPECT_EQ(out[out.size() - 2], "stuck in drill: the time limit of 1.0 s of game time ran out");
    EXPECT_EQ(out.back(), "won 0 of 0 levels in 1.0 s of game time");
    const std::vector<std::string> lines = Lines(Read(dir / "t.jsonl"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(R"("scene":"drill","number":0)"), std::string::npos) << lines.front();
    // The limit of 1 second at 60 frames per second puts the last record at frame 60.
    EXPECT_TRUE(lines.back().starts_with(R"({"frame":60,)")) << lines.back();
}

TEST(RunScenario, ContentErrorsFailCheckLineByLineAndStopARunBeforeItStarts) {
    TempDir dir;
    const std::string content = (kScenarios / "broken" / "content").string();
    const std::string file = content + "/scenes/bad.json: ";

    const Result check = Rotwave({"check", content});
    EXPECT_EQ(check.code, kExitContentErrors);
    const std::vector<std::string> errors = Lines(check.err);
    // An assertion, not an expectation, because the lines below index both entries.
    ASSERT_EQ(errors.size(), 2u) << check.err;
    EXPECT_TRUE(errors[0].starts_with(file + "/objects/0/components/0/type: ")) << errors[0];
    EXPECT_TRUE(errors[1].starts_with(file + "/objects/1/layer: ")) << errors[1];

    const Result run = Rotwave({"run", "bad", "--content", content, "--trace", dir / "t.jsonl", "--data-dir", dir / "data"});
    EXPECT_EQ(run.code, kExitUsage);
    // `run` reports just the first problem and counts the others, so with two errors it says "1
    // more". Building the text from the output of `check` also ties both commands to the same
    // wording.
    EXPECT_EQ(run.err, "rotwave: " + errors[0] + " (and 1 more; see rotwave check)\n");
    EXPECT_EQ(Read(dir / "t.jsonl"), "");

    const Result missing = Rotwave({"run", "nowhere", "--content", content});
    EXPECT_EQ(missing.code, kExitUsage);
    EXPECT_EQ(missing.err, "rotwave: no scene \"nowhere\": not a file and not a scene of the scene list (bad)\n");
}

TEST(RunScenario, SnapshotOfTheTestArenaDrawsItsFloorAndWalls) {
    TempDir dir;
    const std::string content = (fs::path(ROTWAVE_SOURCE_DIR) / "content").string();
    // The scene is given as a file path here, whereas the drill runs name theirs.
    const Result r = Rotwave({"run", content + "/scenes/test_arena.json", "--content", content, "--seconds", "2",
                              "--snapshot", dir / "arena.svg", "--at", "1", "--data-dir", dir / "data"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string svg = Read(dir / "arena.svg");
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 200);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    // The frame number follows from the time: 1 second at 60 frames per second is frame 60.
    EXPECT_NE(svg.find("<title>test_arena at 1 s (frame 60)</title>"), std::string::npos) << svg.substr(0, 400);
    EXPECT_NE(svg.find(R"(data-object="Floor")"), std::string::npos);
    EXPECT_NE(svg.find(R"(data-object="North")"), std::string::npos);

    // At 0 s the drawing shows the scene as loaded, before its first frame.
    const Result first = Rotwave({"run", content + "/scenes/test_arena.json", "--content", content, "--seconds", "1",
                                  "--snapshot", dir / "start.svg", "--at", "0", "--data-dir", dir / "data"});
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string start = Read(dir / "start.svg");
    EXPECT_NE(start.find("<title>test_arena at 0 s (frame 0)</title>"), std::string::npos) << start.substr(0, 400);
    EXPECT_NE(start.find(R"(data-object="Floor")"), std::string::npos);
}

TEST(RunScenario, AFailedRunLeavesItsOutputFilesAsTheyWere) {
    TempDir dir;
    const std::string drill = (kScenarios / "drill" / "content").string();
    const std::string broken = (kScenarios / "broken" / "content").string();
    {
        std::ofstream in(dir / "in.json");
        in << R"({"events": [{"time": 0.1, "kind": "click", "path": ""}]})";
    }
    // Each entry fails for a different reason: an unknown scene, content with errors, an input
    // event that is rejected, and a snapshot time of 2 s in a run of 1 s.
    const std::vector<std::vector<std::string>> failures = {
        {"run", "typo", "--content", drill},
        {"run", "bad", "--content", broken},
        {"run", "drill", "--content", drill, "--input", dir / "in.json"},
        {"run", "drill", "--content", drill, "--seconds", "1", "--at", "2"},
    };
    const std::vector<std::string> outputs = {"keep.jsonl", "keep-analytics.jsonl", "keep.svg"};
    // The old text names its own file, so a file that was emptied, replaced or swapped with
    // another would be noticed.
    for (const auto& name : outputs) std::ofstream(dir / name) << "old " << name << "\n";
    // `args` is a copy, since the output options are appended to it for each case.
    for (auto args : failures) {
        args.insert(args.end(), {"--trace", dir / "keep.jsonl", "--analytics", dir / "keep-analytics.jsonl", "--snapshot",
                                 dir / "keep.svg", "--data-dir", dir / "data"});
        const Result r = Rotwave(args);
        EXPECT_EQ(r.code, kExitUsage) << args[1] << " " << r.err;
        for (const auto& name : outputs) EXPECT_EQ(Read(dir / name), "old " + name + "\n") << args[1];
    }
    // No temporary file is left beside them either.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir / "")) left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted first; '-' sorts before '.',
    // which puts keep-analytics.jsonl ahead of keep.jsonl. The data folder is not in the expected
    // list, so a failed run must not create it either.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"in.json", "keep-analytics.jsonl", "keep.jsonl", "keep.svg"}));

    // The counterpart to the failures: a run that succeeds does replace the old trace, so the
    // files above were not kept merely because nothing is ever written to them.
    const Result ok = Rotwave({"run", "drill", "--content", drill, "--seconds", "1", "--trace", dir / "keep.jsonl",
                               "--data-dir", dir / "data"});
    ASSERT_EQ(ok.code, 0) << ok.err;
    EXPECT_NE(Read(dir / "keep.jsonl").find(R"("event":"summary")"), std::string::npos);
}

TEST(RunScenario, AnalyticsThatCannotBeWrittenEndTheRunWithExitTwo) {
    TempDir dir;
    const std::string full = dir / "full";
    fs::create_directories(full);
    // Mounting needs privileges that an ordinary user often lacks, so the test skips instead of
    // failing. The tiny file system allows a real out-of-space error without filling the machine's
    // disk.
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the full-disk case is not run";
    }
    // Declared after `dir`, so it is destroyed first: the mount has to be gone before TempDir
    // removes the folder it sits on.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{full};
    {
        std::ofstream fill(full + "/fill", std::ios::binary);
        const std::string block(1024, 'x');
        // Flushing after each block makes the lack of space show at once instead of staying hidden
        // in the stream's buffer. At 1 KiB a block, the 16 KiB are used up after about sixteen
        // rounds.
        while (fill << block && fill.flush()) {}
    }
    const Result r = Rotwave({"run", "drill", "--content", (kScenarios / "drill" / "content").string(), "--seconds", "3",
                              "--input", (kScenarios / "drill" / "input.json").string(), "--analytics",
                              full + "/a.jsonl", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_EQ(r.err, "rotwave: " + full + "/a.jsonl: cannot write the analytics file\n");
    // Beyond the exit code and the single message, the failed write must not leave a partial file
    // under the requested name.
    EXPECT_FALSE(fs::exists(full + "/a.jsonl"));
}

}  // namespace
}  // namespace app::testing
