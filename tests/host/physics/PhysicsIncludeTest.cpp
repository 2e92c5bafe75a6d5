/*
 * Scans the source tree as text and fails for each line of game code or of an engine header that
 * includes a Bullet header. One helper cuts the target out of an include line and a second decides
 * whether that target is Bullet's. The test tries the pair on sample lines before running it over
 * the real files. Since no preprocessor is involved, an include inside a disabled #if block is
 * reported too.
 */
#include <filesystem>
#include <fstream>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The target of an #include line, or "" for any other line.
std::string IncludeTarget(const std::string& line) {
    // Blanks may stand before and after the '#', as the preprocessor allows. A commented-out
    // include drops out at once, because its first non-blank character is '/'.
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    const std::size_t open = line.find_first_of("<\"", i + 7);
    if (open == std::string::npos) return "";
    const std::size_t close = line.find_first_of(">\"", open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// Bullet's headers: its folders and its bt-prefixed files (btBulletDynamicsCommon.h, btVector3.h).
bool IsBulletInclude(const std::string& line) {
    std::string target = IncludeTarget(line);
    if (target.empty()) return false;
    if (target.rfind("bullet/", 0) == 0) return true;
    for (const char* folder : {"BulletCollision/", "BulletDynamics/", "BulletSoftBody/", "LinearMath/", "Bullet3"})
        if (target.rfind(folder, 0) == 0) return true;
    const std::string name = fs::path(target).filename().string();
    // The size check comes first so that name[2] exists. In btVector3.h the third character is an
    // upper-case V, which tells it from an ordinary word starting with bt.
    return name.size() > 4 && name.rfind("bt", 0) == 0 && std::isupper(static_cast<unsigned char>(name[2])) &&
           fs::path(name).extension() == ".h";
}

TEST(PhysicsIncludes, NoBulletHeaderIsReachableFromGameCode) {
    EXPECT_TRUE(IsBulletInclude("#include <btBulletDynamicsCommon.h>"));
    EXPECT_TRUE(IsBulletInclude(" # include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>"));
    EXPECT_TRUE(IsBulletInclude("#include \"LinearMath/btVector3.h\""));
    EXPECT_FALSE(IsBulletInclude("#include \"host/physics/Physics.h\""));
    EXPECT_FALSE(IsBulletInclude("// #include <btBulletDynamicsCommon.h> in a comment"));

    // Game code sees its own files and the engine's headers; only engine .cpp files may name Bullet.
    const fs::path src = fs::path(ROTWAVE_SOURCE_DIR) / "src";
    // Guards against an empty pass: if the folders moved and the filters below matched nothing, no
    // failure would ever be added.
    int scannedPhysicsHeaders = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        const fs::path& file = e.path();
        bool inGame = file.string().find("/src/game/") != std::string::npos;
        bool engineHeader = file.string().find("/src/host/") != std::string::npos && file.extension() == ".h";
        if (!inGame && !engineHeader) continue;
        if (file.parent_path().filename() == "physics") ++scannedPhysicsHeaders;
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (IsBulletInclude(line)) ADD_FAILURE() << file << ":" << number << " includes Bullet: " << line;
    }
    EXPECT_GT(scannedPhysicsHeaders, 5) << "the scan covers the physics headers";
}

}  // namespace
