/*
 * Reads source files as text and fails on each #include line that names a Recast or Detour header.
 * One helper lists the files, one cuts the target out of a line and one judges that target. The
 * test tries the last two on fixed strings first, then runs them over each listed file. Includes
 * are not followed: a header under src/host is on the list and is scanned itself.
 */
#include <filesystem>
#include <fstream>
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

// The target of an #include line, or "" for any other line.
std::string IncludeTarget(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    // Spaces may stand between the # and the word, so the search starts again just past the #.
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    const std::size_t open = line.find_first_of("<\"", i + 7);
    if (open == std::string::npos) return "";
    // Either closing character ends the target, whichever one opened it.
    const std::size_t close = line.find_first_of(">\"", open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// A target matches by its directory or by its file name, so "Recast.h" is caught without a
// directory. The "" that stands for an ordinary line matches neither way.
bool IsNavigationLibrary(const std::string& target) {
    if (target.find("recastnavigation/") != std::string::npos) return true;
    const std::string name = fs::path(target).filename().string();
    return (name.rfind("Recast", 0) == 0 || name.rfind("Detour", 0) == 0) && fs::path(name).extension() == ".h";
}

TEST(NavigationIncludes, NoRecastOrDetourHeaderIsReachableFromGameCode) {
    EXPECT_TRUE(IsNavigationLibrary(IncludeTarget("  #  include <recastnavigation/DetourCrowd.h>")));
    EXPECT_TRUE(IsNavigationLibrary(IncludeTarget("#include \"Recast.h\"")));
    EXPECT_FALSE(IsNavigationLibrary(IncludeTarget("#include \"host/navigation/NavMeshCrowd.h\"")));

    const std::vector<fs::path> files = ReachableFromGame();
    // An empty or misplaced file list would find no bad include and pass, so one known header has
    // to turn up.
    bool sawNavigationHeader = false;
    for (const fs::path& file : files) {
        sawNavigationHeader = sawNavigationHeader || file.filename() == "NavMeshCrowd.h";
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string target = IncludeTarget(line);
            if (IsNavigationLibrary(target)) ADD_FAILURE() << file << ":" << number << " includes " << target;
        }
    }
    EXPECT_TRUE(sawNavigationHeader) << "the scan covers the navigation headers";
}

}  // namespace
