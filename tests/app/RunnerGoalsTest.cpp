/*
 * Sets up a runner, labelled buttons and tagged hazards in a bare world and checks which button
 * the goals press, how long they wait first and when they press none. A test asks Choose and steps
 * the world in turn, frame after frame, because the wait is measured over the world's unscaled
 * time. The last two tests turn to the entry of a stretch: when it counts as a goal, and how the
 * autopilot's stick behaves on the way to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunnerGoals.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Joystick.h"
#include "host/ui/Text.h"

namespace app {
namespace {

/// A runner at the origin heading +z with the six move buttons of a choice on screen (each
/// click noted by its label) and hazards placed by tag.
struct Choice {
    host::World world;
    std::vector<std::string> pressed;
    // In the order of `offered`, so with the default list index 1 is Jump and index 2 is Slide.
    std::vector<host::Button*> buttons;
    explicit Choice(std::vector<std::string> offered = {"Slash", "Jump", "Slide", "Roll", "Dynamite", "Fly"}) {
        world.CreateGameObject("Player").SetTag("Player");
        for (const std::string& label : offered) {
            host::GameObject& o = world.CreateGameObject(label);
            o.AddComponent<host::Text>().SetText(label);
            host::Button& b = o.AddComponent<host::Button>();
            // The label is captured by value, as the loop variable is gone by the time of a click.
            b.OnClick.Add([this, label] { pressed.push_back(label); });
            buttons.push_back(&b);
        }
        world.Step();
    }
    void Hazard(const std::string& tag, host::Vector3 at) {
        host::GameObject& o = world.CreateGameObject(tag);
        o.SetTag(tag);
        o.GetTransform().SetPosition(at);
    }
    /// Asks the goals once a frame for `seconds` of real time.
    void Run(RunnerGoals& goals, double seconds) {
        // Unscaled time goes on at full pace while the time scale is low, so `seconds` does not
        // stretch with it. Choose runs before Step and so sees the scene as the last frame left
        // it. The loop ends on the first frame at or past the end.
        const double end = world.GetTime().UnscaledTime() + seconds;
        while (world.GetTime().UnscaledTime() < end) {
            goals.Choose(world);
            world.Step();
        }
    }
};

TEST(RunnerGoals, PressesWhatClearsTheNearestHazardAhead) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, host::Vector3>> hazards;
        std::vector<std::string> offered;
        std::string expected;  // "" for no press
    };
    const std::vector<std::string> all{"Slash", "Jump", "Slide", "Roll", "Dynamite", "Fly"};
    // A lone swordsman asks for Slash and two close together for Roll, even at slightly different
    // distances (8 and 9). Without Roll on offer the pair falls back to Slash, but rocks without
    // Dynamite get no press at all. Hazards behind the runner do not count, even when nearer: the
    // gap at -2 loses to the bar at 12.
    const Case cases[] = {
        {"a gap", {{"Gap", {0, -1, 8}}}, all, "Jump"},
        {"a low bar", {{"Bar", {0, 1, 8}}}, all, "Slide"},
        {"a rock row", {{"Rocks", {0, 0, 8}}}, all, "Dynamite"},
        {"a chasm", {{"Chasm", {0, -5, 8}}}, all, "Fly"},
        {"one swordsman", {{"Swordsman", {2, 0, 8}}}, all, "Slash"},
        {"a pair of swordsmen", {{"Swordsman", {2, 0, 8}}, {"Swordsman", {-2, 0, 9}}}, all, "Roll"},
        {"a pair with no stars offered", {{"Swordsman", {2, 0, 8}}, {"Swordsman", {-2, 0, 9}}}, {"Slash", "Jump"}, "Slash"},
        {"the gap behind, the bar ahead", {{"Gap", {0, -1, -2}}, {"Bar", {0, 1, 12}}}, all, "Slide"},
        {"the nearer of two ahead", {{"Rocks", {0, 0, 20}}, {"Gap", {0, -1, 6}}}, all, "Jump"},
        {"rocks with no dynamite offered", {{"Rocks", {0, 0, 8}}}, {"Jump", "Slide"}, ""},
        {"nothing ahead", {{"Gap", {0, -1, -4}}}, all, ""},
    };
    for (const Case& c : cases) {
        Choice choice(c.offered);
        for (const auto& [tag, at] : c.hazards) choice.Hazard(tag, at);
        RunnerGoals goals;
        // Two seconds leave room for the reaction. As the whole list is compared, a second press
        // within that time would fail as well.
        choice.Run(goals, 2);
        EXPECT_EQ(choice.pressed, c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected}) << c.what;
    }
}

TEST(RunnerGoals, WaitsItsReactionInRealSecondsWhileTheGameCrawls) {
    Choice choice;
    choice.Hazard("Gap", {0, -1, 8});
    // At a fifth of the speed, 0.1 real seconds are 0.02 game seconds. A wait measured in game
    // time would take five times as long and miss the press expected below.
    choice.world.GetTime().SetTimeScale(0.2f);
    RunnerGoals goals;
    // This first call already sees the choice, so the reaction is counted from here. The two runs
    // that follow stop 0.05 s short of it and then go about 0.05 s beyond it.
    EXPECT_TRUE(goals.Choose(choice.world)) << "the choice shows: it is all there is to do";
    choice.Run(goals, RunnerGoals::kReaction - 0.05);
    EXPECT_TRUE(choice.pressed.empty());
    choice.Run(goals, 0.1);
    EXPECT_EQ(choice.pressed, std::vector<std::string>{"Jump"});
}

// A runner that struck a swordsman beside the road may still face where it stood.
TEST(RunnerGoals, AheadIsTheWayTheRunnerRunsElseTheWayItFaces) {
    for (const bool running : {true, false}) {
        Choice choice;
        host::Transform& runner = choice.world.FindWithTag("Player")->GetTransform();
        // Turned to face -z, where the bar stands; the gap lies the same 8 units away on +z.
        // Distance cannot decide, only what counts as ahead.
        runner.SetEulerAngles({0, 180, 0});
        choice.Hazard("Gap", {0, -1, 8});
        choice.Hazard("Bar", {0, 1, -8});
        RunnerGoals goals;
        const double end = choice.world.GetTime().UnscaledTime() + 2;
        while (choice.world.GetTime().UnscaledTime() < end) {
            goals.Choose(choice.world);
            // Moves towards +z while still facing -z, so the direction can come only from the
            // change of position. At 0.05 a frame, two seconds cover about 6 units, which keeps
            // the gap at 8 ahead throughout.
            if (running) runner.SetPosition(runner.Position() + host::Vector3{0, 0, 0.05f});
            choice.world.Step();
        }
        EXPECT_EQ(choice.pressed, std::vector<std::string>{running ? "Jump" : "Slide"}) << (running ? "running" : "standing");
    }
}

TEST(RunnerGoals, LeavesHiddenAndDisabledButtonsAlone) {
    Choice choice;
    choice.Hazard("Gap", {0, -1, 8});
    // Leaves Slide as the one usable button, while Jump, which a gap needs, is both disabled and
    // hidden. Pressing Slide just because it is there would be wrong.
    for (host::Button* b : choice.buttons) b->SetInteractable(false);
    choice.buttons[2]->SetInteractable(true);
    choice.buttons[1]->GetGameObject().SetActive(false);
    RunnerGoals goals;
    choice.Run(goals, 2);
    EXPECT_TRUE(choice.pressed.empty()) << "the jump is not on screen";
    // The buttons still visible are now all disabled, and disabled buttons do not count as a
    // choice on screen.
    choice.buttons[2]->GetGameObject().SetActive(false);
    EXPECT_FALSE(goals.Choose(choice.world)) << "no choice shows";
}

TEST(RunnerGoals, TheStretchEntryIsAGoalWhileItShows) {
    host::World world;
    // Null stands both for no such object and, further down, for one that is inactive.
    EXPECT_EQ(RunnerGoals::Entry(world), nullptr);
    host::GameObject& entry = world.CreateGameObject("Entry");
    entry.SetTag("StretchEntry");
    EXPECT_EQ(RunnerGoals::Entry(world), &entry);
    entry.SetActive(false);
    EXPECT_EQ(RunnerGoals::Entry(world), nullptr);
}

// Handed to the path follower, the runner's stick is hidden with the battle controls: a person
// cannot push it, and neither does the autopilot.
TEST(RunnerGoals, TheAutopilotLeavesAHiddenStickAlone) {
    host::World world;
    host::GameObject& player = world.CreateGameObject("Player");
    player.SetTag("Player");
    host::GameObject& entry = world.CreateGameObject("Entry");
    entry.SetTag("StretchEntry");
    entry.GetTransform().SetPosition({0, 0, 10});
    host::GameObject& controls = world.CreateGameObject("Controls");
    // A child of the controls, so that switching off the parent hides the stick without touching
    // the stick itself.
    host::Joystick& stick = world.CreateGameObject("Joystick", &controls.GetTransform()).AddComponent<host::Joystick>();
    Autopilot autopilot;
    autopilot.Attach(world);
    world.StepSeconds(Autopilot::kReaction + 0.2);
    // The entry lies 10 units along +z, which is a push up the stick's y axis.
    EXPECT_GT(stick.RawInput().y, 0.5f) << "on foot it walks to the entry";
    controls.SetActive(false);
    // Lets go of the stick first, so that a value other than zero afterwards could only come from
    // a new push.
    stick.Release();
    world.StepSeconds(0.5);
    EXPECT_EQ(stick.RawInput(), host::Vector2()) << "hidden";
    autopilot.Detach();
}

}  // namespace
}  // namespace app
