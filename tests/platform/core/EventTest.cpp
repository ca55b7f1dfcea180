#include <gtest/gtest.h>

#include "platform/core/Event.h"

namespace cw {
namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    Event<void(int)>* event = nullptr;
    Listener* other = nullptr;
    void OnValue(int v) { calls->push_back(id * 100 + v); }
    void RemoveOther(int v) {
        calls->push_back(id * 100 + v);
        event->Remove(other, &Listener::OnValue);
    }
    void AddOther(int v) {
        calls->push_back(id * 100 + v);
        event->Add(other, &Listener::OnValue);
    }
    void RemoveSelf(int v) {
        calls->push_back(id * 100 + v);
        event->Remove(this, &Listener::RemoveSelf);
    }
};

TEST(EventTest, RaiseCallsHandlersInSubscriptionOrderAndRemoveMatchesObjectAndHandler) {
    Event<void(int)> e;
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    e.Raise(0);  // no subscribers: nothing happens
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{205, 105}));
    e.Remove(&a, &Listener::RemoveSelf);  // not subscribed with this handler: no effect
    e.Remove(&b, &Listener::OnValue);
    calls.clear();
    e.Raise(7);
    EXPECT_EQ(calls, (std::vector<int>{107}));
}

TEST(EventTest, HandlersAddedOrRemovedDuringARaise) {
    Event<void(int)> e;
    std::vector<int> calls;
    Listener remover{&calls, 1, &e}, victim{&calls, 2}, adder{&calls, 3, &e}, late{&calls, 4}, self{&calls, 5, &e};
    remover.other = &victim;
    adder.other = &late;
    e.Add(&remover, &Listener::RemoveOther);
    e.Add(&victim, &Listener::OnValue);
    e.Add(&adder, &Listener::AddOther);
    e.Add(&self, &Listener::RemoveSelf);
    e.Raise(1);
    // The removed handler is skipped, the added one waits for the next raise.
    EXPECT_EQ(calls, (std::vector<int>{101, 301, 501}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{102, 302, 402}));
    EXPECT_EQ(e.count(), 4u);  // adder subscribed `late` a second time
}

// A subscriber that is an Object and dies without removing its handler, before or during a raise.
struct Mortal : Object {
    std::vector<int>* calls;
    int id;
    std::unique_ptr<Mortal>* victim = nullptr;
    Mortal(std::vector<int>* c, int i) : calls(c), id(i) {}
    void OnValue(int v) {
        calls->push_back(id * 100 + v);
        if (victim) victim->reset();
    }
};

TEST(EventTest, ADeadSubscriberIsSkipped) {
    Event<void(int)> e;
    std::vector<int> calls;
    auto killer = std::make_unique<Mortal>(&calls, 1);
    auto victim = std::make_unique<Mortal>(&calls, 2);
    auto gone = std::make_unique<Mortal>(&calls, 3);
    auto last = std::make_unique<Mortal>(&calls, 4);
    killer->victim = &victim;
    e.Add(gone.get(), &Mortal::OnValue);
    e.Add(killer.get(), &Mortal::OnValue);
    e.Add(victim.get(), &Mortal::OnValue);
    e.Add(last.get(), &Mortal::OnValue);
    gone.reset();  // died before the raise
    e.Raise(1);    // the killer's handler releases the victim, whose turn comes next
    EXPECT_EQ(calls, (std::vector<int>{101, 401}));
}

}  // namespace
}  // namespace cw
