/*
 * Builds a small content folder holding one tutorial scene, runs the content checker over it and
 * compares the errors found with the start of the expected texts. Check does the writing and
 * checking for one pair of stage list and extra objects, and the test feeds it a table of cases.
 * No scene is loaded or run here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tutorial/TutorialArena.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

// The folder is new on each call, so a case can't see files of another. plain.json is written
// beside the tutorial's own templates as a stage template that has a Body but no EnemyController.
std::vector<std::string> Check(const std::string& stages, const std::string& extra) {
    host::testing::ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/tutorial.json"]})");
    folder.Write("templates/plain.json", R"({"name": "Plain", "components": [{"type": "Body"}]})");
    WriteTutorial(folder, stages, extra);
    std::vector<std::string> errors;
    for (const auto& e : host::CheckContent(folder.Dir())) {
        // "<file>: <pointer>: <message>", the file given relative to the content folder
        EXPECT_EQ(e.file.substr(e.file.size() - std::string("scenes/tutorial.json").size()), "scenes/tutorial.json");
        // The 2 skips the colon and space after the file, leaving "<pointer>: <message>".
        errors.push_back(e.ToString().substr(e.file.size() + 2));
    }
    return errors;
}

TEST(TutorialContentCheck, NamesTheFileAndPointerOfEachBadValue) {
    const std::string stage = R"({"prebaf": "templates/walker.json", "index": 1})";
    // WriteTutorial lists its objects in a fixed order: the managers are 0 and the tutorial, after
    // Spawn1 at 15, is 16. Objects from `extra` therefore start at 17. Adding an object before the
    // tutorial there shifts these pointers.
    const std::string tutorial = "/objects/16/components/0/";
    struct Case {
        const char* what;
        std::string stages, extra;
        std::vector<std::string> expected;  // the start of each error
    };
    // The stages text is pasted in raw as the value of _zombies. The last case uses this: it
    // closes the list itself and goes on with `"_count": 0` as a further field of the tutorial.
    const Case cases[] = {
        {"a clean tutorial", "[" + stage + "]", R"(, {"name": "Way", "components": [{"type": "TutorialWaveTrigger", "_index": 0}]})",
         {}},
        {"a door past the lists", R"([{"prebaf": "templates/walker.json", "index": 2}])", "",
         {tutorial + "_zombies/0/index: no entry 2 in _doors, which has 2",
          tutorial + "_zombies/0/index: no entry 2 in _spawnPoints, which has 2"}},
        {"no stages", "[]", "", {tutorial + "_zombies: no stages"}},
        {"a trigger past the stages", "[" + stage + "]",
         R"(, {"name": "Way", "components": [{"type": "TutorialWaveTrigger", "_index": 1}]})",
         {"/objects/17/components/0/_index: no stage 1: the tutorial has 1 stage"}},
        {"a stage without a zombie", R"([{"prebaf": "templates/plain.json", "index": 0}])", "",
         {tutorial + "_zombies/0/prebaf: "}},
        {"no zombies released", "[" + stage + R"(], "_count": 0)", "", {tutorial + "_count: 0 is out of range"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = Check(c.stages, c.extra);
        ASSERT_EQ(errors.size(), c.expected.size()) << c.what << ": " << (errors.empty() ? "none" : errors.front());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            // rfind with start position 0 matches only at the beginning, so this is a prefix test
            // and the end of a message may change freely.
            EXPECT_EQ(errors[i].rfind(c.expected[i], 0), 0u) << c.what << ": " << errors[i];
        }
    }
    // The table compares just the pointer for this case; here the message must also name the
    // component that the template lacks.
    EXPECT_NE(Check(R"([{"prebaf": "templates/plain.json", "index": 0}])", "").at(0).find("EnemyController"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
