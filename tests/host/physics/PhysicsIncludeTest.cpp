#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Bullet's headers: its umbrella headers, its folders and its bt-prefixed files.
bool IsBulletInclude(const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    static const std::regex bullet(
        R"((^|/)(btBullet\w*\.h|bt\w+\.h)$|^(bullet/)?(BulletCollision|BulletDynamics|BulletSoftBody|LinearMath|Bullet3\w*)/)");
    std::smatch m;
    return std::regex_search(line, m, include) && std::regex_search(m[1].str(), bullet);
}

TEST(PhysicsIncludes, NoBulletHeaderIsReachableFromGameCode) {
    EXPECT_TRUE(IsBulletInclude("#include <btBulletDynamicsCommon.h>"));
    EXPECT_TRUE(IsBulletInclude(" # include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>"));
    EXPECT_TRUE(IsBulletInclude("#include \"LinearMath/btVector3.h\""));
    EXPECT_FALSE(IsBulletInclude("#include \"host/physics/Physics.h\""));
    EXPECT_FALSE(IsBulletInclude("// #include <btBulletDynamicsCommon.h> in a comment"));

    // Game code sees its own files and the engine's headers; only engine .cpp files may name Bullet.
    const fs::path src = fs::path(ROTWAVE_SOURCE_DIR) / "src";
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
