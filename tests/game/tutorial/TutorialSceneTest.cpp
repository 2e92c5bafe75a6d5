/*
 * Loads the tutorial scene written by WriteTutorial and steps the world's clock to see a stage
 * pass from door and showcase through release to the end of its zombies. Most tests use the
 * Tutorial fixture, which has its own game manager and counts wins; the reload test boots the
 * whole game through GameHarness instead. The step lengths follow one timeline per stage: zombie
 * on show by 0.4 s, camera on it from 0.8 s, back to play at 4.8 s, second zombie released at 5.2
 * s, stage activated at 5.6 s. Changing one of these delays in the tutorial moves the checks of
 * several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game/combat/Shooter.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/player/Follower.h"
#include "game/tutorial/TutorialArena.h"
#include "game/tutorial/TutorialScene.h"
#include "host/content/ContentHarness.h"
#include "host/render/Renderer.h"
#include "host/ui/Text.h"

namespace game::testing {
namespace {

// Stage 0 and 1 come through door 0, stage 2 through door 1.
constexpr const char* kThreeStages = R"([
    {"prebaf": "templates/walker.json", "name": "Walker", "info": "Slow and steady.", "index": 0},
    {"prebaf": "templates/big.json", "name": "Big one", "info": "Hits hard.", "index": 0},
    {"prebaf": "templates/walker.json", "name": "Walker again", "info": "Two at once.", "index": 1}])";

// Writes, loads and looks up in that order, and reports each load error as a test failure. The win
// handler captures `this`, so the fixture has to stay where it was built for as long as the game
// manager can fire.
struct Tutorial : host::testing::ContentHarness {
    explicit Tutorial(const std::string& stages = kThreeStages, const std::string& extra = "") {
        WriteTutorial(folder, stages, extra);
        LoadNow("scenes/tutorial.json");
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        tutorial = &Find<TutorialScene>("Tutorial");
        Find<GameManager>("Managers").OnWon.Add([this](bool) { ++wins; });
    }

    TutorialScene* tutorial = nullptr;
    int wins = 0;

    // Objects marked for destruction can still be in the world's list, so they are filtered out.
    // Without that, a showcase zombie on its way out would be counted with the released group.
    std::vector<host::GameObject*> Alive(const std::string& name) {
        std::vector<host::GameObject*> found;
        for (const auto& o : world.Objects()) {
            if (o->Name() == name && !o->IsDestroying()) found.push_back(o.get());
        }
        return found;
    }
    // Also an inactive one.
    host::GameObject& Object(const std::string& name) {
        // Goes through the object list itself because the showcase labels and the backdrop start
        // inactive.
        for (const auto& o : world.Objects()) {
            if (o->Name() == name) return *o;
        }
        throw std::runtime_error("no object " + name);
    }
    float Y(const std::string& name) { return world.Find(name)->GetTransform().Position().y; }
    std::string Words() { return Find<host::Text>("Words").GetText(); }
    // Runs a stage through its showcase and release (0.4 + 0.4 + 4 + 2 × 0.4 s).
    void RunStage() { world.StepSeconds(5.7); }
    void DestroyAll(const std::string& name) {
        // Alive returns a list of its own, so destroying does not disturb the walk over it.
        for (host::GameObject* z : Alive(name)) world.Destroy(*z);
    }
};

TEST(TutorialScene, StartingTheLevelRunsStageZeroThroughItsShowcaseAndRelease) {
    Tutorial t;
    // The tutorial is not activated directly here: it has to react to the level start by itself
    // and run stage 0.
    t.Find<GameManager>("Managers").LevelStart(-1);
    EXPECT_EQ(t.tutorial->CurrentIndex(), 0);
    t.world.StepSeconds(0.45);
    EXPECT_NEAR(t.world.Find("Door0")->GetTransform().LocalEulerAngles().y, 150, 0.5);
    // At 0.45 s this one is the showcase zombie, standing at Spawn0.
    ASSERT_EQ(t.Alive("Walker").size(), 1u);
    EXPECT_EQ(t.Alive("Walker")[0]->GetTransform().Position(), host::Vector3(5, 0, 5));

    t.world.StepSeconds(0.4);  // showcase on
    EXPECT_NEAR(t.Y("Gate0"), 3, 1e-4);
    EXPECT_FALSE(t.Find<Follower>("Camera").Enabled());
    EXPECT_FALSE(t.Object("Controls").ActiveSelf());
    EXPECT_FALSE(t.Find<host::Renderer>("Wall").Enabled());
    EXPECT_TRUE(t.Object("Backdrop").ActiveSelf());
    EXPECT_TRUE(t.Object("Name").ActiveSelf());
    EXPECT_EQ(t.Find<host::Text>("Name").GetText(), "Walker");
    EXPECT_EQ(t.Find<host::Text>("Info").GetText(), "Slow and steady.");
    // The player can't shoot while the showcase is on.
    EXPECT_FALSE(t.Find<Shooter>("Player").Enabled());

    // 0.45 + 0.4 + 4 = 4.85 s, just past the end of the showcase at 4.8 s. Everything switched for
    // the showcase is checked again, so a new item to hide or disable needs a line in both blocks.
    t.world.StepSeconds(4);  // showcase off, exactly back
    EXPECT_TRUE(t.Find<Follower>("Camera").Enabled());
    EXPECT_TRUE(t.Object("Controls").ActiveSelf());
    EXPECT_TRUE(t.Find<host::Renderer>("Wall").Enabled());
    EXPECT_FALSE(t.Object("Backdrop").ActiveSelf());
    EXPECT_FALSE(t.Object("Name").ActiveSelf());
    EXPECT_FALSE(t.Object("Info").ActiveSelf());
    EXPECT_TRUE(t.Find<Shooter>("Player").Enabled());

    // The showcase zombie is gone and the group comes 0.4 s apart, each given the player.
    ASSERT_EQ(t.Alive("Walker").size(), 1u);
    EXPECT_FALSE(t.tutorial->Activated());
    t.world.StepSeconds(0.4);
    const std::vector<host::GameObject*> released = t.Alive("Walker");
    // `_count` is 2: the first came at 4.8 s and the second at 5.2 s, and it is now 5.25 s.
    ASSERT_EQ(released.size(), 2u);
    for (host::GameObject* z : released) {
        EXPECT_EQ(z->GetComponent<EnemyController>()->Target(), t.world.Find("Player"));
        EXPECT_FALSE(z->GetComponent<EnemyController>()->Captured());  // given a target, not woken
    }
    // This reaches 5.55 s, still short of 5.6 s; the next 0.1 s crosses it. Activation has to
    // wait, since from then on an empty group counts as a finished stage.
    t.world.StepSeconds(0.3);
    EXPECT_FALSE(t.tutorial->Activated());  // 0.4 s after the last one
    t.world.StepSeconds(0.1);
    EXPECT_TRUE(t.tutorial->Activated());
    EXPECT_EQ(t.tutorial->Zombies().size(), 2u);
}

// A zombie of scale s has a scale vector of length s√3: the camera, looking straight back at
// it from the offset (0, 0, 3), moves back and up by s√3 − 1.
TEST(TutorialScene, TheShowcaseCameraBacksOffForABiggerZombie) {
    // Stage 0 shows the walker: √3 − 1 ≈ 0.732, so the camera ends at (0, 0.732, 3.732) from the
    // zombie. Stage 1 shows the big one: 2√3 − 1 ≈ 2.464, giving (0, 2.464, 5.464). Both use
    // Spawn0, which is turned by 180 degrees, yet the offset is expected along the world's axes.
    for (int stage : {0, 1}) {
        Tutorial t(R"([{"prebaf": "templates/walker.json", "index": 0}, {"prebaf": "templates/big.json", "index": 0}])");
        t.tutorial->Activate(stage);
        // 0.85 s is just after the camera has taken its showcase place at 0.8 s.
        t.world.StepSeconds(0.85);
        const host::GameObject* zombie = t.Alive(stage == 0 ? "Walker" : "Big").at(0);
        const float back = (stage == 0 ? 1.0f : 2.0f) * std::sqrt(3.0f) - 1;
        const host::Vector3 expected = zombie->GetTransform().Position() + host::Vector3(0, back, 3 + back);
        const host::Transform& camera = t.world.Find("Camera")->GetTransform();
        EXPECT_LT((camera.Position() - expected).Magnitude(), 1e-3f) << "stage " << stage << ": " << camera.Position();
        EXPECT_LT((camera.Forward() - host::Vector3(0, 0, -1)).Magnitude(), 1e-4f);
    }
}

TEST(TutorialScene, ASharedDoorChainsTheNextStageAtOnceAndOtherwisePraiseOpensTheGates) {
    Tutorial t;
    // With -1 and nothing run so far, stage 0 is the one that starts.
    t.tutorial->Activate(-1);
    t.RunStage();
    ASSERT_TRUE(t.tutorial->Activated());
    t.DestroyAll("Walker");  // gone by other means than a kill
    // Two frames are enough for the tutorial to notice that its group is empty and act on it.
    t.world.StepFrames(2);
    EXPECT_EQ(t.tutorial->CurrentIndex(), 1);
    // Stages 0 and 1 share door 0, so the player has nowhere to walk to: no praise, and the gate
    // stays at its raised height of 3.
    EXPECT_EQ(t.Words(), "");
    t.world.StepSeconds(0.6);
    EXPECT_NEAR(t.Y("Gate0"), 3, 1e-4);
    ASSERT_EQ(t.Alive("Big").size(), 1u);  // the next showcase is under way

    // 0.6 + 5.2 = 5.8 s since the second stage began, past the 5.6 s it needs.
    t.world.StepSeconds(5.2);
    ASSERT_TRUE(t.tutorial->Activated());
    t.DestroyAll("Big");
    t.world.StepFrames(2);
    EXPECT_EQ(t.Words(), "Nice!");
    // Stage 2 uses door 1, so it does not start by itself. The index stays at 1 while both gates
    // go down to 0, and a trigger or another call has to start the next stage.
    EXPECT_EQ(t.tutorial->CurrentIndex(), 1);
    t.world.StepSeconds(0.6);
    EXPECT_NEAR(t.Y("Gate0"), 0, 1e-4);
    EXPECT_NEAR(t.Y("Gate1"), 0, 1e-4);
    EXPECT_EQ(t.wins, 0);
}

// The trigger's `_layer` 256 is 1 << 8, the bit of the player's layer 8. Its `_index` 2 starts the
// last stage directly, without the first two having run.
TEST(TutorialScene, TheTriggerStartsItsStageOnceAndTheLastStageWinsOnce) {
    Tutorial t(kThreeStages, R"(, {"name": "Walkway", "position": [0, 1, 30], "components": [
        {"type": "BoxCollider", "_isTrigger": true}, {"type": "TutorialWaveTrigger", "_layer": 256, "_index": 2}]})");
    host::Transform& player = t.world.Find("Player")->GetTransform();
    player.SetPosition({0, 1, 30});
    // A few frames let the physics notice that the player now overlaps the trigger.
    t.world.StepFrames(3);
    EXPECT_EQ(t.tutorial->CurrentIndex(), 2);
    // The trigger object is gone after its first use, which is what keeps it from firing again.
    EXPECT_FALSE(t.world.Find("Walkway"));
    t.world.StepSeconds(0.6);
    EXPECT_NEAR(t.Y("Gate1"), 3, 1e-4);
    EXPECT_EQ(t.world.Find("Door1")->GetTransform().LocalEulerAngles().y, 150);

    // Out and in again: nothing restarts.
    player.SetPosition({0, 1, 0});
    t.world.StepFrames(3);
    player.SetPosition({0, 1, 30});
    // The stage has now run for a little over 5.7 s, but only 5.1 s have passed since the second
    // entry. Had that entry restarted the stage, it would not be activated yet and only one of the
    // two released walkers would be there.
    t.world.StepSeconds(5.1);
    ASSERT_TRUE(t.tutorial->Activated());
    EXPECT_EQ(t.Alive("Walker").size(), 2u);

    t.DestroyAll("Walker");
    // A whole second, many frames longer than the win needs, so a win repeated on each frame would
    // show in the count.
    t.world.StepSeconds(1);
    EXPECT_EQ(t.wins, 1);
    EXPECT_FALSE(t.tutorial->Activated());
    // The last stage ends in the win alone, with no word of praise.
    EXPECT_EQ(t.Words(), "");
}

TEST(TutorialScene, AZombieLeftAliveKeepsTheStageOpenUntilItGoes) {
    Tutorial t(R"([{"prebaf": "templates/walker.json", "index": 0}])");
    t.tutorial->Activate(0);
    t.RunStage();
    std::vector<host::GameObject*> released = t.Alive("Walker");
    ASSERT_EQ(released.size(), 2u);
    t.world.Destroy(*released[0]);
    // One zombie of two is left, and a second of waiting must not close the stage: it ends when
    // the whole group is gone, not after some time.
    t.world.StepSeconds(1);
    EXPECT_TRUE(t.tutorial->Activated());
    EXPECT_EQ(t.wins, 0);
    t.world.Destroy(*released[1]);
    t.world.StepFrames(2);
    EXPECT_EQ(t.wins, 1);
}

TEST(TutorialScene, AStageWithoutAnEntryDoesNothing) {
    Tutorial t;
    // The stages are 0 to 2, so 3 is the first index past the list. It has to leave the index, the
    // gate and the spawn points as they were.
    t.tutorial->Activate(3);
    t.world.StepSeconds(1);
    EXPECT_EQ(t.tutorial->CurrentIndex(), 0);
    EXPECT_NEAR(t.Y("Gate0"), 0, 1e-4);
    EXPECT_TRUE(t.Alive("Walker").empty());
}

// The game manager lives on across the reload; only the loaded tutorial hears the start.
TEST(TutorialScene, ALossReloadsTheTutorialAndTheNextStartRunsStageZeroOnce) {
    // The scene is written without its own manager, so the UI template brings in the start control
    // and the game's manager outlives the scene.
    GameHarness game;
    WriteTutorial(game.folder, kThreeStages, "", false);
    game.UseContent();
    game.Boot();
    ASSERT_EQ(game.Active(), "Tutorial");
    game.Click("Menu/Start");
    game.world.StepSeconds(0.5);
    ASSERT_EQ(game.world.FindObjectsOfType<EnemyController>().size(), 1u);
    // Half a second in, the showcase zombie is already there, so the loss interrupts a running
    // stage and the reload has to clear it away.
    GameManager::Instance()->LevelLose(false);  // a death
    game.world.StepSeconds(2.1);
    ASSERT_EQ(game.Active(), "Tutorial");
    ASSERT_TRUE(game.world.FindObjectsOfType<EnemyController>().empty());
    // If the unloaded tutorial had kept its subscription, this would be 3.
    EXPECT_EQ(GameManager::Instance()->OnLevelStarted.Count(), 2u);  // this tutorial and the screens
    game.Click("Menu/Start");
    game.world.StepSeconds(0.5);
    EXPECT_EQ(game.world.FindObjectsOfType<EnemyController>().size(), 1u);
    EXPECT_EQ(game.world.FirstOfType<TutorialScene>()->CurrentIndex(), 0);
}

}  // namespace
}  // namespace game::testing
