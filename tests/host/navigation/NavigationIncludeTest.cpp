#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Files that game code can reach: everything under src/game and every engine header. Recast and
// Detour may appear only in engine .cpp files.
std::vector<fs::path> ReachableFromGame() {
    const fs::path src = fs::path(ROTWAVE_SOURCE_DIR) / "src";
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src / "game"))
        if (e.is_regular_file()) files.push_back(e.path());
    for (const auto& e : fs::recursive_directory_iterator(src / "host"))
        if (e.is_regular_file() && e.path().extension() == ".h") files.push_back(e.path());
    return files;
}

TEST(NavigationIncludes, NoRecastOrDetourHeaderIsReachableFromGameCode) {
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    const std::regex library(R"((^|/)(recastnavigation/|Recast[A-Za-z]*\.h$|Detour[A-Za-z]*\.h$))");
    const std::vector<fs::path> files = ReachableFromGame();
    ASSERT_FALSE(files.empty());
    bool sawNavigationHeader = false;
    for (const fs::path& file : files) {
        sawNavigationHeader = sawNavigationHeader || file.filename() == "NavMeshCrowd.h";
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (std::regex_search(line, m, include) && std::regex_search(m[1].str(), library))
                ADD_FAILURE() << file << ":" << number << " includes " << m[1];
        }
    }
    EXPECT_TRUE(sawNavigationHeader) << "the scan covers the navigation headers";
}

}  // namespace
