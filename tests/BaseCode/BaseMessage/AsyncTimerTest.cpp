/*
 * Exercises AsyncTimer with float, double and long double time on a clock that the tests move by
 * hand. Time passes in three steps: the clock advances, tick() finds what is due and queues the
 * callbacks on the Director's scheduler, and a scheduler update runs them. The tests record labels
 * in a shared list, so they can check the order of firing as well as the count. A final untyped
 * test passes its own time source to the constructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseMessage/AsyncTimer.h"
#include "ManualClock.h"
#include "engine/base/Director.h"

namespace {

// Runs what the timer handed to the main-thread queue, as the next frame would.
void runMainThreadQueue() { engine::Director::getInstance()->getScheduler()->update(0.0f); }

template <typename T>
class AsyncTimerTest : public ::testing::Test {
protected:
    // start() runs before each test body, so times in the tests count from zero.
    void SetUp() override { timer.start(); }
    void TearDown() override { engine::Director::destroyInstance(); }

    // The order matters: tick() reads the clock just moved, and the callbacks it queues do not run
    // until the queue is processed.
    void advance(double seconds) {
        clock.advanceSeconds(seconds);
        timer.tick();
        runMainThreadQueue();
    }

    // Declared before timer, so it is constructed first and destroyed last. The timer is not
    // handed this clock explicitly.
    ManualClock clock;
    tk1::AsyncTimer<T> timer;
    std::vector<std::string> fired;
};

using TimeTypes = ::testing::Types<float, double, long double>;
TYPED_TEST_SUITE(AsyncTimerTest, TimeTypes);

TYPED_TEST(AsyncTimerTest, TimeScaleTwoFiresAOneSecondTimeoutAfterHalfASecond) {
    // time_scale() returns a reference, so it can be assigned. The first advance gives 0.4 * 2 =
    // 0.8, short of 1, and the second brings the total to 0.5 * 2 = 1.0.
    this->timer.time_scale() = 2;
    this->timer.setTimeout(1, [this] { this->fired.push_back("t"); });
    this->advance(0.4);
    EXPECT_TRUE(this->fired.empty());
    this->advance(0.1);
    EXPECT_EQ(this->fired.size(), 1u);
    EXPECT_NEAR(static_cast<double>(this->timer.t()), 1.0, 1e-6);
}

TYPED_TEST(AsyncTimerTest, ZeroTimeoutFiresOnTheNextTickAndOnlyOnce) {
    this->timer.setTimeout(0, [this] { this->fired.push_back("t"); });
    // No time passes here, so a timeout is due as soon as elapsed time equals its delay, not just
    // when it exceeds it.
    this->advance(0.0);
    this->advance(1.0);
    EXPECT_EQ(this->fired.size(), 1u);
}

TYPED_TEST(AsyncTimerTest, CallbacksRunOnlyWhenTheMainThreadQueueRuns) {
    this->timer.setTimeout(0, [this] { this->fired.push_back("t"); });
    this->clock.advanceSeconds(0.1);
    this->timer.tick();
    EXPECT_TRUE(this->fired.empty());
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->pendingMainThreadFunctions(), 1u);
    runMainThreadQueue();
    EXPECT_EQ(this->fired.size(), 1u);
}

TYPED_TEST(AsyncTimerTest, TimeoutsFallingDueInDifferentTicksFireByDueTime) {
    this->timer.setTimeout(TypeParam(0.2), [this] { this->fired.push_back("0.2"); });
    this->timer.setTimeout(TypeParam(0.1), [this] { this->fired.push_back("0.1"); });
    // At 0.15 just the 0.1 timeout is due. The 0.2 one follows at 0.25, although it was added
    // first.
    this->advance(0.15);
    this->advance(0.1);
    EXPECT_EQ(this->fired, (std::vector<std::string>{"0.1", "0.2"}));
}

TYPED_TEST(AsyncTimerTest, TimeoutsFallingDueInOneTickFireInOrderOfAddition) {
    this->timer.setTimeout(TypeParam(0.2), [this] { this->fired.push_back("0.2"); });
    this->timer.setTimeout(TypeParam(0.1), [this] { this->fired.push_back("0.1"); });
    // Both are overdue in the same tick, and due times are not sorted within a tick.
    this->advance(0.3);
    EXPECT_EQ(this->fired, (std::vector<std::string>{"0.2", "0.1"}));
}

TYPED_TEST(AsyncTimerTest, LateIntervalAddsItsLatenessToTheNextWait) {
    this->timer.setInterval(1, [this] { this->fired.push_back("i"); });
    this->advance(0.9);
    EXPECT_TRUE(this->fired.empty());
    this->advance(0.2);  // t = 1.1
    EXPECT_EQ(this->fired.size(), 1u);
    // The interval fired at 1.1, 0.1 late, so the next wait is 1 + 0.1 and ends at 2.2. A fixed
    // grid (2.0) or a plain restart (2.1) would already have fired at 2.15.
    this->advance(1.05);  // t = 2.15, next due is 2.2
    EXPECT_EQ(this->fired.size(), 1u);
    this->advance(0.05);
    EXPECT_EQ(this->fired.size(), 2u);
}

TYPED_TEST(AsyncTimerTest, StartResetsTheClockAndDropsEveryCallback) {
    this->timer.setTimeout(1, [this] { this->fired.push_back("t"); });
    this->timer.setInterval(1, [this] { this->fired.push_back("i"); });
    this->advance(0.5);
    this->timer.start();
    EXPECT_EQ(this->timer.t(), TypeParam(0));
    // Five seconds is well past both old due times, so a callback that survived start() would show
    // up here.
    this->advance(5.0);
    EXPECT_TRUE(this->fired.empty());
}

TYPED_TEST(AsyncTimerTest, TimeoutAddedByACallbackWaitsForTheNextTick) {
    this->timer.setTimeout(0, [this] {
        this->fired.push_back("first");
        // This runs from the main-thread queue, after tick() has returned, so the new timeout
        // cannot be noticed before the next tick even with zero delay.
        this->timer.setTimeout(0, [this] { this->fired.push_back("second"); });
    });
    this->advance(0.1);
    EXPECT_EQ(this->fired, (std::vector<std::string>{"first"}));
    this->advance(0.1);
    EXPECT_EQ(this->fired, (std::vector<std::string>{"first", "second"}));
}

TYPED_TEST(AsyncTimerTest, BackgroundGapFiresEveryDueTimeoutAndEachDueIntervalOnce) {
    this->timer.setTimeout(1, [this] { this->fired.push_back("a"); });
    this->timer.setTimeout(3, [this] { this->fired.push_back("b"); });
    this->timer.setInterval(1, [this] { this->fired.push_back("i"); });
    this->advance(10.0);
    // The interval comes first although it was added last, and it fires once although ten periods
    // have passed. Timeouts follow in the order they were added.
    EXPECT_EQ(this->fired, (std::vector<std::string>{"i", "a", "b"}));
}

TEST(AsyncTimer, InjectedClockPerInstance) {
    std::int64_t now = 0;
    // The time source is captured by reference and counts nanoseconds: 2'500'000'000 reads as 2.5
    // seconds. With a single tick since start(), t() and delta() are equal.
    tk1::AsyncTimer<double> timer([&now] { return now; });
    timer.start();
    now = 2'500'000'000;
    timer.tick();
    EXPECT_DOUBLE_EQ(timer.t(), 2.5);
    EXPECT_DOUBLE_EQ(timer.delta(), 2.5);
}

}  // namespace
