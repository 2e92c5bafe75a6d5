#pragma once

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "scenarios/Files.h"

namespace app::testing {

/// The bundled game's level map: the scene files of game.json in scene-number order, and the
/// scene number at each position of boot.json's `_levelMap`.
struct LevelMap {
    std::vector<std::string> scenes;
    std::vector<int> positions;
    int tutorial = -1;  // boot.json's `_tutorialLevelIndex`

    static LevelMap Bundled() {
        auto read = [](const char* rel) { return ReadFile(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content" / rel); };
        LevelMap m;
        std::smatch list;
        const std::string game = read("game.json");
        if (std::regex_search(game, list, std::regex(R"("scenes":\s*\[([^\]]*)\])"))) {
            const std::string scenes = list[1];
            const std::regex quoted(R"re("([^"]*)")re");
            for (std::sregex_iterator it(scenes.begin(), scenes.end(), quoted), end; it != end; ++it) m.scenes.push_back((*it)[1]);
        }
        std::smatch map;
        const std::string boot = read("scenes/boot.json");
        if (std::regex_search(boot, map, std::regex(R"("_levelMap":\s*\[([^\]]*)\])"))) {
            const std::string entries = map[1];
            const std::regex number(R"(-?\d+)");
            for (std::sregex_iterator it(entries.begin(), entries.end(), number), end; it != end; ++it) m.positions.push_back(std::stoi(it->str()));
        }
        std::smatch tutor;
        if (std::regex_search(boot, tutor, std::regex(R"("_tutorialLevelIndex":\s*(\d+))"))) m.tutorial = std::stoi(tutor[1].str());
        return m;
    }

    /// The scene number of `file` ("scenes/ride.json"), or -1.
    int Scene(const std::string& file) const {
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i] == file) return static_cast<int>(i);
        }
        return -1;
    }

    /// The name players see of the level at `position` (its scene's "name").
    std::string Name(int position) const { return NameOf(scenes.at(static_cast<std::size_t>(positions.at(static_cast<std::size_t>(position))))); }

    /// The "name" of the bundled scene `file`.
    static std::string NameOf(const std::string& file) {
        const std::string text = ReadFile(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content" / file);
        std::smatch name;
        return std::regex_search(text, name, std::regex(R"re("name":\s*"([^"]*)")re")) ? name[1].str() : "";
    }
};

/// The first position in the bundled level map of the scene `file` ("scenes/ride.json"), or -1.
inline int LevelPosition(const std::string& file) {
    const LevelMap map = LevelMap::Bundled();
    const int scene = map.Scene(file);
    for (std::size_t p = 0; scene >= 0 && p < map.positions.size(); ++p) {
        if (map.positions[p] == scene) return static_cast<int>(p);
    }
    return -1;
}

}  // namespace app::testing
