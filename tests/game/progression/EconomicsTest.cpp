/*
 * Runs Economics with saving switched on, from the first read of money.json to the limits of an
 * int. At start the stored amount is added to the authored 50 and the sum is written back; later
 * changes update the total, the file and the label. Tests place their files in storage before
 * Boot, since that is when the amount is read.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/GameHarness.h"
#include "game/progression/Economics.h"
#include "host/services/Logger.h"
#include "host/ui/Text.h"

namespace game::testing {
namespace {

struct StartCase {
    const char* stored;  // money.json before the launch, nullptr: none
    int coins;           // total after start
    const char* written; // money.json after start
};

class EconomicsStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(EconomicsStart, AddsTheStoredTotalToTheAuthoredOneAndStoresIt) {
    const StartCase c = GetParam();
    GameHarness h("", R"(, "_useSave": true)");
    // Added before Boot so that messages logged while loading are caught.
    auto log = std::make_shared<host::MemoryLogSink>();
    h.world.GetLog().AddSink(log);
    if (c.stored) h.storage->WriteAll("/data/money.json", c.stored);
    h.Boot();
    EXPECT_EQ(Economics::Instance()->coins, c.coins);
    EXPECT_EQ(h.File("money.json"), c.written);
    // One log entry is expected only when a file exists but adds nothing because it cannot be
    // read. A stored 0 also leaves 50, hence its exclusion.
    EXPECT_EQ(log->Entries().size(), c.stored && c.coins == 50 && std::string(c.stored) != R"({"value":0})" ? 1u : 0u);
}

// The stored amount counts by its size, so 200 and -200 both give 250, while a value of the wrong
// type leaves the authored 50.
INSTANTIATE_TEST_SUITE_P(Files, EconomicsStart,
                         ::testing::Values(StartCase{nullptr, 50, R"({"value":50})"},
                                           StartCase{R"({"value":200})", 250, R"({"value":250})"},
                                           StartCase{R"({"value":-200})", 250, R"({"value":250})"},
                                           StartCase{R"({"value":"many"})", 50, R"({"value":50})"}));

TEST(Economics, ACorruptMoneyFileSurvivesBesideTheFreshOne) {
    GameHarness h("", R"(, "_useSave": true)");
    // The closing brace is absent, so the text cannot be parsed.
    h.storage->WriteAll("/data/money.json", "{\"value\":12");
    h.Boot();
    EXPECT_EQ(h.File("money.json.corrupt"), "{\"value\":12");
    EXPECT_EQ(h.File("money.json"), R"({"value":50})");
}

TEST(Economics, ChangesAreStoredAndShownOnlyPoppingWhenAnimated) {
    GameHarness h("", R"(, "_useSave": true)");
    h.Returning(0);
    h.Boot();
    Economics& money = *Economics::Instance();
    host::GameObject& label = *h.world.Find("Money");
    // The sign is dropped, so -5 adds 5 to the 50.
    money.AddCoins(-5, false);
    EXPECT_EQ(money.coins, 55);
    EXPECT_EQ(label.GetComponent<host::Text>()->GetText(), "55");
    h.world.StepSeconds(0.1);
    EXPECT_EQ(label.GetTransform().LocalScale(), host::Vector3::One());
    // Spending is not stopped at zero: 55 - 100 gives -45.
    money.ReduceCoins(100, false);
    EXPECT_EQ(h.File("money.json"), R"({"value":-45})");
    EXPECT_EQ(label.GetComponent<host::Text>()->GetText(), "-45");
    money.AddCoins(10, true);
    // The pop reaches 1.2 at 0.2 s and is back to normal size by 0.75 s.
    h.world.StepSeconds(0.2);
    EXPECT_NEAR(label.GetTransform().LocalScale().x, 1.2f, 1e-4);
    h.world.StepSeconds(0.55);
    EXPECT_NEAR(label.GetTransform().LocalScale().x, 1.0f, 1e-4);
}

TEST(Economics, ChangesStopAtTheIntLimitsInsteadOfWrapping) {
    GameHarness h("", R"(, "_useSave": true)");
    h.Returning(0);
    h.Boot();
    Economics& money = *Economics::Instance();
    // The size of the smallest int, 2147483648, does not itself fit an int, so it needs care even
    // before the sum is limited.
    money.AddCoins(std::numeric_limits<int>::min(), false);
    EXPECT_EQ(money.coins, std::numeric_limits<int>::max());
    money.AddCoins(7, true);
    EXPECT_EQ(h.File("money.json"), R"({"value":2147483647})");
    // From the maximum, the first call reaches 0 and the second -2147483647. Only 1 is left above
    // the minimum, so taking 5 more has to stop there.
    money.ReduceCoins(std::numeric_limits<int>::max(), false);
    money.ReduceCoins(std::numeric_limits<int>::max(), false);
    money.ReduceCoins(5, false);
    EXPECT_EQ(money.coins, std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace game::testing
