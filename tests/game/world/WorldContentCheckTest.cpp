/*
 * Builds a small content folder around some scene objects, runs the content check on it and
 * compares the error texts. One test expects sound props to give no errors at all, and the other
 * feeds in one bad setting at a time and looks for its exact message. Check does the common work,
 * turning the errors into strings with paths relative to the folder, so that the expected texts do
 * not depend on where it lies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

// The errors `rotwave check` lists for a content folder whose only scene holds `objects`.
std::vector<std::string> Check(const std::string& objects) {
    host::testing::ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/world.json"]})");
    folder.Write("templates/broken.json", R"({"name": "Broken"})");
    folder.Write("materials/a.json", R"({"type": "Material", "_name": "A"})");
    // A and B give the props something to refer to. They also take indices 0 and 1, so the first
    // object passed in is always /objects/2 in the error pointers.
    folder.Write("scenes/world.json", R"({"objects": [{"name": "A"}, {"name": "B"}, )" + objects + "]}");
    std::vector<std::string> errors;
    const std::string prefix = folder.Dir().string() + "/";
    for (const host::ContentError& e : host::CheckContent(folder.Dir())) {
        std::string text = e.ToString();
        // Only a leading folder path is cut off; a message that starts otherwise stays whole.
        if (text.starts_with(prefix)) text.erase(0, prefix.size());
        errors.push_back(text);
    }
    return errors;
}

TEST(WorldContentCheck, GoodPropsPass) {
    // The lamp lists the same material twice just to have slots 0 and 1, which makes
    // indexOfMaterial 1 valid. The slime switches another object, A, and not itself or a parent.
    EXPECT_EQ(Check(R"({"name": "Slider", "components": [{"type": "MoveSideToSide", "points": ["/A", "/B"]}]},
        {"name": "Slime", "components": [{"type": "ActiveController", "_gameObject": "/A"}]},
        {"name": "Lamp", "components": [{"type": "Renderer", "_materials": ["materials/a.json", "materials/a.json"]},
            {"type": "SmoothColorChange", "_renderers": ["."], "indexOfMaterial": 1}]},
        {"name": "Crate", "components": [{"type": "Destructor", "_destructedTemplate": "templates/broken.json"}]})"),
              std::vector<std::string>{});
}

TEST(WorldContentCheck, EachFaultIsNamedByFileAndPointer) {
    struct Bad {
        const char* name;
        std::string objects;
        std::string error;
    };
    // Shared start of the pointers for a component on the object passed in. The nested patch case
    // writes its pointer out in full because its component sits on a child.
    const std::string at = "scenes/world.json: /objects/2/components/";
    // Range errors name both bounds, so a change to a limit or to the wording must be made here
    // too. In the material case, slots count from 0: a renderer with one material has slot 0
    // alone, and index 1 is already beyond it.
    const std::vector<Bad> cases{
        {"one point", R"({"components": [{"type": "MoveSideToSide", "points": ["/A"]}]})",
         at + "0/points: needs two points, has 1"},
        {"material slot beyond the renderer's",
         R"({"components": [{"type": "Renderer", "_materials": ["materials/a.json"]},
             {"type": "SmoothColorChange", "_renderers": ["."], "indexOfMaterial": 1}]})",
         at + "1/indexOfMaterial: slot 1 is beyond the 1 material slots of renderer 0"},
        {"patch holding its controller",
         R"({"name": "Slime", "children": [{"name": "Trigger", "components": [{"type": "ActiveController", "_gameObject": "/Slime"}]}]})",
         "scenes/world.json: /objects/2/children/0/components/0/_gameObject: names the controller's own object or one "
         "above it; name the visible patch"},
        {"controller switching itself", R"({"components": [{"type": "ActiveController", "_gameObject": "."}]})",
         at + "0/_gameObject: names the controller's own object or one above it; name the visible patch"},
        {"destructor without its broken version", R"({"components": [{"type": "Destructor"}]})",
         at + "0/_destructedTemplate: _destructedTemplate must be set"},
        {"unknown tween type",
         R"({"components": [{"type": "TweenAnimation", "tweenDatas": [{"type": "Bounce"}]}]})",
         at + R"(0/tweenDatas/0/type: expected one of "Move", "Rotate", "Scale", got "Bounce")"},
        {"negative duration",
         R"({"components": [{"type": "TweenAnimation", "tweenDatas": [{"type": "Move", "duration": -1}]}]})",
         at + "0/tweenDatas/0/duration: -1 is out of range [0, 1e+06]"},
        {"negative delay", R"({"components": [{"type": "SmoothColorChange", "delayPre": -0.5}]})",
         at + "0/delayPre: -0.5 is out of range [0, 1e+06]"},
        {"negative radius", R"({"components": [{"type": "FireBarrel", "_radius": -2}]})",
         at + "0/_radius: -2 is out of range [0, 1e+06]"},
        {"negative attack delay", R"({"components": [{"type": "Spikes", "_spikes": "/A", "_attackDelay": -1}]})",
         at + "0/_attackDelay: -1 is out of range [0, 1e+06]"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = Check(c.objects);
        // The expected text may stand anywhere in the list, so further errors from the same object
        // do not fail the case. On failure the first error found is printed as a hint.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
            << (errors.empty() ? "no errors" : errors.front());
    }
}

}  // namespace
}  // namespace game::testing
