#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "scenarios/Files.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The real program in a virtual display with Mesa's software renderer, as CI runs it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run")) {
            // CI installs Xvfb (scripts/setup): there a missing one is a failure, not a skip.
            if (std::getenv("CI")) FAIL() << "xvfb-run is not installed (scripts/setup installs it)";
            GTEST_SKIP() << "xvfb-run is not installed; scripts/setup installs it";
        }
        dir = fs::temp_directory_path() / ("rotwave-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs rotwave with `args` (after the data folder option); its output goes to files in dir.
    int Rotwave(const std::string& args, bool display = true) {
        const std::string program = std::string(ROTWAVE_BINARY_DIR) + "/src/app/rotwave";
        std::string command = "cd '" + std::string(ROTWAVE_SOURCE_DIR) + "' && ";
        // Under AddressSanitizer the window's child keeps its address checks but not the leak
        // check: Mesa's driver (unloaded at exit) and D-Bus leak on their own, outside our code.
        if (display) {
            command += "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" LIBGL_ALWAYS_SOFTWARE=1 "
                       "xvfb-run -a -s '-screen 0 1280x1024x24' ";
        }
        command += "'" + program + "' " + args + " --data-dir '" + (dir / "data").string() + "' >'" + (dir / "out").string() +
                   "' 2>'" + (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Err() const { return ReadAll(dir / "err"); }

    fs::path dir;
};

class Picture {
public:
    explicit Picture(const fs::path& png) { _pixels = stbi_load(png.string().c_str(), &_w, &_h, &_n, 3); }
    ~Picture() { stbi_image_free(_pixels); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _w; }
    int Height() const { return _h; }
    // Pixels in [x0, x1) x [y0, y1) (from the top-left) whose colour passes `test`.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& test) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, _h); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, _w); ++x) {
                const unsigned char* p = _pixels + (static_cast<std::size_t>(y) * _w + x) * 3;
                if (test(p[0], p[1], p[2])) ++n;
            }
        }
        return n;
    }
    int CountAll(const std::function<bool(int, int, int)>& test) const { return Count(0, 0, _w, _h, test); }

private:
    unsigned char* _pixels = nullptr;
    int _w = 0, _h = 0, _n = 0;
};

// The player's blue (0.12, 0.4, 0.95) under any light; the finish line's yellow over the ground;
// the joystick's white ring and knob.
bool PlayerBlue(int r, int g, int b) { return b > 100 && r < b * 0.3 && g > b * 0.25 && g < b * 0.6; }
bool FinishYellow(int r, int g, int b) { return r > 150 && g > 110 && b < 90 && r > g; }
bool NearWhite(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
// The zombies' green (0.35, 0.55, 0.3) under any light, apart from the brighter pickups' green;
// the enemies' bar red, which no lit colour of the scene reaches.
bool ZombieGreen(int r, int g, int b) { return g > 50 && g > r * 1.3 && g < r * 2.0 && g > b * 1.4; }
bool BarRed(int r, int g, int b) { return r > 180 && g < 60 && b < 60; }

TEST_F(WindowTest, TheTrainingGroundShowsThePlayerTheJoystickAndTheFinishLine) {
    const FixtureContent content("window_training");
    ASSERT_EQ(Rotwave("window scenes/training_ground.json --content '" + content.String() + "' --autopilot --frames 120 --screenshot '" +
                      (dir / "shot.png").string() + "'"),
              0)
        << Err();
    const Picture shot(dir / "shot.png");
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 960);
    // The camera follows the player: its body fills the middle of the picture.
    EXPECT_GT(shot.Count(190, 400, 350, 560, PlayerBlue), 400);
    EXPECT_LT(shot.Count(0, 0, 540, 300, PlayerBlue), 20) << "and nowhere far from it";
    // The joystick (centre 240, 340 of the 1080 x 1920 screen, 320 across) in the bottom-left
    // corner: its ring on both sides of the centre, and its knob.
    EXPECT_GT(shot.Count(20, 690, 120, 890, NearWhite), 150);
    EXPECT_GT(shot.Count(120, 690, 220, 890, NearWhite), 150);
    EXPECT_LT(shot.Count(300, 690, 540, 890, NearWhite), 50) << "nothing like it in the other corner";
    EXPECT_GT(shot.CountAll(FinishYellow), 800) << "the finish line ahead";
    EXPECT_LT(shot.CountAll(ZombieGreen), 100) << "no zombies on the training ground";
    EXPECT_LT(shot.CountAll(BarRed), 20) << "and no enemy bars (the player's is green)";
}

TEST_F(WindowTest, TheArenaFightShowsZombiesAndTheirHitPointBars) {
    ASSERT_EQ(Rotwave("window scenes/arena.json --autopilot --frames 300 --screenshot '" + (dir / "fight.png").string() + "'"), 0)
        << Err();
    const Picture shot(dir / "fight.png");
    ASSERT_TRUE(shot.Loaded());
    // The player's gun thins them out on the way in.
    EXPECT_GT(shot.CountAll(ZombieGreen), 1500) << "zombies in sight";
    EXPECT_GT(shot.CountAll(BarRed), 300) << "their bars over them";
    EXPECT_GT(shot.Count(190, 400, 350, 580, PlayerBlue), 400) << "the player among them";
}

TEST_F(WindowTest, TheWindowPlaysTheSameGameAsTheHeadlessRun) {
    // Without a scene the window plays the bundled game from its stored progress: the boot
    // scene, then (the tutorial done) the first level, which the autopilot finishes within the
    // frames.
    const auto returning = [this] {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "tutor.json") << R"({"value":1})";
    };
    const std::string trace = (dir / "window.jsonl").string();
    returning();
    ASSERT_EQ(Rotwave("window --autopilot --seed 7 --frames 900 --trace '" + trace + "'"), 0) << Err();
    returning();
    ASSERT_EQ(Rotwave("run boot --autopilot --seed 7 --frames 900 --trace '" + (dir / "run.jsonl").string() + "'", false), 0)
        << Err();
    const std::string windowed = ReadAll(trace);
    EXPECT_EQ(windowed, ReadAll(dir / "run.jsonl"));
    EXPECT_NE(windowed.find("\"report\":\"level_finished\""), std::string::npos) << "the autopilot finished a level: " << windowed;
}

TEST_F(WindowTest, BadOptionsAndAMissingDisplayEndWithOneLine) {
    EXPECT_EQ(Rotwave("window back_alley --size 10x10", false), 2);
    EXPECT_NE(Err().find("--size 10x10: expected WIDTHxHEIGHT"), std::string::npos) << Err();
    EXPECT_EQ(Rotwave("window no_such_scene --frames 1", false), 2);
    EXPECT_NE(Err().find("no scene \"no_such_scene\""), std::string::npos) << Err();
    EXPECT_EQ(Rotwave("window back_alley --frames 1 --screenshot '" + (dir / "no/such/dir/x.png").string() + "'", false), 2);
    EXPECT_NE(Err().find("cannot write the screenshot"), std::string::npos) << Err();
    // No display at all: a clear line, not a crash.
    EXPECT_EQ(std::system(("cd '" + std::string(ROTWAVE_SOURCE_DIR) + "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" +
                           ROTWAVE_BINARY_DIR + "/src/app/rotwave' window back_alley --frames 1 --data-dir '" +
                           (dir / "data").string() + "' >/dev/null 2>'" + (dir / "err").string() + "'")
                              .c_str()) >> 8,
              2);
    const std::string err = Err();
    EXPECT_NE(err.find("rotwave: cannot open a window"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
}  // namespace app::testing
