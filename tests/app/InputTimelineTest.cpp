/*
 * Checks a timeline of input events read from JSON in two steps. The parse tests feed it mistaken
 * texts and compare the error, which names the file and the place in the JSON. The feed tests
 * attach a parsed timeline to a world and step that world, so that events reach widgets and keys
 * as game time passes. They mostly share one small screen, whose watcher logs from inside its own
 * Update what a frame's Update sees. A callback set with SetOnFired goes in before Attach, and the
 * outcome is read from Error, Fired and the widgets after stepping.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/InputTimeline.h"
#include "app/UsageError.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/input/Input.h"
#include "host/ui/Button.h"
#include "host/ui/Joystick.h"
#include "host/ui/Slider.h"

namespace app::testing {

/// Calls back from its Update, to see what the frame's Update sees.
class UpdateWatcher : public host::Component {
    RW_COMPONENT(UpdateWatcher)
public:
    // May stay empty; Update then does nothing.
    std::function<void()> onUpdate;

private:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

namespace {

using host::Vector2;

// Turns the outcome of Parse into one string that EXPECT_EQ can compare. A text that is accepted
// gives "(parsed)", so a mistake that slips through shows up as a readable mismatch. Exceptions of
// other types are not caught here and fail the test.
std::string ParseError(const std::string& text) {
    try {
        InputTimeline::Parse(text, "in.json");
    } catch (const UsageError& e) {
        return e.what();
    }
    return "(parsed)";
}

TEST(InputTimelineParse, MistakesNameTheFileAndTheJsonPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A field that is absent is reported at the event that lacks it (/events/0), a wrong value at
    // the field itself (/events/0/time). Two rows tell number limits apart: 1e999 does not fit a
    // double and fails as the number is parsed, while 1e300 fits a double and is refused by the
    // range of "value".
    const Case cases[] = {
        {R"([])", R"(in.json: /: expected an object with "events", got array)"},
        {R"({"events": {}})", R"(in.json: /events: expected array, got object)"},
        {R"({"events": [], "speed": 2})", R"(in.json: /speed: unknown field (a timeline has only "events"))"},
        {R"({"events": [{"time": 1, "kind": "jump"}]})",
         R"(in.json: /events/0/kind: unknown event kind "jump" (expected joystick, click, slider, key, keyDown or keyUp))"},
        {R"({"events": [{"kind": "click", "path": "/A"}]})", R"(in.json: /events/0: missing "time")"},
        {R"({"events": [{"time": 0, "kind": "key", "key": "Space"}, {"time": "soon", "kind": "key", "key": "Space"}]})",
         R"(in.json: /events/1/time: expected number, got string "soon")"},
        {R"({"events": [{"time": -1, "kind": "key", "key": "Space"}]})", R"(in.json: /events/0/time: must not be negative, got -1)"},
        {R"({"events": [{"time": 1, "kind": "key", "key": "Spase"}]})", R"(in.json: /events/0/key: unknown key "Spase")"},
        {R"({"events": [{"time": 1, "kind": "joystick", "direction": [1]}]})", R"(in.json: /events/0/direction: expected [x, y], got [1])"},
        {R"({"events": [{"time": 1, "kind": "joystick", "direction": [1, "up"]}]})",
         R"(in.json: /events/0/direction/1: expected number, got string "up")"},
        {R"({"events": [{"time": 1, "kind": "slider", "path": "/A"}]})", R"(in.json: /events/0: missing "value")"},
        {R"({"events": [{"time": 1, "kind": "click", "path": "/A", "value": 3}]})",
         R"(in.json: /events/0/value: unknown field of a click event)"},
        {R"({"events": [7]})", R"(in.json: /events/0: expected an event object, got integer)"},
        {R"({"events": [{"time": 1, "kind": "click", "path": ""}]})", R"(in.json: /events/0/path: expected the path of an object, got "")"},
        {R"({"events": [{"time": 1, "kind": "slider", "path": "", "value": 1}]})",
         R"(in.json: /events/0/path: expected the path of an object, got "")"},
        {R"({"events": [{"time": 1e999, "kind": "key", "key": "Space"}]})", R"(in.json: /events/0/time: number overflow parsing '1e999')"},
        {R"({"events": [{"time": 1, "kind": "slider", "path": "/A", "value": 1e300}]})", R"(in.json: /events/0/value: 1e+300 is out of range)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;

    // 300 nested arrays, closed again so that the brackets balance, go past the limit of 256. The
    // depth error must win over the unknown field "note", and its path stops after five indices
    // instead of spelling out hundreds of them.
    const std::string deep = R"({"events": [{"time": 1, "kind": "key", "key": "Space", "note": )" + std::string(300, '[') +
                             std::string(300, ']') + "}]}";
    EXPECT_EQ(ParseError(deep), "in.json: /events/0/note/0/0/0/0/0: nests arrays and objects deeper than 256 levels");

    // The stray comma stands on the second line of the text. Of the parser's own wording only the
    // line number is checked, so the rest of the message may change.
    const std::string bad = ParseError("{\"events\": [\n  {\"time\": 1,}\n]}");
    EXPECT_TRUE(bad.starts_with("in.json: invalid JSON: ")) << bad;
    EXPECT_NE(bad.find("line 2"), std::string::npos) << bad;
}

TEST(InputTimelineParse, MissingFileIsAUsageError) {
    // A file that cannot be opened ends in the same exception type as bad content, so a caller
    // needs one handler for both.
    EXPECT_THROW(InputTimeline::Load("/nonexistent/in.json"), UsageError);
}

// A small screen: a canvas with a button, a slider and a joystick, and a watcher whose Update
// writes down what it sees each frame.
struct Screen {
    // The callbacks set up in the constructor capture `this`, so a Screen has to stay where it was
    // built: a copy's callbacks would still write to the first one.
    host::World world;
    // These three point at components of objects in `world` and are good only as long as those
    // objects live.
    host::Button* button;
    host::Slider* slider;
    host::Joystick* stick;
    int clicks = 0;
    // One entry for each Update of the watcher, in frame order, starting with frame 1 at index 0.
    std::vector<std::string> seen;

    Screen() {
        auto& canvas = world.CreateGameObject("Canvas");
        // The object names and their parent make up the paths the timelines use, here
        // /Canvas/Start. Renaming an object here breaks the JSON in the tests below.
        button = &world.CreateGameObject("Start", &canvas.GetTransform()).AddComponent<host::Button>();
        slider = &world.CreateGameObject("Aim", &canvas.GetTransform()).AddComponent<host::Slider>();
        stick = &world.CreateGameObject("Stick", &canvas.GetTransform()).AddComponent<host::Joystick>();
        button->OnClick.Add([this] { ++clicks; });
        auto& watcher = world.CreateGameObject("Watcher").AddComponent<UpdateWatcher>();
        watcher.onUpdate = [this] {
            const host::Input& input = world.Get<host::Input>();
            const Vector2 d = stick->Direction();
            // std::to_string writes a float with six decimals, hence 0.250000 in the expected
            // lines. The frame number is part of the entry, so a comparison also proves that the
            // entry belongs to the frame asked for.
            seen.push_back(std::to_string(world.GetTime().FrameCount()) + ": stick " + std::to_string(d.x) + "," +
                           std::to_string(d.y) + " clicks " + std::to_string(clicks) + " aim " + std::to_string(slider->Value()) +
                           (input.GetKeyDown(host::Key::Space) ? " space-down" : "") + (input.GetKey(host::Key::LeftControl) ? " ctrl" : ""));
        };
    }
    // Frames count from 1 and the vector from 0. A frame that was not stepped makes at() throw
    // instead of reading past the end.
    std::string Seen(int frame) const { return seen.at(static_cast<std::size_t>(frame - 1)); }
};

TEST(InputTimelineFeed, EventsReachWidgetsAndKeysBeforeTheUpdateOfTheirFrame) {
    Screen s;
    // The slider event of 1.0 s is listed before those of 0.5 s, so the timeline has to go by time
    // and not by place in the file.
    InputTimeline timeline = InputTimeline::Parse(R"({"events": [
        {"time": 1.0, "kind": "slider", "path": "/Canvas/Aim", "value": 0.25},
        {"time": 0.5, "kind": "joystick", "direction": [0, 1]},
        {"time": 0.5, "kind": "click", "path": "/Canvas/Start"},
        {"time": 1.0, "kind": "key", "key": "Space"},
        {"time": 1.0, "kind": "keyDown", "key": "LeftControl"},
        {"time": 1.5, "kind": "keyUp", "key": "LeftControl"},
        {"time": 1.5, "kind": "joystick", "path": "/Canvas/Stick", "direction": [3, 0]}
    ]})",
                                                  "in.json");
    timeline.Attach(s.world);
    // One frame more than the 90 that the last event needs.
    s.world.StepFrames(91);
    ASSERT_TRUE(timeline.Error().empty()) << timeline.Error();
    EXPECT_EQ(timeline.Fired(), 7u);

    // 1/60 s frames: 0.5 s is reached on frame 30, 1 s on frame 60, 1.5 s on frame 90.
    EXPECT_EQ(s.Seen(29), "29: stick 0.000000,0.000000 clicks 0 aim 0.000000");
    // Stick and click share a time and both show in the Update of frame 30. The stick then stays
    // pushed until the next joystick event, as frames 59 to 89 show, while the click counts once.
    EXPECT_EQ(s.Seen(30), "30: stick 0.000000,1.000000 clicks 1 aim 0.000000");
    EXPECT_EQ(s.Seen(59), "59: stick 0.000000,1.000000 clicks 1 aim 0.000000");
    // "key" is a single press: space-down shows on frame 60 and is gone on 61. "keyDown" holds:
    // ctrl shows from frame 60 through 89 and ends on frame 90, where its keyUp fires.
    EXPECT_EQ(s.Seen(60), "60: stick 0.000000,1.000000 clicks 1 aim 0.250000 space-down ctrl");
    EXPECT_EQ(s.Seen(61), "61: stick 0.000000,1.000000 clicks 1 aim 0.250000 ctrl");
    EXPECT_EQ(s.Seen(89), "89: stick 0.000000,1.000000 clicks 1 aim 0.250000 ctrl");
    // The stick's deflection is cut to length 1, as a thumb's would be.
    EXPECT_EQ(s.Seen(90), "90: stick 1.000000,0.000000 clicks 1 aim 0.250000");
}

TEST(InputTimelineFeed, EventsOfEqualTimeFireInFileOrderAndTimesCountFromAttach) {
    Screen s;
    // Ten frames pass before Attach, so time 0 falls on frame 11 and 0.1 s, six frames long, on
    // frame 16. Counted from the start of the world, 0.1 s would already be over.
    s.world.StepFrames(10);
    InputTimeline timeline = InputTimeline::Parse(R"({"events": [
        {"time": 0.1, "kind": "slider", "path": "/Canvas/Aim", "value": 0.9},
        {"time": 0.1, "kind": "slider", "path": "/Canvas/Aim", "value": 0.3},
        {"time": 0.0, "kind": "click", "path": "/Canvas/Start"}
    ]})",
                                                  "in.json");
    std::vector<std::string> fired;
    // Notes the frame and the event's place in the JSON. The pointer keeps the number from the
    // file: /events/2 fires first here and is still called /events/2.
    timeline.SetOnFired([&](const InputTimeline::Event& e, bool) {
        fired.push_back(std::to_string(s.world.GetTime().FrameCount()) + " " + e.pointer);
    });
    timeline.Attach(s.world);
    s.world.StepFrames(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"11 /events/2", "16 /events/0", "16 /events/1"}));
    // Both slider events fire in the same frame, so the later one in the file decides the value
    // that stays.
    EXPECT_FLOAT_EQ(s.slider->Value(), 0.3f);
}

TEST(InputTimelineFeed, AMissingObjectStopsTheTimelineWithFileAndPath) {
    Screen s;
    InputTimeline timeline = InputTimeline::Parse(R"({"events": [
        {"time": 0.1, "kind": "click", "path": "/Canvas/Start"},
        {"time": 0.2, "kind": "click", "path": "/Canvas/Quit"},
        {"time": 0.3, "kind": "click", "path": "/Canvas/Start"}
    ]})",
                                                  "in.json");
    timeline.Attach(s.world);
    // Frame 11 is about 0.18 s: the click of 0.1 s has fired, the one of 0.2 s is not yet due. A
    // path without an object is therefore no error until its event's time comes.
    s.world.StepFrames(11);
    EXPECT_TRUE(timeline.Error().empty());
    // Runs well past 0.3 s, where the third event would click Start again. Both counts staying at
    // 1 shows that nothing fires after the error and that the failed event is not counted.
    s.world.StepFrames(30);
    EXPECT_EQ(timeline.Error(), R"(in.json: /events/1/path: no object at "/Canvas/Quit")");
    EXPECT_EQ(timeline.Fired(), 1u);
    EXPECT_EQ(s.clicks, 1);
}

TEST(InputTimelineFeed, AWidgetOfTheWrongKindOrNoJoystickIsAnError) {
    struct Case {
        const char* events;
        const char* error;
    };
    // The second path has no leading slash and is still found: the complaint is about the Button
    // it lacks, not about an absent object.
    const Case cases[] = {
        {R"([{"time": 0, "kind": "slider", "path": "/Canvas/Start", "value": 1}])",
         R"(in.json: /events/0/path: "/Canvas/Start" has no Slider)"},
        {R"([{"time": 0, "kind": "click", "path": "Canvas/Aim"}])", R"(in.json: /events/0/path: "Canvas/Aim" has no Button)"},
        {R"([{"time": 0, "kind": "joystick", "path": "/Canvas", "direction": [1, 0]}])",
         R"(in.json: /events/0/path: "/Canvas" has no Joystick)"},
    };
    for (const Case& c : cases) {
        // Every case gets a world of its own, and its event at time 0 is due in the first step.
        Screen s;
        InputTimeline timeline = InputTimeline::Parse(std::string(R"({"events": )") + c.events + "}", "in.json");
        timeline.Attach(s.world);
        s.world.Step();
        EXPECT_EQ(timeline.Error(), c.error);
    }

    // A joystick event without a path looks for a stick by itself. With no path field to blame,
    // the error points at "kind".
    host::World empty;
    InputTimeline timeline =
        InputTimeline::Parse(R"({"events": [{"time": 0, "kind": "joystick", "direction": [1, 0]}]})", "in.json");
    timeline.Attach(empty);
    empty.Step();
    EXPECT_EQ(timeline.Error(), "in.json: /events/0/kind: no joystick in the scene");
}

TEST(InputTimelineFeed, WidgetsThatAPersonCouldNotUseLetTheEventPass) {
    Screen s;
    s.button->SetInteractable(false);
    s.slider->SetInteractable(false);
    InputTimeline timeline = InputTimeline::Parse(R"({"events": [
        {"time": 0, "kind": "click", "path": "/Canvas/Start"},
        {"time": 0, "kind": "slider", "path": "/Canvas/Aim", "value": 0.5}
    ]})",
                                                  "in.json");
    // The callback's second argument tells whether a widget took the event. For a widget that is
    // not interactable it is false, yet the callback still runs and Error stays empty, so the
    // timeline goes on.
    std::vector<bool> taken;
    timeline.SetOnFired([&](const InputTimeline::Event&, bool t) { taken.push_back(t); });
    timeline.Attach(s.world);
    s.world.Step();
    EXPECT_TRUE(timeline.Error().empty());
    EXPECT_EQ(taken, (std::vector<bool>{false, false}));
    EXPECT_EQ(s.clicks, 0);
    EXPECT_FLOAT_EQ(s.slider->Value(), 0);
}

}  // namespace
}  // namespace app::testing
