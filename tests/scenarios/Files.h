#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace app::testing {

/// A folder of the test's own under the temporary folder, removed (whatever its modes) at the end.
class Scratch {
public:
    explicit Scratch(const std::string& name)
        : _path(std::filesystem::temp_directory_path() / ("rotwave_play_" + name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~Scratch() {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(_path, ec)) {
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

/// The lines of a text, without their line ends.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The whole of a file, or "<missing>" when there is none (so a failed expectation says so).
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A copy of the bundled content with the test levels of tests/scenarios/fixture/scenes (the
/// training ground, the shooting range) beside its own, and WIN and LOSE buttons on every level's
/// interface (children of "/LevelUI", bound to its LevelStateChanger); removed at the end.
class FixtureContent {
public:
    explicit FixtureContent(const std::string& name)
        : _dir(std::filesystem::temp_directory_path() / ("rotwave_fixture_" + name + "_" + std::to_string(getpid()))) {
        namespace fs = std::filesystem;
        const fs::path source(ROTWAVE_SOURCE_DIR);
        fs::remove_all(_dir);
        fs::copy(source / "content", _dir, fs::copy_options::recursive);
        // The shipped interfaces move aside; the fixture's place them with the debug buttons added.
        fs::create_directories(_dir / "templates/shipped");
        for (const char* ui : {"level_ui.json", "bonus_ui.json"}) fs::rename(_dir / "templates" / ui, _dir / "templates/shipped" / ui);
        fs::copy(source / "tests/scenarios/fixture", _dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ~FixtureContent() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    FixtureContent(const FixtureContent&) = delete;
    FixtureContent& operator=(const FixtureContent&) = delete;

    /// Replaces the boot scene's level map ("[2, 3, ...]").
    void SetLevelMap(const std::string& map) const {
        const std::filesystem::path boot = _dir / "scenes/boot.json";
        std::string text = ReadFile(boot);
        const std::size_t from = text.find("\"_levelMap\": [");
        const std::size_t to = text.find(']', from);
        text.replace(from, to + 1 - from, "\"_levelMap\": " + map);
        std::ofstream(boot, std::ios::binary | std::ios::trunc) << text;
    }

    const std::filesystem::path& Dir() const { return _dir; }
    std::string String() const { return _dir.string(); }

private:
    std::filesystem::path _dir;
};

}  // namespace app::testing
