/*
 * Follows an upgrade from the press of a menu button to the wallet, the save file, the labels, the
 * analytics report and the player component that uses the value. The Upgrades fixture works in two
 * stages: its constructor sets up storage and analytics, and Start builds and loads the scene, so
 * a test can put save files in place between them. Most tests then step once before reading or
 * pressing. Presses act at once, without a further step, except for the timed glow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/combat/Body.h"
#include "game/combat/Shooter.h"
#include "game/player/JoystickMovement.h"
#include "game/progression/Economics.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeManager.h"
#include "host/analytics/Analytics.h"
#include "host/content/ContentHarness.h"
#include "host/render/Material.h"
#include "host/storage/MemoryStorage.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace game::testing {
namespace {

/// A wallet, the four upgrades (HP 100 to 200 by price step 50, SPEED 5 to 7, AIM and CRIT), a
/// player whose hit points and speed follow them, an effect glow, and one menu button per
/// upgrade ("HP", "SPEED", ...), each with a "Price" and an "Info" label.
struct Upgrades : host::testing::ContentHarness {
    // Owned by the world once the constructor has handed it over; this pointer only lets tests
    // look inside.
    host::MemoryStorage* storage = nullptr;
    std::shared_ptr<host::MemoryAnalyticsSink> reports = std::make_shared<host::MemoryAnalyticsSink>();

    // `hp` and `hpButton` are JSON fragments pasted into the HP upgrade and its button. A
    // non-empty `hpButton` must begin with a comma because it follows other fields.
    explicit Upgrades(int coins, const std::string& hp = R"("minimumUPGValue": 100, "maximumUPGValue": 200)",
                      const std::string& hpButton = "", bool withManager = true) {
        auto memory = std::make_unique<host::MemoryStorage>(world, "/data");
        // Taken before the move below, which leaves `memory` empty.
        storage = memory.get();
        world.SetModule(host::ModuleSlot::Storage, std::move(memory));
        world.Get<host::Analytics>().AddSink(reports);
        // Captures this object's address, so the fixture must stay where it was built.
        stored = [this](const std::string& name, const std::string& text) { storage->WriteAll("/data/" + name, text); };
        this->coins = coins;
        this->hp = hp;
        this->hpButton = hpButton;
        this->withManager = withManager;
    }

    // Writes a file under /data. Call it before Start, as the upgrades read their files when the
    // scene comes up.
    std::function<void(const std::string&, const std::string&)> stored;

    void Start() {
        // Without a manager this is an empty string, and the component list simply ends after
        // Economics.
        const std::string manager = withManager ? R"(, {"type": "UpgradeManager", "global": false, "_upgradeStructs": [
            {"type": "HP", "priceStep": 50, )" + hp + R"(},
            {"type": "SPEED", "priceStep": 10, "minimumUPGValue": 5, "maximumUPGValue": 7},
            {"type": "AIM", "priceStep": 10, "minimumUPGValue": 1, "maximumUPGValue": 2},
            {"type": "CRIT", "priceStep": 10, "minimumUPGValue": 0, "maximumUPGValue": 30}]})"
                                                : "";
        std::string buttons;
        // Each button object is named after its upgrade type, which is what lets Press and Label
        // find it by that name.
        for (const char* type : {"HP", "SPEED", "AIM", "CRIT"}) {
            const std::string extra = std::string(type) == "HP" ? hpButton : "";
            buttons += R"(, {"name": ")" + std::string(type) + R"(", "components": [{"type": "Button"},
                {"type": "UpgradeButton", "upgradeType": ")" + type + R"(", "_index": 1, "_button": ".", "_priceText": "Price",
                 "_infoText": "Info")" + extra + R"(}],
                "children": [{"name": "Price", "components": [{"type": "Text"}]},
                             {"name": "Info", "components": [{"type": "Text", "_fontSize": 20}]}]})";
        }
        // The authored 50 hit points and speed 3 differ from the upgrade minimums of 100 and 5, so
        // a test can tell whether an upgrade was applied.
        folder.Write("scenes/menu.json", R"({"objects": [
            {"name": "Managers", "components": [{"type": "Economics", "global": false, "coins": )" +
                                                 std::to_string(coins) + "}" + manager + R"(]},
            {"name": "Player", "components": [
                {"type": "Body", "_hpCount": 50}, {"type": "JoystickMovement", "_speed": 3},
                {"type": "PlayerHP", "_type": "HP", "_body": "."},
                {"type": "PlayerSPEED", "_type": "SPEED", "_joystickMovement": "."},
                {"type": "Shooter"}, {"type": "PlayerAIM", "_type": "AIM", "_shooter": "."},
                {"type": "PlayerCRIT", "_type": "CRIT", "_shooter": "."},
                {"type": "UpgradeEffects", "_upgradeObject": "Glow", "_upgradeMaterial": {
                    "_floats": [{"name": "_Alpha", "value": 0}]}, "_colors": [[1, 0, 0, 1], [0, 1, 0, 1]]}],
             "children": [{"name": "Glow", "active": false}]})" +
                                           buttons + "]}");
        LoadNow("scenes/menu.json");
        // Reports content errors as failures without stopping the test, so a typing slip in the
        // JSON is not mistaken for wrong behaviour.
        for (const auto& e : Errors()) ADD_FAILURE() << e;
    }

    void Press(const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) world.Find(button)->GetComponent<host::Button>()->Click();
    }
    // Searches below the button, because all four have children called "Price" and "Info".
    std::string Label(const std::string& button, const std::string& label) {
        return world.Find(button)->GetTransform().Find(label)->GetGameObject().GetComponent<host::Text>()->GetText();
    }
    float InfoSize(const std::string& button) {
        return world.Find(button)->GetTransform().Find("Info")->GetGameObject().GetComponent<host::Text>()->FontSize();
    }
    // Gives "<missing>" for an absent file, which keeps it distinct from an empty one.
    std::string File(const std::string& name) const {
        auto it = storage->Files().find("/data/" + name);
        return it == storage->Files().end() ? "<missing>" : it->second;
    }
    int Coins() { return Economics::Instance()->coins; }

    // Starting amount for the scene, not updated by purchases; Coins() gives the current total.
    int coins = 0;
    std::string hp;
    std::string hpButton;
    bool withManager = true;
};

TEST(Upgrades, AFirstRunShowsPrice100AndTheMinimumsAndAppliesThem) {
    Upgrades u(0);
    u.Start();
    u.world.Step();
    for (const char* type : {"HP", "SPEED", "AIM", "CRIT"}) EXPECT_EQ(u.Label(type, "Price"), "100") << type;
    EXPECT_EQ(u.Label("HP", "Info"), "100");
    EXPECT_EQ(u.Label("SPEED", "Info"), "5");
    EXPECT_EQ(u.Label("CRIT", "Info"), "0");
    EXPECT_EQ(u.Find<Body>("Player").MaxHitPoints(), 100);
    EXPECT_EQ(u.Find<Body>("Player").CurrentHitPoints(), 100);
    EXPECT_FLOAT_EQ(u.Find<JoystickMovement>("Player").Speed(), 5);
    EXPECT_FLOAT_EQ(u.Find<Shooter>("Player").Accuracy(), 1);
    EXPECT_FLOAT_EQ(u.Find<Shooter>("Player").CriticalDamageChance(), 0);
    EXPECT_EQ(u.File("HP.json"), "<missing>");  // nothing bought, nothing stored
}

TEST(Upgrades, WithoutEnoughCoinsAPressOnlyPlaysTheEffect) {
    // One coin short of the first price of 100.
    Upgrades u(99);
    u.Start();
    u.world.Step();
    u.Press("HP");
    EXPECT_TRUE(u.world.Find("Glow"));  // shown while the effect plays
    EXPECT_EQ(u.Coins(), 99);
    EXPECT_EQ(u.Label("HP", "Price"), "100");
    EXPECT_EQ(u.File("HP.json"), "<missing>");
    EXPECT_TRUE(u.reports->Reports().empty());
    // Runs past the full second that the glow takes.
    u.world.StepSeconds(1.1);
    EXPECT_FALSE(u.world.Find("Glow"));  // 0.75 s held, 0.25 s fading
}

TEST(Upgrades, BuyingStepsPaysStoresReportsAndAppliesUntilMaxed) {
    Upgrades u(100000);
    u.Start();
    u.world.Step();
    u.Press("HP");
    EXPECT_EQ(u.Coins(), 100000 - 100);
    // The price grows by its step of 50 and the value by a tenth of the range, (200 - 100) / 10 =
    // 10. Levels count from 1, so the first purchase stores 2.
    EXPECT_EQ(u.File("HP.json"), R"({"price":150,"value":110,"level":2})");
    EXPECT_EQ(u.Find<Body>("Player").MaxHitPoints(), 110);
    ASSERT_EQ(u.reports->Reports().size(), 1u);
    EXPECT_EQ(u.reports->Reports()[0].ToJson(), R"({"report":"upgrade","content_id":"HP","level":2,"condition":1})");
    // Ten purchases in all take the value from 100 to 200 and the level from 1 to 11. A price of
    // -1 marks the upgrade as maxed.
    u.Press("HP", 9);
    EXPECT_EQ(u.File("HP.json"), R"({"price":-1,"value":200,"level":11})");
    EXPECT_EQ(u.Label("HP", "Price"), "MAX");
    EXPECT_EQ(u.Label("HP", "Info"), "200");
    // The authored size of 20 grows by half at the maximum. Later presses must not enlarge it
    // again, which the last check confirms.
    EXPECT_FLOAT_EQ(u.InfoSize("HP"), 30);
    EXPECT_EQ(u.Find<Body>("Player").MaxHitPoints(), 200);
    const int coins = u.Coins();
    // The ten prices add up to 3250.
    EXPECT_EQ(coins, 100000 - (100 + 150 + 200 + 250 + 300 + 350 + 400 + 450 + 500 + 550));
    u.Press("HP", 3);
    EXPECT_EQ(u.Coins(), coins);
    EXPECT_EQ(u.reports->Reports().size(), 10u);
    EXPECT_FLOAT_EQ(u.InfoSize("HP"), 30);
}

TEST(Upgrades, AccuracyAndCriticalChanceReachTheShooter) {
    Upgrades u(1000);
    u.Start();
    u.world.Step();
    u.Press("AIM");
    u.Press("CRIT", 2);
    // AIM runs from 1 to 2, so one step adds 0.1. CRIT runs from 0 to 30, so two steps of 3 give
    // 6.
    EXPECT_FLOAT_EQ(u.Find<Shooter>("Player").Accuracy(), 1.1f);
    EXPECT_FLOAT_EQ(u.Find<Shooter>("Player").CriticalDamageChance(), 6);
}

TEST(Upgrades, SpeedFiveToSevenNeedsAnEleventhPurchaseForTheFloatSum) {
    Upgrades u(100000);
    u.Start();
    u.world.Step();
    // Each step adds 0.2, which a float cannot hold exactly. Ten additions to 5 end slightly below
    // 7, so the maximum is not yet reached.
    u.Press("SPEED", 10);
    EXPECT_NE(u.Label("SPEED", "Price"), "MAX");
    EXPECT_LT(u.Find<JoystickMovement>("Player").Speed(), 7);
    u.Press("SPEED");
    EXPECT_EQ(u.Label("SPEED", "Price"), "MAX");
    // The eleventh step would go to about 7.2 and is cut to exactly 7, which leaves the level at
    // 12 rather than 11.
    EXPECT_EQ(u.File("SPEED.json"), R"({"price":-1,"value":7,"level":12})");
    EXPECT_FLOAT_EQ(u.Find<JoystickMovement>("Player").Speed(), 7);
}

TEST(Upgrades, InfoLabelForms) {
    // With `full` the label is the value as a percentage of the minimum, so 1.1 over 1 reads 110%.
    // With `percent` the sign is only appended and 12.5 stays 12.5. A minimum of 0 cannot be
    // divided by, so the plain number is shown.
    struct Case {
        float value, minimum;
        bool full, percent;
        const char* text;
    } cases[] = {{1, 1, true, false, "100%"},       {1.1f, 1, true, false, "110%"},  {2, 1, true, false, "200%"},
                 {1.125f, 1, true, false, "112%"},  // 112.5 halves to even
                 {3, 0, true, false, "3"},  // no percentage of nothing
                 {5.2f, 5, false, false, "5.2"},    {12.5f, 0, false, true, "12.5%"}, {1234567.8f, 0, false, false, "1234568"}};
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeButton::InfoText(c.value, c.minimum, c.full, c.percent), c.text) << c.value;
    }
}

TEST(Upgrades, FullPercentReadsOneHundredToTwoHundred) {
    Upgrades u(100000, R"("minimumUPGValue": 1, "maximumUPGValue": 2)", R"(, "_fullPercent": true)");
    u.Start();
    u.world.Step();
    // The label before the first press is recorded too, giving eleven readings for ten purchases.
    std::vector<std::string> seen{u.Label("HP", "Info")};
    for (int i = 0; i < 10; ++i) {
        u.Press("HP");
        seen.push_back(u.Label("HP", "Info"));
    }
    // Rounding to whole percents hides the small drift of repeated float additions.
    EXPECT_EQ(seen, (std::vector<std::string>{"100%", "110%", "120%", "130%", "140%", "150%", "160%", "170%", "180%",
                                              "190%", "200%"}));
}

TEST(Upgrades, StoredFilesAreTakenAsStoredUnlessAllZero) {
    // A file counts as fresh only when all three fields are zero. The second row has a price, so
    // its value of 0 is used as it stands, giving 0 hit points instead of the minimum of 100.
    struct Case {
        const char* file;
        const char* price;
        const char* info;
        int hitPoints;
    } cases[] = {
        {R"({"price":0,"value":0,"level":0})", "100", "100", 100},   // all zero: fresh
        {R"({"price":200,"value":0,"level":0})", "200", "0", 0},     // level 0 with a price: stored
        {R"({"price":-1,"value":200,"level":11})", "MAX", "200", 200},
        {R"({"price":"x"})", "100", "100", 100},                      // unreadable: fresh, set aside
    };
    for (const Case& c : cases) {
        Upgrades u(0);
        u.stored("HP.json", c.file);
        u.Start();
        u.world.Step();
        EXPECT_EQ(u.Label("HP", "Price"), c.price) << c.file;
        EXPECT_EQ(u.Label("HP", "Info"), c.info) << c.file;
        EXPECT_EQ(u.Find<Body>("Player").MaxHitPoints(), c.hitPoints) << c.file;
    }
}

TEST(Upgrades, ANegativeStoredPriceBelowTheMaximumNeverBuys) {
    // 500 coins would cover an ordinary price, so only the negative price can be what blocks the
    // purchase.
    Upgrades u(500);
    u.stored("HP.json", R"({"price":-1,"value":150,"level":6})");
    u.Start();
    u.world.Step();
    // A bare comparison of coins with price would pass here, as 500 is more than -1, and paying -1
    // would add a coin.
    u.Press("HP", 2);
    EXPECT_EQ(u.Coins(), 500);
    EXPECT_EQ(u.File("HP.json"), R"({"price":-1,"value":150,"level":6})");
    // The stored value still reaches the player even though it can no longer be raised.
    EXPECT_EQ(u.Find<Body>("Player").MaxHitPoints(), 150);
}

TEST(Upgrades, AButtonWithoutAManagerDoesNothing) {
    // The range and the empty fragment repeat the defaults, only to reach the last argument.
    Upgrades u(500, R"("minimumUPGValue": 100, "maximumUPGValue": 200)", "", false);
    u.Start();
    u.world.Step();
    u.Press("HP");
    EXPECT_EQ(u.Coins(), 500);
    // Nothing fills the label in, so it keeps its empty text.
    EXPECT_EQ(u.Label("HP", "Price"), "");
    EXPECT_EQ(u.Find<Body>("Player").MaxHitPoints(), 50);  // the authored value stands
    EXPECT_TRUE(u.Errors().empty());
}

}  // namespace
}  // namespace game::testing
