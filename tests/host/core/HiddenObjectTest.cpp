/*
 * Pins down what hiding an object does to work in progress on its components. The fixture builds a
 * squad with one member that carries a probe, so an object can be hidden directly or through its
 * parent. Hiding ends routines for good, while delayed calls keep running, and disabling only the
 * component leaves its routines alone.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/services/Logger.h"

namespace host::testing {
namespace {

// Counts once before its first wait, so starting it already gives 1 and three frames bring it to
// 4.
Routine Count(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

Routine HideOwnObject(GameObject* object, int* after) {
    co_await NextFrame{};
    object->SetActive(false);
    co_await NextFrame{};  // stopped here: never resumed
    ++*after;
}

class HiddenObjectTest : public ::testing::Test {
protected:
    int ticks = 0, after = 0;  // written by routine frames: outlive the world
    std::vector<std::string> journal;
    World world;
    GameObject& squad = world.CreateGameObject("squad");
    GameObject& member = world.CreateGameObject("member", &squad.GetTransform());
    // Member initializers run in declaration order, so the world, the objects and the journal
    // exist by the time this lambda uses them.
    Probe& probe = [this]() -> Probe& {
        auto& p = member.AddComponent<Probe>();
        p.journal = &journal;
        p.name = "member";
        return p;
    }();
};

TEST_F(HiddenObjectTest, HidingTheObjectOrAnAncestorStopsItsRoutinesForGood) {
    for (GameObject* hidden : {&member, &squad}) {
        ticks = 0;
        RoutineHandle h = probe.StartRoutine(Count(&ticks));
        world.StepFrames(3);
        ASSERT_EQ(ticks, 4);
        hidden->SetActive(false);
        EXPECT_FALSE(h.IsRunning()) << hidden->Name();
        world.StepFrames(3);
        // Showing the object again has two uses: it proves the routine stays stopped, and it lets
        // the next pass start a new one, which a hidden object would refuse.
        hidden->SetActive(true);
        world.StepFrames(3);
        EXPECT_EQ(ticks, 4) << hidden->Name() << ": nothing restarts on activation";
    }
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(HiddenObjectTest, ASwitchedOffComponentKeepsItsRoutines) {
    RoutineHandle h = probe.StartRoutine(Count(&ticks));
    probe.SetEnabled(false);
    world.StepFrames(3);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(ticks, 4);
}

TEST_F(HiddenObjectTest, DelayedCallsKeepTheirScheduleWhileHidden) {
    probe.Invoke("Ping", 0.1f);
    probe.InvokeRepeating("Ping", 0.2f, 0.2f);
    squad.SetActive(false);
    journal.clear();
    // The single call falls at 0.1 and the repeating one at 0.2 and 0.4, three in all. The next
    // repeat is still pending, so IsInvoking stays true.
    world.StepSeconds(0.45);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "member.Ping"), 3);
    EXPECT_TRUE(probe.IsInvoking("Ping"));
}

TEST_F(HiddenObjectTest, ARoutineHidingItsOwnObjectEndsAtItsNextWait) {
    probe.StartRoutine(HideOwnObject(&member, &after));
    // The first frame resumes the routine, which hides its own object while running and goes on to
    // its second wait. There it is dropped, so the later frames find nothing to resume.
    world.StepFrames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(HiddenObjectTest, NothingStartsOnAHiddenObject) {
    auto sink = std::make_shared<MemoryLogSink>();
    world.GetLog().AddSink(sink);
    squad.SetActive(false);
    RoutineHandle h = probe.StartRoutine(Count(&ticks));
    EXPECT_FALSE(h.IsRunning());
    // Zero shows that not even the part before the first wait ran.
    EXPECT_EQ(ticks, 0);
    ASSERT_EQ(sink->Entries().size(), 1u);
    EXPECT_NE(sink->Entries().front().text.find("cannot start a routine while its object is inactive"), std::string::npos);
}

}  // namespace
}  // namespace host::testing
