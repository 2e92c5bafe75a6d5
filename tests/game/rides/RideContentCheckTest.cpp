/*
 * Checks that the content checker accepts the bundled ride level and reports a bad value with its
 * file, JSON pointer and message. Each check edits the level's text in a temporary copy of the
 * content, runs the checker over the whole copy and compares the error strings. One value is
 * changed at a time, so exactly one error is expected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/BundledContent.h"
#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

// These pointers count positions in the object list of scenes/ride.json, so adding or reordering
// objects ahead of the ride controller or the car means updating the indexes.
constexpr const char* kRide = "/objects/16/components/0";
constexpr const char* kCar = "/objects/11/components/0";

// The bundled content with the ride level's text changed by `edit`; the errors of that file.
template <class Edit>
std::vector<std::string> CheckRide(Edit edit) {
    host::testing::ContentFolder folder;
    const std::filesystem::path source = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";
    std::filesystem::copy(source, folder.Dir(), std::filesystem::copy_options::recursive);
    std::string scene = BundledFile("scenes/ride.json");
    edit(scene);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the checker reads the file.
    std::ofstream(folder.Dir() / "scenes/ride.json") << scene;
    std::vector<std::string> errors;
    for (const auto& e : host::CheckContent(folder.Dir())) errors.push_back(e.ToString());
    return errors;
}

// `"key": value` (a string, number or list) of the ride controller replaced by `"key": to`.
void SetValue(std::string& text, const std::string& key, const std::string& to) {
    // The search starts at the controller's type, so the same key in an earlier object is left
    // alone.
    const std::size_t at = text.find("\"" + key + "\": ", text.find("\"RideController\""));
    ASSERT_NE(at, std::string::npos) << key;
    // The 4 covers two quotes, the colon and the space: for _spawnDelay, 11 characters long, the
    // value starts 15 after the opening quote.
    const std::size_t from = at + key.size() + 4;
    std::size_t end = text[from] == '[' ? text.find(']', from) + 1 : text.find_first_of(",\n}", from);
    // A string may itself contain a comma or brace, so its end is the closing quote instead.
    if (text[from] == '"') end = text.find('"', from + 1) + 1;
    text.replace(from, end - from, to);
}

TEST(RideContentCheck, TheBundledRideLevelChecksClean) {
    const std::vector<std::string> errors = CheckRide([](std::string&) {});
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(RideContentCheck, NamesTheFileAndPointerOfEachBadRideValue) {
    struct Case {
        std::string key;
        std::string value;
        std::string expected;  // "pointer: message" after the file name
    };
    std::vector<Case> cases;
    for (const char* ref : {"_carRiding", "_playerPositionPoint", "_squadPositionPoint", "_follower", "_slider", "_spawnPoint",
                            "_enemyGenerator", "_attackRadiusPresenter", "_ray", "_carObstacle"}) {
        cases.push_back({ref, "null", std::string(kRide) + "/" + ref + ": " + ref + " must be set"});
    }
    cases.push_back({"_enemyTemplates", "[]", std::string(kRide) + "/_enemyTemplates: the ride needs at least one runner template"});
    cases.push_back({"_spawnDelay", "-1", std::string(kRide) + "/_spawnDelay: -1 is out of range"});
    for (const Case& c : cases) {
        const std::vector<std::string> errors = CheckRide([&](std::string& scene) { SetValue(scene, c.key, c.value); });
        ASSERT_EQ(errors.size(), 1u) << c.key << ": " << (errors.empty() ? "none" : errors.front());
        EXPECT_NE(errors[0].find("scenes/ride.json: " + c.expected), std::string::npos) << errors[0];
    }
}

TEST(RideContentCheck, NamesTheFileAndPointerOfEachBadCarValue) {
    struct Case {
        const char* field;
        const char* expected;
    };
    for (const Case c : {Case{R"("_time": 1.5)", "/_time: 1.5 is out of range"}, Case{R"("_time": -0.1)", "/_time: -0.1 is out of range"},
                         Case{R"("_speed": -3)", "/_speed: -3 is out of range"},
                         Case{R"("_acceleration": -2)", "/_acceleration: -2 is out of range"}}) {
        const std::vector<std::string> errors = CheckRide([&](std::string& scene) {
            const std::string car = R"("template": "templates/car.json",)";
            // The override goes in right after the car's template key. It holds a single
            // component, which is why the expected pointer ends in components/0.
            scene.replace(scene.find(car), car.size(), car + R"( "components": [{"type": "CarRiding", )" + c.field + "}],");
        });
        ASSERT_EQ(errors.size(), 1u) << c.field << ": " << (errors.empty() ? "none" : errors.front());
        EXPECT_NE(errors[0].find(std::string("scenes/ride.json: ") + kCar + c.expected), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace game::testing
