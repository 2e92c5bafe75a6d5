/*
 * Kills a zombie in a small loaded scene and follows the coins it spills: how many there are,
 * where they land, when their magnet starts, how their flight speeds up and what the player gains
 * by touching them. Each test builds a Spill with extra JSON fields, moves the player if the
 * distance matters, calls Kill and then steps the world to the moment of interest. The coins exist
 * as soon as Kill returns, so they can be counted or changed before the first step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/Body.h"
#include "game/combat/MoneyDrop.h"
#include "game/combat/TakebleObject.h"
#include "game/progression/Economics.h"
#include "host/content/ContentHarness.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/ui/Text.h"

namespace game::testing {

namespace {

/// Ground, a wallet with its label, a zombie ("Zombie" at the origin) that spills coins of layer
/// 9 at death, and a player ("Player" at x 10) collecting them. `drop` and `coin` are appended to
/// the money drop's and the coin's fields.
struct Spill : host::testing::ContentHarness {
    // Both arguments are pasted behind a component's last field, so each must be empty or begin
    // with a comma. Naming a field the scene already sets, as one test does with _duration, counts
    // on the later value winning.
    explicit Spill(const std::string& drop, const std::string& coin = "") {
        folder.Write("templates/ring.json", R"({"name": "Ring", "components": [
            {"type": "Renderer", "_materials": [{"_name": "ring"}]},
            {"type": "HighliteTakeble", "_color": [0, 1, 0, 0.3], "_filledCircle": "Disc", "_filledCircleRenderer": "Disc",
             "_circleRenderer": "."}],
            "children": [{"name": "Disc", "components": [{"type": "Renderer", "_materials": [{"_name": "disc"}]}]}]})");
        folder.Write("templates/coin.json", R"({"name": "Coin", "layer": 9, "components": [
            {"type": "SphereCollider", "_radius": 0.3, "_isTrigger": true},
            {"type": "TakebleObject", "_highlightedObject": "templates/ring.json", "_activateOnStart": false,
             "_autoMagnet": true)" + coin + R"(}]})");
        folder.Write("scenes/spill.json", R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [400, 1, 400]}]},
            {"name": "Wallet", "components": [{"type": "Economics", "global": false, "coins": 0}]},
            {"name": "Money", "components": [{"type": "Text"}, {"type": "MoneyPresenter", "_moneyText": "."}]},
            {"name": "Player", "position": [10, 0, 0], "components": [
                {"type": "BoxCollider", "_center": [0, 0.9, 0], "_size": [0.8, 1.8, 0.8]},
                {"type": "MoneyCollector", "_layer": 512}]},
            {"name": "Zombie", "components": [
                {"type": "Body", "_hpCount": 1, "_moneyDrop": "."},
                {"type": "MoneyDrop", "_coin": "templates/coin.json", "_player": "/Player", "_radius": 2,
                 "_jumpPower": 1, "_jumpCount": 1, "_duration": 0.5)" + drop + R"(}]}]})");
        LoadNow("scenes/spill.json");
        // Load errors are reported as failures with their text, but the test goes on.
        for (const auto& e : Errors()) ADD_FAILURE() << e;
    }

    // The pointers hold only while the coins live; a coin that is collected is destroyed, so tests
    // that step that far keep a Ref or ask again.
    std::vector<host::GameObject*> Coins() {
        std::vector<host::GameObject*> coins;
        for (TakebleObject* t : world.FindObjectsOfType<TakebleObject>()) coins.push_back(&t->GetGameObject());
        return coins;
    }
    // The zombie has 1 hit point, so this single point of damage is enough to kill it.
    void Kill() { Find<Body>("Zombie").TakeDamage(1, 0, 0); }
    void MovePlayer(host::Vector3 to) { world.Find("Player")->GetTransform().SetPosition(to); }
};

TEST(MoneyDrop, SpillsBetweenOneAndCountCoins) {
    for (int count : {1, 5}) {
        std::vector<int> seen;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            Spill s(R"(, "_count": )" + std::to_string(count));
            // Seeded after loading and right before the kill, so the spill starts from a known
            // random state.
            s.world.GetRandom().SetSeed(seed);
            s.Kill();
            seen.push_back(static_cast<int>(s.Coins().size()));
        }
        for (int n : seen) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, count);
        }
        if (count == 1) {
            EXPECT_EQ(seen, std::vector<int>(seen.size(), 1));
        } else {
            // Twelve seeds must not all give the same number, which shows that the count is drawn
            // without tying the test to particular draws.
            EXPECT_NE(*std::min_element(seen.begin(), seen.end()), *std::max_element(seen.begin(), seen.end()));
        }
    }
}

TEST(MoneyDrop, WithoutRandomnessCoinsLandEvenlyOnTheRingFirstOnPlusX) {
    Spill s(R"(, "_count": 4)");
    // The probe is an identical scene, so a seed that spills four coins there does so in s as
    // well. The loop ends only on finding such a seed.
    for (std::uint64_t seed = 1;; ++seed) {  // a seed that spills all four
        Spill probe(R"(, "_count": 4)");
        probe.world.GetRandom().SetSeed(seed);
        probe.Kill();
        if (probe.Coins().size() == 4) {
            s.world.GetRandom().SetSeed(seed);
            break;
        }
    }
    s.Kill();
    s.world.StepSeconds(0.55);  // landed, presentation not yet risen
    std::vector<host::Vector3> at;
    for (host::GameObject* c : s.Coins()) at.push_back(c->GetTransform().Position());
    ASSERT_EQ(at.size(), 4u);
    // Coin i lies at angle i * 360 / 4 on the radius of 2: at 90 degrees, x = 2 cos 90 = 0 and z =
    // 2 sin 90 = 2. The comparison relies on Coins() returning them in the order they were
    // spilled.
    const host::Vector3 expected[] = {{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {0, 0, -2}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(at[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(at[i].z, expected[i].z, 1e-3) << i;
    }
    EXPECT_FALSE(s.world.Find("Zombie"));
}

TEST(TakebleObject, APresentedCoinRisesSpinsAndFliesOneAndAHalfSecondsAfterLanding) {
    Spill s(R"(, "_count": 1)");
    s.Kill();
    host::GameObject& coin = *s.Coins().at(0);
    host::GameObject* ring = coin.GetComponent<TakebleObject>()->Highlight();
    ASSERT_TRUE(ring);
    s.world.StepSeconds(0.5 + 1.0);  // landed at 0.5, risen 1 unit over 1 s
    EXPECT_NEAR(coin.GetTransform().Position().y, 1, 0.05);
    EXPECT_NEAR(ring->GetTransform().Position().y, 0.01f, 1e-3);  // kept on the ground while it jumped
    EXPECT_FALSE(coin.GetComponent<TakebleObject>()->MagnetActivated());
    // This brings the time since the kill to 1.75 s, just past 0.5 + 1.2 = 1.7 s; at 1.5 s the
    // magnet was still off.
    s.world.StepSeconds(0.25);  // 0.5 + 1.2 s
    EXPECT_TRUE(coin.GetComponent<TakebleObject>()->MagnetActivated());
    // The ring's disc pulses in its own copy of the material.
    host::Renderer& disc = *ring->GetTransform().Find("Disc")->GetGameObject().GetComponent<host::Renderer>();
    EXPECT_LT(disc.SharedMaterial()->GetColor().a, 1);
    // The ring shows the configured green at full alpha, not the 0.3 given in _color, and the
    // disc's pulse leaves it unchanged.
    EXPECT_EQ(ring->GetComponent<host::Renderer>()->SharedMaterial()->GetColor(), host::Color(0, 1, 0, 1));
}

TEST(TakebleObject, ANonPresentableAutoMagnetFliesAfterOnePointTwoSecondsWhateverTheDelay) {
    // The jump of 3 s is still under way when the magnet starts, so the 1.2 s must count from the
    // spill and not from the landing.
    Spill s(R"(, "_count": 1, "_duration": 3)", R"(, "_presentable": false)");
    s.Kill();
    TakebleObject& coin = *s.Coins().at(0)->GetComponent<TakebleObject>();
    // A coin that is not presentable has no ring, and Highlight returns null.
    EXPECT_FALSE(coin.Highlight());
    s.world.StepSeconds(1.15);
    EXPECT_FALSE(coin.MagnetActivated());
    s.world.StepSeconds(0.1);
    EXPECT_TRUE(coin.MagnetActivated());
}

TEST(TakebleObject, FlyingGainsAccelerationPerFrameUpToTheCap) {
    Spill s(R"(, "_count": 1)", R"(, "_presentable": false, "acceleration": 0.3, "maxSpeed": 1)");
    s.MovePlayer({5000, 0, 0});  // far away: nothing is reached while we watch
    s.Kill();
    TakebleObject& coin = *s.Coins().at(0)->GetComponent<TakebleObject>();
    // Starts the flight at once, without the 1.2 s wait.
    coin.ActivateMagnet();
    std::vector<float> speeds;
    for (int i = 0; i < 6; ++i) {
        s.world.Step();
        speeds.push_back(coin.currentSpeed);
    }
    // Reaching the cap overshoots it by less than one step, then stays.
    EXPECT_NEAR(speeds[0], 0.3f, 1e-5);
    // The speed runs 0.3, 0.6, 0.9, 1.2: 0.9 is still below the cap of 1, so one more step is
    // added, and after that it stays.
    EXPECT_NEAR(speeds[3], 1.2f, 1e-5);
    EXPECT_NEAR(speeds[5], 1.2f, 1e-5);
}

TEST(TakebleObject, DefaultFlightIsOneUnitPerFrameAfterAHundredFramesAndAFarCoinArrives) {
    Spill s(R"(, "_count": 1)", R"(, "_presentable": false)");
    s.MovePlayer({25000, 0, 0});
    s.Kill();
    // A Ref, because the coin is destroyed when it reaches the player and the test checks for
    // exactly that.
    host::Ref<TakebleObject> coin = s.Coins().at(0)->GetComponent<TakebleObject>();
    coin->ActivateMagnet();
    s.world.StepFrames(100);
    EXPECT_NEAR(coin->currentSpeed, 1, 1e-4);
    s.world.StepFrames(2000);  // at the cap of 20 per frame since frame 2000
    ASSERT_TRUE(coin);
    EXPECT_NEAR(coin->currentSpeed, 20, 0.01);
    // Gaining 0.01 per frame, the coin covers about 20010 units in 2000 frames and 2000 more in
    // the next 100. The remaining 3000 or so take about 150 frames at 20, so 200 are enough.
    s.world.StepFrames(200);
    EXPECT_FALSE(coin);  // it stopped on the player instead of swinging past
    EXPECT_EQ(Economics::Instance()->coins, 20);
}

TEST(MoneyCollector, ATouchAddsTwentyWithAPopAndTheRingGoesWithTheCoin) {
    Spill s(R"(, "_count": 1)");
    // The player stands where the coin is spilled, so they touch within the first frames, long
    // before the magnet would start.
    s.MovePlayer({0, 0, 0});
    s.Kill();
    host::GameObject* ring = s.Coins().at(0)->GetComponent<TakebleObject>()->Highlight();
    ASSERT_TRUE(ring);
    s.world.StepFrames(3);
    EXPECT_EQ(Economics::Instance()->coins, 20);
    EXPECT_TRUE(s.Coins().empty());
    // Looked up by name, since the pointer taken above is no longer valid once the ring is
    // destroyed.
    EXPECT_FALSE(s.world.Find("Ring"));
    EXPECT_EQ(s.Find<host::Text>("Money").GetText(), "20");
    // Early enough to catch the label while it is still enlarged by the pop.
    s.world.StepSeconds(0.15);
    EXPECT_GT(s.world.Find("Money")->GetTransform().LocalScale().x, 1.05f);
}

}  // namespace
}  // namespace game::testing
