/*
 * Checks the limits that the content checker sets on the fields of the final cut scene and the
 * floor generator. Each case adds fields to one fixed scene, and a helper returns the resulting
 * errors with the file name cut off. The test then expects either no error or a single one with
 * the given beginning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

// "/objects/3" is the cut scene, "/objects/4" the floor generator.
std::vector<std::string> Check(const std::string& cut, const std::string& floor) {
    // Both arguments are raw JSON fields with a leading comma, or empty to keep the component's
    // defaults.
    host::testing::ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/escape.json"]})");
    folder.Write("scenes/escape.json", R"({"objects": [
        {"name": "Road", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [0, 0, 20]]}]},
        {"name": "Camera", "components": [{"type": "Follower"}]},
        {"name": "Car"},
        {"name": "Cut", "components": [{"type": "FinalCutScene", "_follower": "/Camera", "_followPoint": "/Car",
            "_battleCanvas": "/Car", "_car": "/Car", "_pathSource": "/Road")" + cut + R"(}]},
        {"name": "Floor", "components": [{"type": "TTFloorGenerator", "_pathSource": "/Road")" + floor + "}]}]}");
    std::vector<std::string> errors;
    for (const auto& e : host::CheckContent(folder.Dir())) {
        // "<file>: <pointer>: <message>", the file given relative to the content folder
        EXPECT_EQ(e.file.substr(e.file.size() - std::string("scenes/escape.json").size()), "scenes/escape.json");
        errors.push_back(e.ToString().substr(e.file.size() + 2));
    }
    return errors;
}

TEST(CutSceneContentCheck, NamesTheFileAndPointerOfEachBadValue) {
    const std::string cut = "/objects/3/components/0/";
    const std::string floor = "/objects/4/components/0/";
    struct Case {
        const char* cut;
        const char* floor;
        // A std::string, unlike the fields above, because it is joined from a pointer prefix and a
        // message.
        std::string expected;  // the start of the one error, or "" for none
    };
    // The first case sits on or just inside the limits: 0.98 passes where 0.99 fails, a fade of 0
    // is allowed but a speed of 0 is not, and 0.05 is accepted as random scale while 0.04 is
    // refused.
    const Case cases[] = {
        {R"(, "_startCarTime": 0.98, "_speed": 0.2, "_fadeInTime": 0)", R"(, "_randomScale": 0.05, "_randomX": 0)", ""},
        {R"(, "_startCarTime": 0.99)", "", cut + "_startCarTime: must be in [0, 0.99)"},
        {R"(, "_startCarTime": -0.1)", "", cut + "_startCarTime: must be in [0, 0.99)"},
        {R"(, "_speed": 0)", "", cut + "_speed: must be above 0"},
        {R"(, "_fadeInTime": -1)", "", cut + "_fadeInTime: -1 is out of range"},
        {"", R"(, "_randomScale": 0.04)", floor + "_randomScale: 0.04 is out of range"},
        {"", R"(, "_randomX": -1)", floor + "_randomX: -1 is out of range"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = Check(c.cut, c.floor);
        if (c.expected.empty()) {
            // The streamed message is evaluated only when the expectation fails, and then there is
            // a first error to read.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.expected << ": " << (errors.empty() ? "none" : errors.front());
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }
}

}  // namespace
}  // namespace game::testing
