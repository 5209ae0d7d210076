/*
 * Checks how Subject keeps observers per event number and passes them a payload, above all when
 * observers change the registrations while being called. CallbackObserver counts its calls, keeps
 * the last payload and then runs an optional function, through which a test can add or remove
 * observers in the middle of a notification.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BaseMessage/Subject.h"

namespace {

class CallbackObserver : public Observer {
public:
    explicit CallbackObserver(std::function<void(std::shared_ptr<void>)> fn = {}) : m_fn(std::move(fn)) {}
    void onNotify(std::shared_ptr<void> payload) override {
        ++calls;
        last = payload;
        // Calling an empty std::function throws, and observers made without an argument hold one.
        if (m_fn) m_fn(payload);
    }
    int calls = 0;
    std::shared_ptr<void> last;

private:
    std::function<void(std::shared_ptr<void>)> m_fn;
};

TEST(Subject, EventWithoutObserversIsIgnored) {
    auto subject = Subject::create();
    subject->notify(5, std::make_shared<int>(1));
    EXPECT_EQ(subject->observerCount(5), 0u);
}

TEST(Subject, NotifiesOnlyTheEventsObserversWithTheSamePayload) {
    auto subject = Subject::create();
    auto one = std::make_shared<CallbackObserver>();
    auto two = std::make_shared<CallbackObserver>();
    subject->addObserver(1, one);
    subject->addObserver(1, one);  // already there: no change
    subject->addObserver(2, two);
    auto payload = std::make_shared<int>(3);
    subject->notify(1, payload);
    EXPECT_EQ(one->calls, 1);
    EXPECT_EQ(two->calls, 0);
    // Compares pointers: the observer gets the same object, not a copy.
    EXPECT_EQ(one->last.get(), payload.get());
    EXPECT_EQ(subject->observerCount(1), 1u);
}

TEST(Subject, RemovingTheLastObserverDropsTheEvent) {
    auto subject = Subject::create();
    auto one = std::make_shared<CallbackObserver>();
    subject->removeObserver(1, one);  // nothing registered: no change
    subject->addObserver(1, one);
    subject->removeObserver(1, one);
    EXPECT_EQ(subject->observerCount(1), 0u);
    subject->notify(1, nullptr);
    EXPECT_EQ(one->calls, 0);
}

TEST(Subject, NotificationWorksOnASnapshotOfTheObservers) {
    auto subject = Subject::create();
    std::shared_ptr<CallbackObserver> a, b;
    auto late = std::make_shared<CallbackObserver>();
    // Captures by reference because b is still null here and is only assigned below.
    a = std::make_shared<CallbackObserver>([&](std::shared_ptr<void>) {
        subject->removeObserver(1, b);
        subject->addObserver(1, late);
    });
    b = std::make_shared<CallbackObserver>([&](std::shared_ptr<void>) {
        subject->removeObserver(1, a);
        subject->addObserver(1, late);
    });
    subject->addObserver(1, a);
    subject->addObserver(1, b);
    subject->notify(1, nullptr);
    // Whichever runs first removes the other, which is still called; the added one is not.
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(late->calls, 0);
    // The first round left only late registered. It was added twice but counts once, so it gets
    // one call.
    subject->notify(1, nullptr);
    EXPECT_EQ(late->calls, 1);
}

TEST(Subject, ObserverRemovedDuringItsCallStaysAliveForTheCall) {
    auto subject = Subject::create();
    // The callback holds a weak pointer, as a shared one would keep the observer alive through its
    // own function.
    std::weak_ptr<CallbackObserver> weak;
    bool aliveDuringCall = false;
    {
        auto self = std::make_shared<CallbackObserver>([&](std::shared_ptr<void>) {
            subject->removeObserver(1, weak.lock());
            // The pointer from lock() ended with the previous statement, so only a reference held
            // by the running notification can keep the observer alive here.
            aliveDuringCall = !weak.expired();
        });
        weak = self;
        subject->addObserver(1, self);
    }
    // The local owner is out of scope, so the subject now holds the observer.
    subject->notify(1, nullptr);
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
