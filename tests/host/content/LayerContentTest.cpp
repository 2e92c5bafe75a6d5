/*
 * Checks how layer names and ignored pairs in game.json reach objects, collision masks and the
 * physics rules, and how mistakes in them are reported. The valid case loads a scene into a
 * running world. The error table calls CheckContent on a folder and needs no world, and the last
 * test asks a ContentLibrary directly for its rules after a failed load.
 */
#include <gtest/gtest.h>

#include "host/content/ContentHarness.h"
#include "host/physics/ParticleSystem.h"
#include "host/physics/Physics.h"

namespace host::testing {
namespace {

// Pairs may mix names and numbers: ["Bullet", 8] means layers 11 and 8.
const char* kGame = R"({"scenes": ["scenes/a.json"],
  "layers": {"8": "Player", "9": "Enemy", "11": "Bullet"},
  "ignore": [["Bullet", "Bullet"], ["Bullet", 8]]})";

TEST(LayerContent, NamesFromGameJsonWorkOnObjectsAndMasksAndTheTableReachesThePhysics) {
    ContentHarness h;
    h.folder.Write("game.json", kGame);
    h.folder.Write("scenes/a.json", R"({"objects": [
      {"name": "Shot", "layer": "Bullet", "components": [{"type": "ParticleSystem", "_collisionMask": ["Enemy", "Default", 3]}]},
      {"name": "Old", "layer": 12, "components": [{"type": "ParticleSystem", "_collisionMask": 4096}]}]})");
    h.LoadNow("scenes/a.json");
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();

    EXPECT_EQ(h.world.Find("Shot")->Layer(), 11);
    // A mask list sets one bit per entry, by name or number: Enemy is 9, Default is 0 and 3 is
    // itself, giving 512 + 1 + 8 = 521. "Default" works although game.json does not name it.
    EXPECT_EQ(h.Find<ParticleSystem>("Shot").CollisionMask(), (1u << 9) | 1u | (1u << 3));
    EXPECT_EQ(h.world.Find("Old")->Layer(), 12);
    // A plain number is taken as the finished mask, here bit 12 alone.
    EXPECT_EQ(h.Find<ParticleSystem>("Old").CollisionMask(), 4096u);

    const LayerRules& rules = h.world.Get<Physics>().Layers();
    EXPECT_EQ(rules.Name(11), "Bullet");
    EXPECT_EQ(rules.Name(0), "Default");
    EXPECT_FALSE(rules.Touch(11, 11));
    // The pair was written as 11 then 8 and is asked for as 8 then 11, so the rule holds in both
    // directions.
    EXPECT_FALSE(rules.Touch(8, 11));
    // Pairs that are not listed still touch, as do two objects on layer 8.
    EXPECT_TRUE(rules.Touch(9, 11));
    EXPECT_TRUE(rules.Touch(8, 8));
}

// One broken setup and the error it must give: the file relative to the folder, the JSON pointer
// inside it and the exact message.
struct BadLayers {
    const char* name;
    std::string game;   // game.json
    std::string scene;  // scenes/a.json
    std::string file;
    std::string path;
    std::string message;
};

// The extra text follows a comma, so it has to be a complete member; an empty string would leave
// invalid JSON. Cases that need different layers write the whole document instead.
std::string Game(const std::string& extra) { return R"({"scenes": ["scenes/a.json"], "layers": {"11": "Bullet"}, )" + extra + "}"; }
// Must stay above the table, which copies this string while it is being initialised.
const std::string kPlain = R"({"objects": []})";

