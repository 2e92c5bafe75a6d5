/*
 * Plays the final cut scene in a stepped world: an object put into the exit trigger launches the
 * car, which drives along the road until the level is won. The fixture loads the scene, counts the
 * wins and moves objects into the trigger. One test follows the timing of the drive, the other
 * what happens to the arrivals, the trigger, the canvas and the camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/action/FinalCutScene.h"
#include "game/core/GameManager.h"
#include "game/player/Follower.h"
#include "host/content/ContentHarness.h"
#include "host/path/Path.h"

namespace game::testing {
namespace {

// A road 20 long along +z, a car on it waiting at 0.5, a trigger at (0, 1, 30) for layer 8 and
// two objects of that layer ("Player", "Other") away from it.
struct CutScene : host::testing::ContentHarness {
    CutScene() {
        // The trigger's mask 256 is 1 << 8, so it reacts to layer 8, the layer of both Player and
        // Other. The fade time of 0 keeps a fade from adding to the measured drive.
        folder.Write("scenes/escape.json", R"({"objects": [
            {"name": "Managers", "components": [{"type": "GameManager", "global": false}]},
            {"name": "Road", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [0, 0, 20]], "_samplesPerSegment": 1}]},
            {"name": "Car"},
            {"name": "Canvas"},
            {"name": "Point", "position": [4, 0, 6]},
            {"name": "Camera", "position": [0, 10, -10], "components": [
                {"type": "Follower", "target": "/Player", "offset": [0, 10, -5], "smoothSpeedFollowMove": 6}]},
            {"name": "Cut", "components": [{"type": "FinalCutScene", "_follower": "/Camera", "_followPoint": "/Point",
                "_battleCanvas": "/Canvas", "_car": "/Car", "_pathSource": "/Road", "_speed": 0.1, "_fadeInTime": 0,
                "_startCarTime": 0.5}]},
            {"name": "Exit", "position": [0, 1, 30], "components": [{"type": "BoxCollider", "_isTrigger": true},
                {"type": "FinalCutSceneTrigger", "_interractionLayer": 256, "_finalCutScene": "/Cut"}]},
            {"name": "Player", "layer": 8, "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "Other", "layer": 8, "position": [10, 1, 0], "components": [{"type": "BoxCollider"}]}]})");
        LoadNow("scenes/escape.json");
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        cut = &Find<FinalCutScene>("Cut");
        // Possible only after loading, when the GameManager exists. The callback captures this, so
        // the fixture has to stay where it is while the world runs.
        Find<GameManager>("Managers").OnWon.Add([this](bool) { ++wins; });
    }

    FinalCutScene* cut = nullptr;
    int wins = 0;

    host::Vector3 Car() { return world.Find("Car")->GetTransform().Position(); }
    // Only moves the object to the trigger's centre; the world must be stepped before the entry is
    // noticed.
    void Enter(const std::string& name) { world.Find(name)->GetTransform().SetPosition({0, 1, 30}); }
};

TEST(FinalCutScene, TheCarWaitsThenDrivesToNinetyNinePercentAndWinsOnce) {
    CutScene s;
    EXPECT_EQ(s.Car(), host::Vector3(0, 0, 10));
    s.world.StepSeconds(1);
    EXPECT_EQ(s.Car(), host::Vector3(0, 0, 10));
    EXPECT_FALSE(s.cut->CarLaunched());

    s.Enter("Player");
    // -1 marks an event not seen yet; the loop ends at the win or after 480 frames, and the
    // asserts below catch either one missing.
    double launched = -1, won = -1;
    for (int frame = 0; frame < 60 * 8 && won < 0; ++frame) {
        s.world.Step();
        const double now = s.world.GetTime().GameTime();
        if (launched < 0 && s.cut->CarLaunched()) launched = now;
        if (s.wins > 0) won = now;
    }
    ASSERT_GE(launched, 0);
    ASSERT_GE(won, 0);
    // The car covers the road from 0.5 to 0.99 at 0.1 per second: 0.49 / 0.1 = 4.9 s.
    EXPECT_NEAR(won - launched, 4.9, 0.05);
    // Time beyond the win, to show that it is not reported again and the car stays put.
    s.world.StepSeconds(2);
    EXPECT_EQ(s.wins, 1);
    EXPECT_EQ(s.cut->CarMoveTime(), 0.99f);
    // 0.99 of a road 20 long is z 19.8.
    EXPECT_LT((s.Car() - host::Vector3(0, 0, 19.8f)).Magnitude(), 1e-4f);
}

TEST(FinalCutScene, TheFirstToEnterIsTakenTheTriggerHidesAndTheCameraSettlesOnThePoint) {
    CutScene s;
    s.world.StepFrames(2);
    // Looked up while both are still active, so the later checks don't depend on finding hidden
    // objects.
    const host::GameObject& exit = *s.world.Find("Exit");
    const host::GameObject& canvas = *s.world.Find("Canvas");
    s.Enter("Player");
    s.Enter("Other");
    s.world.StepFrames(2);
    ASSERT_TRUE(s.cut->CarLaunched());
    EXPECT_FALSE(s.world.Find("Player"));
    EXPECT_TRUE(s.world.Find("Other"));  // a second arrival is ignored
    EXPECT_FALSE(exit.ActiveSelf());
    EXPECT_FALSE(canvas.ActiveSelf());

    const Follower& follower = s.Find<Follower>("Camera");
    EXPECT_TRUE(follower.followPosition);
    // The scene gave the camera offset (0, 10, -5) and smoothing 6, so these values come from the
    // cut scene.
    EXPECT_LT((follower.offset - host::Vector3(0, 12, -6)).Magnitude(), 1e-5f);
    EXPECT_FLOAT_EQ(follower.smoothSpeedFollowMove, 4);
    s.world.StepSeconds(3);
    // The point (4, 0, 6) plus the offset (0, 12, -6) gives (4, 12, 0); the three seconds let the
    // smoothed follow settle there.
    EXPECT_LT((s.world.Find("Camera")->GetTransform().Position() - host::Vector3(4, 12, 0)).Magnitude(), 0.01f);
}

}  // namespace
}  // namespace game::testing
