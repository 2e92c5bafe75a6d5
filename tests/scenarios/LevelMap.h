#pragma once

#include <filesystem>
#include <regex>
#include <string>

#include "scenarios/Files.h"

namespace app::testing {

/// The position in the bundled level map of the scene `file` ("scenes/ride.json"), or -1.
inline int LevelPosition(const std::string& file) {
    auto read = [](const char* rel) { return ReadFile(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content" / rel); };
    const std::string game = read("game.json");
    std::smatch list;
    if (!std::regex_search(game, list, std::regex(R"("scenes":\s*\[([^\]]*)\])"))) return -1;
    int scene = -1;
    int index = 0;
    const std::string scenes = list[1];
    const std::regex quoted(R"re("([^"]*)")re");
    for (std::sregex_iterator it(scenes.begin(), scenes.end(), quoted), end; it != end; ++it, ++index) {
        if ((*it)[1] == file) scene = index;
    }
    const std::string boot = read("scenes/boot.json");
    std::smatch map;
    if (scene < 0 || !std::regex_search(boot, map, std::regex(R"("_levelMap":\s*\[([^\]]*)\])"))) return -1;
    const std::string entries = map[1];
    int position = 0;
    const std::regex number(R"(\d+)");
    for (std::sregex_iterator it(entries.begin(), entries.end(), number), end; it != end; ++it, ++position) {
        if (std::stoi(it->str()) == scene) return position;
    }
    return -1;
}

}  // namespace app::testing
