/*
 * Exercises Event with member functions and lambdas as handlers. Handlers append to a log, so the
 * tests check order and number of calls, not just that something ran. Handlers may change the list
 * while it is being raised, and such changes count from the next raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Event.h"

namespace host {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnHit(int amount) { log->push_back(name + ":" + std::to_string(amount)); }
};

TEST(Event, DoubleSubscriptionRunsTwiceAndRemoveTakesOne) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnHit);
    e.Add(&b, &Listener::OnHit);
    e.Add(&a, &Listener::OnHit);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    log.clear();
    // Of the two entries for a, the later one goes: the remaining order is a, b. Removing the
    // earlier would leave b, a.
    e.Remove(&a, &Listener::OnHit);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
    e.Remove(&b, &Listener::OnHit);
    e.Remove(&b, &Listener::OnHit);  // not subscribed any more: nothing happens
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, HandlersChangingTheListDuringARaiseDoNotDisturbIt) {
    std::vector<std::string> log;
    Event<> e;
    // Declared first because the lambda captures it by reference; by the time a raise runs the
    // lambda, the real token has been stored.
    Event<>::Token second = 0;
    e.Add([&] {
        log.push_back("first");
        e.Remove(second);                          // still runs in this raise
        e.Add([&] { log.push_back("late"); });     // runs from the next raise on
    });
    second = e.Add([&] { log.push_back("second"); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    // The first handler runs again and adds another late one, which waits in turn, so "late"
    // appears once here.
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    Event<int, int> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise(1, 2);
}

}  // namespace
}  // namespace host
