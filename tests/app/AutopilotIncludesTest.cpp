#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(ROTWAVE_SOURCE_DIR) / "src";

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The autopilot plays as a person does, from what the screen and the scene show (widgets, tags,
// names, objects), so no file of it sees the game's own classes: not the autopilot, not a goal
// file, not an app header they include on the way.
TEST(AutopilotIncludes, NoFileOfTheAutopilotIncludesAGameHeader) {
    std::vector<std::string> open;
    for (const auto& e : fs::directory_iterator(kSources / "app")) {
        const std::string name = e.path().filename().string();
        const std::string stem = e.path().stem().string();
        if (name.starts_with("Autopilot") || stem.ends_with("Goals")) open.push_back("app/" + name);
    }
    ASSERT_GE(open.size(), 12u) << "the autopilot and its goal files are not where they were";
    const std::regex include(R"re(#\s*include\s*"([^"]+)")re");
    std::set<std::string> seen;
    std::vector<std::string> offending;
    while (!open.empty()) {
        const std::string file = open.back();
        open.pop_back();
        if (!seen.insert(file).second) continue;
        const std::string text = Text(kSources / file);
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string header = (*it)[1];
            if (header.starts_with("game/")) offending.push_back(file + " includes " + header);
            if (header.starts_with("app/")) open.push_back(header);
        }
    }
    EXPECT_EQ(offending, std::vector<std::string>{});
}

}  // namespace
}  // namespace app::testing
