#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "scenarios/Files.h"

namespace app::testing {

/// A copy of the bundled content whose level map plays only `scene` (appended to the scene list),
/// with a data folder of a returning player; removed at the end.
class OneLevelGame {
public:
    OneLevelGame(const std::string& name, const std::string& scene)
        : _dir(std::filesystem::temp_directory_path() / ("rotwave_level_" + name + "_" + std::to_string(getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
        fs::copy(fs::path(ROTWAVE_SOURCE_DIR) / "content", _dir / "content", fs::copy_options::recursive);
        std::string game = ReadFile(_dir / "content/game.json");
        const std::size_t list = game.find("\"scenes\"");
        const std::size_t close = game.find(']', list);
        int count = 0;
        for (std::size_t at = game.find(".json", list); at < close; at = game.find(".json", at + 1)) ++count;
        game.insert(close, ", \"" + scene + "\"");
        Write("content/game.json", game);
        // Every position of the map (one per scene) plays the new scene.
        std::string map;
        for (int i = 0; i <= count; ++i) map += (i ? ", " : "") + std::to_string(count);
        std::string boot = ReadFile(_dir / "content/scenes/boot.json");
        const std::size_t from = boot.find("\"_levelMap\": [");
        const std::size_t to = boot.find(']', from);
        boot.replace(from, to + 1 - from, "\"_levelMap\": [" + map + "]");
        // No bonus scene is left on the map.
        const std::size_t bonus = boot.find("\"_bonusLevelMap\": [");
        boot.replace(bonus, boot.find(']', bonus) + 1 - bonus, "\"_bonusLevelMap\": []");
        Write("content/scenes/boot.json", boot);
        Write("data/tutor.json", R"({"value":1})");
    }
    ~OneLevelGame() { std::filesystem::remove_all(_dir); }
    OneLevelGame(const OneLevelGame&) = delete;
    OneLevelGame& operator=(const OneLevelGame&) = delete;

    std::filesystem::path operator/(const std::string& rel) const { return _dir / rel; }
    /// Writes `text` to the file `rel` of the copy (the content, the data folder or beside them).
    void Write(const std::string& rel, const std::string& text) const {
        std::ofstream(_dir / rel, std::ios::binary | std::ios::trunc) << text;
    }

    /// `rotwave play` of one level with the copy's content and data; its output and errors in `out`.
    int Play(std::vector<std::string> extra, std::string& out) const {
        std::vector<std::string> args{"play", "--content", (_dir / "content").string(), "--data-dir", (_dir / "data").string(),
                                      "--levels", "1", "--analytics", (_dir / "analytics.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream o, e;
        const int code = RunProgram(args, o, e);
        out = o.str() + e.str();
        return code;
    }

private:
    std::filesystem::path _dir;
};

}  // namespace app::testing
