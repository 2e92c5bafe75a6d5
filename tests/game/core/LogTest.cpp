/*
 * Checks the exact text of coloured log lines by collecting a world's log entries in memory. The
 * fixture sets the debug switch and empties the black list before each test and resets both
 * afterwards, because they are static and would carry over into other tests. EnemyProbe makes its
 * calls from named methods, since the log finds the calling class and method by itself.
 */
#include <gtest/gtest.h>

#include "game/core/Log.h"
#include "host/core/World.h"

namespace game {
namespace {

// The names of this struct and its methods appear in the expected lines, so renaming one changes
// the results.
struct EnemyProbe {
    void Shout() { Log::_("EC > hunting"); }
    void Quiet() { Log::AddToBlackList(); }
    void Announce() { Log::Event(); }
    void AnnounceWithParams() { Log::Event(true); }
    void Detail() { Log::Event(42); }
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetLog().AddSink(sink);
        Log::debug = true;
        Log::ClearBlackList();
    }
    void TearDown() override {
        Log::debug = false;
        Log::ClearBlackList();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& e : sink->Entries()) lines.push_back(e.text);
        return lines;
    }

    host::World world;
    std::shared_ptr<host::MemoryLogSink> sink = std::make_shared<host::MemoryLogSink>();
};

TEST_F(LogTest, ColoursWholeLinesWithUpperCaseHex) {
    Log::_("plain");
    Log::_("cyan", Log::kCyan);
    Log::_("yellow", Log::kYellow);
    // Channels are scaled to 0 to 255 and capped: 0.5 becomes 80 in hex, 0.25 becomes 40 and 2.0
    // becomes FF. Alpha shows in the text but not in the tag.
    Log::_({host::Color(0.5f, 0.25f, 2.0f, 0.1f)}, host::Color(0.5f, 0.25f, 2.0f, 0.1f));
    // Items are joined by single spaces, so the empty third item leaves a space after the 3.
    Log::_({Log::Item("a"), Log::Item(3), Log::Item(std::string())});
    const std::vector<std::string> expected{"<color=#FF0000>plain</color>", "<color=#00FFFF>cyan</color>",
                                            "<color=#FFEB04>yellow</color>",
                                            "<color=#8040FF>(0.50, 0.25, 2.00, 0.10)</color>",
                                            "<color=#FF0000>a 3 </color>"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(LogTest, EventsNameTheCallingClassAndMethod) {
    EnemyProbe p;
    p.Announce();
    p.AnnounceWithParams();
    // An event with a number appends it and changes the tag to the short form f00, while
    // Event(true) gives the same form of line as a plain event.
    p.Detail();
    const std::vector<std::string> expected{"<color=#FFEB04>> EnemyProbe > Announce</color>",
                                            "<color=#FFEB04>> EnemyProbe > AnnounceWithParams</color>",
                                            "<color=#f00>> EnemyProbe > Detail > 42</color>"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(LogTest, BlackListSilencesTheColouredPathOfThatClassOnly) {
    EnemyProbe p;
    // The entry is for the whole class, so this one call also silences Shout and Announce.
    p.Quiet();
    p.Shout();
    p.Announce();
    p.Detail();  // events with a value skip the black list
    Log::_("still here");
    const std::vector<std::string> expected{"<color=#f00>> EnemyProbe > Detail > 42</color>",
                                            "<color=#FF0000>still here</color>"};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Log::BlackList(), std::vector<std::string>{"EnemyProbe"});
}

TEST_F(LogTest, NothingAtAllWhileTheSwitchIsOff) {
    Log::debug = false;
    EnemyProbe p;
    p.Shout();
    p.Detail();
    p.Quiet();  // works regardless
    EXPECT_TRUE(sink->Entries().empty());
    EXPECT_EQ(Log::BlackList().size(), 1u);
}

}  // namespace
}  // namespace game