const BadLayers kBadLayers[] = {
    {"UnknownNameInIgnore", Game(R"("ignore": [["Bullet", "Ghost"]])"), kPlain, "game.json", "/ignore/0/1",
     "unknown layer \"Ghost\" (game.json's \"layers\" does not name it)"},
    {"PairOfOne", Game(R"("ignore": [["Bullet"]])"), kPlain, "game.json", "/ignore/0",
     "expected a pair of layers [\"A\", \"B\"], got an array"},
    {"PairNotAList", Game(R"("ignore": ["Bullet"])"), kPlain, "game.json", "/ignore/0",
     "expected a pair of layers [\"A\", \"B\"], got \"Bullet\""},
    {"LayerOutOfRangeInPair", Game(R"("ignore": [["Bullet", 32]])"), kPlain, "game.json", "/ignore/0/1",
     "32 is not a layer (0-31)"},
    {"IgnoreNotAList", Game(R"("ignore": {"Bullet": "Bullet"})"), kPlain, "game.json", "/ignore",
     "expected an array of layer pairs, got an object"},
    {"LayerNumberOutOfRange", R"({"scenes": [], "layers": {"32": "Far"}})", kPlain, "game.json", "/layers/32",
     "\"32\" is not a layer number (0-31)"},
    {"EmptyLayerName", R"({"scenes": [], "layers": {"3": ""}})", kPlain, "game.json", "/layers/3",
     "expected a layer name, got \"\""},
    {"NameGivenTwice", R"({"scenes": [], "layers": {"8": "Player", "9": "Player"}})", kPlain, "game.json", "/layers/9",
     "layer name \"Player\" is also layer 8's"},
    {"UnknownNameOnAnObject", Game(R"("ignore": [])"), R"({"objects": [{"layer": "Ghost"}]})", "scenes/a.json",
     "/objects/0/layer", "unknown layer \"Ghost\" (game.json's \"layers\" does not name it)"},
    {"UnknownNameInAMask", Game(R"("ignore": [])"),
     R"({"objects": [{"components": [{"type": "ParticleSystem", "_collisionMask": ["Bullet", "Ghost"]}]}]})", "scenes/a.json",
     "/objects/0/components/0/_collisionMask/1", "unknown layer \"Ghost\" (game.json's \"layers\" does not name it)"},
    {"MaskBeyond32Bits", Game(R"("ignore": [])"),
     R"({"objects": [{"components": [{"type": "ParticleSystem", "_collisionMask": 4294967296}]}]})", "scenes/a.json",
     "/objects/0/components/0/_collisionMask", "4294967296 does not fit a 32-bit layer mask"},
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadLayers& c, std::ostream* out) { *out << c.name; }

class LayerErrors : public ::testing::TestWithParam<BadLayers> {};

// What `rotwave check` lists.
TEST_P(LayerErrors, CheckNamesFileAndPointer) {
    const BadLayers& c = GetParam();
    ContentFolder folder;
    folder.Write("game.json", c.game);
    folder.Write("scenes/a.json", c.scene);
    const std::vector<ContentError> errors = CheckContent(folder.Dir());
    // Errors carry the full path, so the relative name is joined to the folder and written with
    // forward slashes before comparing.
    const std::string file = (folder.Dir() / c.file).generic_string();
    std::string all;
    for (const auto& e : errors) all += "\n  " + e.ToString();
    // Looks for the wanted error among those reported and does not require it to be the only one;
    // on failure the full list is printed.
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [&](const ContentError& e) { return e.file == file && e.path == c.path && e.message == c.message; }),
              errors.end())
        << "wanted " << c.path << ": " << c.message << "\ngot:" << all;
}

// Names the cases after their rows, so these names must be unique and limited to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LayerErrors, ::testing::ValuesIn(kBadLayers),
                         [](const ::testing::TestParamInfo<BadLayers>& info) { return std::string(info.param.name); });

// The first pair is valid and only the second names an unknown layer, yet the rules must equal
// untouched ones: nothing from a faulty game.json is applied in part.
TEST(LayerContent, AGameJsonWithErrorsKeepsTheDefaultRules) {
    ContentFolder folder;
    folder.Write("game.json", Game(R"("ignore": [["Bullet", "Bullet"], ["Bullet", "Ghost"]])"));
    ContentLibrary library(folder.Dir());
    EXPECT_FALSE(library.LoadGame().empty());
    EXPECT_TRUE(library.Layers() == LayerRules());
}

}  // namespace
}  // namespace host::testing
