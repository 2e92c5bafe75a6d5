/*
 * Scans the source tree line by line and fails if game code or an engine header includes a
 * physics, navigation or JSON library directly. IncludeTarget pulls the header name out of a line,
 * and a table of matchers decides which library, if any, it belongs to. The first test checks that
 * recognition on sample lines, so that the scan's silence can be relied on. Checking every engine
 * header by itself makes it unnecessary to follow chains of includes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The target of an #include line, or "" for any other line.
std::string IncludeTarget(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    // The npos test comes first, so a blank line returns before it is indexed.
    if (i == std::string::npos || line[i] != '#') return "";
    // Blanks are also allowed between the hash and the word, as in "#  include".
    i = line.find_first_not_of(" \t", i + 1);
    // compare stops at the end of the string, so a line shorter than the word simply differs.
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    const std::size_t open = line.find_first_of("<\"", i + 7);
    if (open == std::string::npos) return "";
    const std::size_t close = line.find_first_of(">\"", open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Bullet: its folders and its bt-prefixed headers (btBulletDynamicsCommon.h, btVector3.h).
bool IsBullet(const std::string& target) {
    for (const char* folder : {"bullet/", "BulletCollision/", "BulletDynamics/", "BulletSoftBody/", "LinearMath/", "Bullet3"})
        if (StartsWith(target, folder)) return true;
    const std::string name = fs::path(target).filename().string();
    // The length test guards name[2], and the capital after "bt" separates btVector3.h from an
    // ordinary name such as btree.h. The cast is needed because isupper is undefined for negative
    // char values.
    return name.size() > 4 && StartsWith(name, "bt") && std::isupper(static_cast<unsigned char>(name[2])) &&
           fs::path(name).extension() == ".h";
}

bool IsRecastOrDetour(const std::string& target) {
    // The folder may stand anywhere in the path; without it, the file name must start with one of
    // the two prefixes and end in .h.
    if (target.find("recastnavigation/") != std::string::npos) return true;
    const std::string name = fs::path(target).filename().string();
    return (StartsWith(name, "Recast") || StartsWith(name, "Detour")) && fs::path(name).extension() == ".h";
}

bool IsJson(const std::string& target) { return StartsWith(target, "nlohmann/"); }

struct Library {
    const char* name;
    bool (*matches)(const std::string& target);
};
// Both tests walk this table, so a library added here is scanned for at once; it should get sample
// lines below as well.
constexpr Library kLibraries[] = {{"Bullet", IsBullet}, {"Recast/Detour", IsRecastOrDetour}, {"JSON", IsJson}};

TEST(LibraryIncludes, RecognisesTheLibrariesHeaders) {
    struct Case {
        const char* line;
        const char* library;  // nullptr: none
    };
    // The spaced samples cover blanks around the hash. The commented-out one yields an empty
    // target, because its first character is a slash and not a hash.
    for (const Case& c : {Case{"#include <btBulletDynamicsCommon.h>", "Bullet"},
                          Case{" # include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>", "Bullet"},
                          Case{"#include \"LinearMath/btVector3.h\"", "Bullet"},
                          Case{"  #  include <recastnavigation/DetourCrowd.h>", "Recast/Detour"},
                          Case{"#include \"Recast.h\"", "Recast/Detour"},
                          Case{"#include <nlohmann/json.hpp>", "JSON"},
                          Case{"#include \"host/physics/Physics.h\"", nullptr},
                          Case{"#include \"host/navigation/NavMeshCrowd.h\"", nullptr},
                          Case{"// #include <btBulletDynamicsCommon.h> in a comment", nullptr}}) {
        const std::string target = IncludeTarget(c.line);
        const char* found = nullptr;
        for (const Library& l : kLibraries)
            if (!target.empty() && l.matches(target)) found = l.name;
        // EXPECT_STREQ treats two null pointers as equal, which is how the samples without a
        // library pass.
        EXPECT_STREQ(found, c.library) << c.line;
    }
}

// Game code sees its own files and the engine's headers; only engine .cpp files may name the
// physics, navigation and JSON libraries.
TEST(LibraryIncludes, NoneIsReachableFromGameCode) {
    const fs::path src = fs::path(ROTWAVE_SOURCE_DIR) / "src";
    int engineHeaders = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        const fs::path& file = e.path();
        const bool inGame = file.string().find("/src/game/") != std::string::npos;
        // Engine .cpp files fall through both conditions and are skipped, while game files are
        // read whatever their extension.
        const bool engineHeader = file.string().find("/src/host/") != std::string::npos && file.extension() == ".h";
        if (!inGame && !engineHeader) continue;
        engineHeaders += engineHeader;
        std::ifstream in(file);
        std::string line;
        // Counting starts at 1 so that a reported position matches what an editor shows.
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string target = IncludeTarget(line);
            if (target.empty()) continue;
            for (const Library& l : kLibraries)
                if (l.matches(target)) ADD_FAILURE() << file << ":" << number << " includes " << l.name << ": " << line;
        }
    }
    // If the path patterns stopped matching, nothing would be read and the scan would pass without
    // checking anything; this minimum turns that into a failure.
    EXPECT_GT(engineHeaders, 50) << "the scan covers the engine headers";
}

}  // namespace
