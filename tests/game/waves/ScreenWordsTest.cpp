/*
 * Checks the announcement label and the kill counter of a wave entry. A show sets the text at
 * once, fades and scales the label in within about half a second and plans a hide after its delay.
 * The Words fixture holds one label that starts invisible, with alpha and scale 0, so a finished
 * show is visible in both values.
 */
#include <gtest/gtest.h>

#include "game/waves/ScreenWords.h"
#include "game/waves/ZombieTypeCount.h"
#include "host/content/ContentHarness.h"
#include "host/ui/Text.h"

namespace game::testing {
namespace {

struct Words : host::testing::ContentHarness {
    host::Text* label = nullptr;
    ScreenWords* words = nullptr;

    Words() {
        folder.Write("scenes/words.json", R"({"objects": [{"name": "Words", "scale": [0, 0, 0], "components": [
            {"type": "Text", "_color": [1, 1, 1, 0]},
            {"type": "ScreenWords", "_positiveWords": ["Nice!"], "_textMesh": "."}]}]})");
        LoadNow("scenes/words.json");
        label = &Find<host::Text>("Words");
        words = &Find<ScreenWords>("Words");
    }
    float Alpha() const { return label->GetColor().a; }
    float Scale() const { return label->GetTransform().LocalScale().x; }
};

TEST(ScreenWords, AShowPopsInAndHidesAfterItsDelay) {
    Words w;
    w.words->ShowWave(2);
    EXPECT_EQ(w.label->GetText(), "WAVE 2");
    w.world.StepSeconds(0.55);
    EXPECT_NEAR(w.Alpha(), 1, 1e-4);
    EXPECT_NEAR(w.Scale(), 1, 1e-4);
    // 1.55 s after the show, just past the end of the hide at 1 + 0.5 = 1.5 s.
    w.world.StepSeconds(1.0);  // hidden from 1 s on, over 0.5 s
    EXPECT_NEAR(w.Alpha(), 0, 1e-4);
    EXPECT_NEAR(w.Scale(), 0, 1e-4);
    w.words->ShowPositive();
    EXPECT_EQ(w.label->GetText(), "Nice!");
}

TEST(ScreenWords, AnEarlierHideStillFiresAndHidesANewerTextEarly) {
    Words w;
    w.words->ShowCustom("first", 1);
    w.world.StepSeconds(0.8);
    // Its own hide is due at 0.8 + 2 = 2.8 s, but showing it does not cancel the one planned by
    // the first show. That one runs from 1 to 1.5 s, so at 1.6 s the newer text is set but
    // invisible.
    w.words->ShowCustom("Attention!!\nSave people and recruit them", 2);
    w.world.StepSeconds(0.8);  // the first show's hide ran at 1 s
    EXPECT_EQ(w.label->GetText(), "Attention!!\nSave people and recruit them");
    EXPECT_NEAR(w.Alpha(), 0, 1e-4);
}

TEST(ZombieTypeCount, CountsKillsUpToOneMoreThanItsCountAndTellsEachOne) {
    ZombieTypeCount entry(ZombieType::Fast, 2);
    std::vector<int> told;
    entry.OnCurrentCountChanged.Add([&](ZombieType type, int current, int count) {
        EXPECT_EQ(type, ZombieType::Fast);
        EXPECT_EQ(count, 2);
        told.push_back(current);
    });
    for (int i = 0; i < 5; ++i) entry.DecreeaseCount();
    // With a count of 2 the counter runs to 3 and stops. The fourth and fifth calls change nothing
    // and tell nobody.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace game::testing
