/*
 * Tests calls scheduled by name with Invoke and InvokeRepeating. World steps advance game time,
 * due calls write "probe.Ping" to the journal, and Pings counts those entries. The fixture adds
 * the probe inside a batch so that the journal is attached before Awake runs, then clears what
 * setup wrote.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace host::testing {
namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    DelayedCallTest() {
        GameObject& o = world.CreateGameObject("p");
        world.BeginBatch();
        probe = &o.AddComponent<Probe>();
        probe->journal = &journal;
        world.EndBatch();
        probe->SetEnabled(false);  // delayed calls run on disabled components too
        journal.clear();
    }
    int Pings() const { return int(std::count(journal.begin(), journal.end(), "probe.Ping")); }

    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    Probe* probe = nullptr;
};

TEST_F(DelayedCallTest, RunsOnceAfterItsDelayInGameTime) {
    // At half speed, 1.9 seconds of stepping give 0.95 of game time, short of the delay of 1;
    // another 0.2 brings it to 1.05.
    world.GetTime().SetTimeScale(0.5f);
    probe->Invoke("Ping", 1.0f);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    world.StepSeconds(1.9);
    EXPECT_EQ(Pings(), 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(Pings(), 1);
    EXPECT_FALSE(probe->IsInvoking());
}

TEST_F(DelayedCallTest, CancelStopsPendingCallsOfThatName) {
    // Two calls of the same name are pending, so one cancel has to remove both.
    probe->Invoke("Ping", 0.5f);
    probe->Invoke("Ping", 0.7f);
    probe->CancelInvoke("Ping");
    world.StepSeconds(1);
    EXPECT_EQ(Pings(), 0);
}

TEST_F(DelayedCallTest, RepeatingCallsRunUntilCancelled) {
    probe->InvokeRepeating("Ping", 0.1f, 0.25f);
    world.StepSeconds(1.0);  // 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(Pings(), 4);
    probe->CancelInvoke();
    world.StepSeconds(1.0);
    EXPECT_EQ(Pings(), 4);
}

TEST_F(DelayedCallTest, UnknownOperationIsReportedAndIgnored) {
    auto sink = std::make_shared<MemoryLogSink>();
    world.GetLog().AddSink(sink);
    probe->Invoke("Nope", 0.1f);
    // An unknown name is never queued; the warning comes at once, without a step.
    EXPECT_FALSE(probe->IsInvoking());
    ASSERT_EQ(sink->Entries().size(), 1u);
    EXPECT_EQ(sink->Entries()[0].kind, LogKind::Warning);
    EXPECT_NE(sink->Entries()[0].text.find("\"Nope\""), std::string::npos);
}

TEST_F(DelayedCallTest, CallsDieWithTheComponent) {
    probe->Invoke("Ping", 0.1f);
    world.Destroy(*probe);
    world.StepSeconds(0.5);
    EXPECT_EQ(Pings(), 0);
}

}  // namespace
}  // namespace host::testing
