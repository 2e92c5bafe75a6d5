/*
 * Drives keyboard input through a stepped World and checks when presses and releases become
 * visible. Calls such as PressKey only queue an event; the input phase of the next step applies
 * it, and Update then sees the result. The tests therefore follow a strict order of queue, step,
 * then query, and count frames from 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/input/Input.h"

namespace host::testing {
namespace {

// Records, each Update, whether Space went down in that frame.
class KeyWatcher : public Component {
    RW_COMPONENT(KeyWatcher)
public:
    // Holds frame numbers rather than a count, so a test can check both when the press was seen
    // and that it was seen once.
    std::vector<std::int64_t> downFrames;

private:
    void Update() override {
        if (GetWorld().Get<Input>().GetKeyDown(Key::Space)) downFrames.push_back(GetWorld().GetTime().FrameCount());
    }
};

TEST(InputTest, KeyDownLastsOneFrameAndTheKeyStaysHeldUntilReleased) {
    World world;
    Input& input = world.Get<Input>();
    input.PressKey(Key::Space);
    EXPECT_FALSE(input.GetKeyDown(Key::Space)) << "a press applies at the next input phase";

    world.Step();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKeyDown(Key::LeftControl));

    input.PressKey(Key::Space);  // already held: no second key-down
    world.Step();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));

    input.ReleaseKey(Key::Space);
    world.Step();
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    world.Step();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST(InputTest, UpdateSeesAPressMadeDuringUpdateInTheNextFrameOnly) {
    World world;
    auto& watcher = world.CreateGameObject("w").AddComponent<KeyWatcher>();
    world.Step();
    // Frame 1 is over, so the press applies in frame 2; the four steps then run frames 2 to 5 and
    // only 2 is recorded.
    world.Get<Input>().TapKey(Key::Space);  // between frames 1 and 2
    world.StepFrames(4);
    EXPECT_EQ(watcher.downFrames, (std::vector<std::int64_t>{2}));
    EXPECT_FALSE(world.Get<Input>().GetKey(Key::Space)) << "a tap releases one frame later";
}

TEST(InputTest, FeedersRunEveryInputPhaseBeforeTheirEventsApply) {
    World world;
    Input& input = world.Get<Input>();
    int calls = 0;
    int id = 0;
    // The lambda captures id by reference because AddFeeder returns it only after the lambda
    // exists; it is read first in frame 4.
    id = input.AddFeeder([&](Input& in) {
        ++calls;
        if (world.GetTime().FrameCount() == 3) in.PressKey(Key::LeftControl);
        if (world.GetTime().FrameCount() == 4) in.RemoveFeeder(id);
    });
    world.StepFrames(3);
    EXPECT_TRUE(input.GetKeyDown(Key::LeftControl)) << "fed in frame 3, seen in frame 3";
    world.StepFrames(3);
    // Calls came in frames 1 to 4; the feeder removed itself during the fourth, so frames 5 and 6
    // add none.
    EXPECT_EQ(calls, 4);
}

TEST(InputTest, EveryKeyNameReadsBackAsItsKey) {
    // Value 0 is skipped and Count serves only as the upper bound.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        auto key = static_cast<Key>(i);
        ASSERT_FALSE(KeyName(key).empty()) << i;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(Key::LeftControl), "LeftControl");
    // Name lookup is case-sensitive.
    EXPECT_FALSE(KeyFromName("space").has_value());
    EXPECT_FALSE(KeyFromName("None").has_value());
}

}  // namespace
}  // namespace host::testing
