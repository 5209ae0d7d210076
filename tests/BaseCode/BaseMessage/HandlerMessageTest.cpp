/*
 * Checks when and in what order HandlerMessage delivers messages from its two lanes. The main lane
 * is a strict queue in which the front alone counts down and at most one message leaves per
 * update, while immediate messages count down together and go out before the main one. A recording
 * handler notes the update number of each delivery and can post further messages from inside it.
 * Other tests cover cleanup, logging, payloads, the observer fallback without a handler, and the
 * timer that the queue drives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/Subject.h"
#include "Engine/GameEngine.h"
#include "LogCapture.h"
#include "ManualClock.h"
#include "engine/base/Director.h"

namespace {

// 1/60 has no exact float value, so adding it 30 times may land just under or over 0.5. That is
// why tests of delays in seconds accept a range of updates, while frame counts are checked
// exactly.
constexpr float kFrame = 1.0f / 60.0f;

// Records in which update each message was dispatched; may react to a message by posting more.
class RecordingHandler : public IHandlerMessage {
public:
    // Notification and direct delivery end in the same record. The cast is unchecked, so the
    // payload must really be a Message.
    void onNotify(std::shared_ptr<void> payload) override { doMessage(std::static_pointer_cast<Message>(payload)); }
    void doMessage(std::shared_ptr<Message> msg) override {
        // Recorded before the reaction runs, so whatever the reaction sets off appears later in
        // the list.
        dispatched.push_back({msg->getMsgId(), currentUpdate});
        if (auto it = reactions.find(msg->getMsgId()); it != reactions.end()) it->second();
    }
    // The update in which id was dispatched, -1 if it never was.
    int updateOf(int id) const {
        // If an id was dispatched more than once, the earliest update is returned.
        for (const auto& [dispatchedId, update] : dispatched)
            if (dispatchedId == id) return update;
        return -1;
    }
    std::vector<int> ids() const {
        std::vector<int> result;
        for (const auto& entry : dispatched) result.push_back(entry.first);
        return result;
    }

    int currentUpdate = 0;
    std::vector<std::pair<int, int>> dispatched;
    std::map<int, std::function<void()>> reactions;
};

class HandlerMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        handler = std::make_shared<RecordingHandler>();
        queue = HandlerMessage::create(handler);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    void run(int updates) {
        for (int i = 0; i < updates; ++i) {
            // Incremented before the update, so the first update is number 1 and -1 can never be
            // mistaken for a real one.
            ++handler->currentUpdate;
            queue->update(kFrame);
        }
    }
    // The limit stops the loop if the message never arrives. updateOf() then stays -1 and the
    // caller's expectations fail instead of the test hanging.
    void runUntilDispatched(int id, int limit = 1000) {
        for (int i = 0; i < limit && handler->updateOf(id) < 0; ++i) run(1);
    }

    std::shared_ptr<RecordingHandler> handler;
    std::unique_ptr<HandlerMessage> queue;
};

TEST_F(HandlerMessageTest, MainLaneIsSequentialAndOnlyTheFrontCountsDown) {
    queue->addMessage(1, nullptr);
    queue->addMessage(2, 0.5f, nullptr);
    queue->addMessage(3, nullptr);
    runUntilDispatched(3);
    EXPECT_EQ(handler->updateOf(1), 1);
    // B becomes the front in update 2 and needs 0.5 s (about 30 frames) from there.
    EXPECT_GE(handler->updateOf(2), 31);
    EXPECT_LE(handler->updateOf(2), 32);
    EXPECT_EQ(handler->updateOf(3), handler->updateOf(2) + 1);
}

TEST_F(HandlerMessageTest, ShortDelayBehindALongOneWaitsForIt) {
    queue->addMessage(1, 2.0f, nullptr);
    queue->addMessage(2, 1.0f, nullptr);
    runUntilDispatched(2);
    // The delays add up: 2 s is 120 updates, then 1 s is 60 more, about 180. Counting down side by
    // side would deliver message 2 right after message 1, near 121.
    EXPECT_NEAR(handler->updateOf(2), 180, 2);
}

TEST_F(HandlerMessageTest, AtMostOneMainMessagePerUpdate) {
    for (int id = 1; id <= 3; ++id) queue->addMessage(id, nullptr);
    run(3);
    EXPECT_EQ(handler->updateOf(1), 1);
    EXPECT_EQ(handler->updateOf(2), 2);
    EXPECT_EQ(handler->updateOf(3), 3);
}

TEST_F(HandlerMessageTest, FrameCountsOnTheMainLaneStartWhenTheMessageIsTheFront) {
    queue->addMessageByFrame(1, 1, nullptr);
    queue->addMessageByFrame(2, 3, nullptr);
    // A count of 0 still takes an update of its own, just like a count of 1 or no count, because
    // one main message at most leaves per update.
    queue->addMessageByFrame(3, 0, nullptr);
    queue->addMessageByFrame(4, nullptr);
    run(10);
    EXPECT_EQ(handler->updateOf(1), 1);
    EXPECT_EQ(handler->updateOf(2), 4);  // front from update 2, third such update
    EXPECT_EQ(handler->updateOf(3), 5);
    EXPECT_EQ(handler->updateOf(4), 6);
}

TEST_F(HandlerMessageTest, NegativeDelayFallsDueOnTheFirstUpdate) {
    queue->addMessage(1, -3.0f, nullptr);
    queue->addImmediateMessage(2, -1.0f, nullptr);
    queue->addImmediateMessageByFrame(3, -2, nullptr);
    run(1);
    // All three are due at once, yet the immediate ones go first although the main message was
    // posted before them.
    EXPECT_EQ(handler->ids(), (std::vector<int>{2, 3, 1}));
}

TEST_F(HandlerMessageTest, ImmediateLaneCountsDownTogetherRegardlessOfTheMainLane) {
    // Five seconds keeps the main lane blocked throughout, which shows that the immediate lane
    // does not wait for it.
    queue->addMessage(100, 5.0f, nullptr);
    queue->addImmediateMessage(1, 0.5f, nullptr);
    queue->addImmediateMessage(2, nullptr);
    queue->addImmediateMessageByFrame(3, 3, nullptr);
    runUntilDispatched(1);
    EXPECT_EQ(handler->updateOf(2), 1);
    EXPECT_EQ(handler->updateOf(3), 3);
    EXPECT_GE(handler->updateOf(1), 30);
    EXPECT_LE(handler->updateOf(1), 31);
    EXPECT_EQ(handler->updateOf(100), -1);
}

TEST_F(HandlerMessageTest, ImmediateMessagesWithTheSameDelayFallDueTogetherInPostingOrder) {
    // The ids descend on purpose, so ordering by id instead of by posting would fail.
    queue->addImmediateMessage(7, 0.25f, nullptr);
    queue->addImmediateMessage(5, 0.25f, nullptr);
    runUntilDispatched(5);
    EXPECT_EQ(handler->ids(), (std::vector<int>{7, 5}));
    EXPECT_EQ(handler->updateOf(7), handler->updateOf(5));
}

TEST_F(HandlerMessageTest, ImmediateMessagePostedDuringTheWalkIsDispatchedInTheSameUpdate) {
    handler->reactions[1] = [this] { queue->addImmediateMessage(2, nullptr); };
    // A count of 1 is used up by the update already in progress, because the walk also reaches
    // entries added while it runs.
    handler->reactions[2] = [this] { queue->addImmediateMessageByFrame(3, 1, nullptr); };
    queue->addImmediateMessage(1, nullptr);
    run(1);
    EXPECT_EQ(handler->ids(), (std::vector<int>{1, 2, 3}));
}

TEST_F(HandlerMessageTest, MainMessagePostedDuringAnyDispatchWaitsForALaterUpdate) {
    handler->reactions[1] = [this] { queue->addMessage(10, nullptr); };
    handler->reactions[2] = [this] { queue->addMessage(20, nullptr); };
    queue->addImmediateMessage(1, nullptr);
    queue->addMessage(2, nullptr);
    queue->addMessage(3, nullptr);
    // Update 1 delivers immediate 1, which posts 10 behind 2 and 3, and then main 2, which posts
    // 20 at the end. The lane now holds 3, 10, 20 and releases one per update.
    run(4);
    EXPECT_EQ(handler->ids(), (std::vector<int>{1, 2, 3, 10, 20}));
    EXPECT_EQ(handler->updateOf(2), 1);
    EXPECT_EQ(handler->updateOf(3), 2);
    EXPECT_EQ(handler->updateOf(10), 3);
    EXPECT_EQ(handler->updateOf(20), 4);
}

TEST_F(HandlerMessageTest, MainMessagePostedByAnImmediateHandlerToAnEmptyLaneWaits) {
    handler->reactions[1] = [this] { queue->addMessage(10, nullptr); };
    queue->addImmediateMessage(1, nullptr);
    run(1);
    // The main lane has its turn after the immediate one, but a message posted into an empty lane
    // during this update is still held back. It is already visible as the front.
    EXPECT_EQ(handler->updateOf(10), -1);
    EXPECT_EQ(queue->getCurMsgId(), 10);
    run(1);
    EXPECT_EQ(handler->updateOf(10), 2);
}

TEST_F(HandlerMessageTest, CurrentMessageIdIsTheMainFrontOrMinusOne) {
    EXPECT_EQ(queue->getCurMsgId(), -1);
    queue->addImmediateMessage(9, 1.0f, nullptr);
    EXPECT_EQ(queue->getCurMsgId(), -1);
    queue->addMessage(4, 0.5f, nullptr);
    queue->addMessage(5, nullptr);
    // Ten updates are about 0.17 s, so message 4 is still waiting out its 0.5 s.
    run(10);
    EXPECT_EQ(queue->getCurMsgId(), 4);
    runUntilDispatched(4);
    EXPECT_EQ(queue->getCurMsgId(), 5);
    run(1);
    EXPECT_EQ(queue->getCurMsgId(), -1);
}

TEST_F(HandlerMessageTest, ImmediateDispatchLogsTheMessagesLeft) {
    LogCapture log;
    queue->addImmediateMessage(1, nullptr);
    queue->addImmediateMessage(2, 1.0f, nullptr);
    queue->addImmediateMessage(3, 1.0f, nullptr);
    run(1);
    // The number is what remains after the delivery: three were posted and one went out. Messages
    // that merely count down log nothing, hence the single line.
    EXPECT_EQ(log.countMessage("IMMEDIA SIZE 2"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(" [INFO] HandlerMessage.cpp:("), std::string::npos) << log.lines()[0];
}

TEST_F(HandlerMessageTest, PayloadTravelsUnchanged) {
    auto payload = std::make_shared<int>(42);
    std::shared_ptr<void> received;
    struct Capture : IHandlerMessage {
        std::shared_ptr<void>* out;
        void onNotify(std::shared_ptr<void>) override {}
        void doMessage(std::shared_ptr<Message> msg) override { *out = msg->getPayload(); }
    };
    auto capture = std::make_shared<Capture>();
    // Must be set before the update, because doMessage() writes through this pointer. The target
    // is a local that outlives both capture and queue.
    capture->out = &received;
    auto own = HandlerMessage::create(capture);
    own->addMessage(1, payload);
    own->update(kFrame);
    // Comparing addresses shows that the same object arrives, not a copy with an equal value.
    EXPECT_EQ(received.get(), payload.get());
}

TEST_F(HandlerMessageTest, CleanupDropsWaitingMessagesWithoutDispatch) {
    queue->addMessage(1, 1.0f, nullptr);
    queue->addImmediateMessage(2, 1.0f, nullptr);
    queue->cleanup();
    // 120 updates are two seconds, twice the longest delay, so anything left in either lane would
    // have been delivered.
    run(120);
    EXPECT_TRUE(handler->dispatched.empty());
    EXPECT_EQ(queue->getCurMsgId(), -1);
}

TEST_F(HandlerMessageTest, CleanupDuringADispatchKeepsMessagesPostedAfterIt) {
    handler->reactions[1] = [this] {
        // Cleanup runs while message 1 is still being delivered. It drops message 2, which was
        // waiting, but must not affect what is posted afterwards.
        queue->cleanup();
        queue->addMessage(5, nullptr);
        queue->addImmediateMessage(6, nullptr);
    };
    queue->addMessage(1, nullptr);
    queue->addMessage(2, nullptr);
    run(3);
    // Message 6 overtakes 5 although it was posted later, because the immediate lane goes first in
    // an update.
    EXPECT_EQ(handler->ids(), (std::vector<int>{1, 6, 5}));
}

TEST_F(HandlerMessageTest, WithoutHandlerFallenDueMessagesGoToObserversOfEventTwo) {
    struct Seen : Observer {
        std::vector<int> ids;
        void onNotify(std::shared_ptr<void> payload) override {
            ids.push_back(std::static_pointer_cast<Message>(payload)->getMsgId());
        }
    };
    // The registry is a global, so it has to exist before the observer is added and is reset below
    // so that it does not outlast this test.
    g_observers = Subject::create();
    auto seen = std::make_shared<Seen>();
    g_observers->addObserver(2, seen);
    // With a null handler, a due message goes to the observers of event 2, wrapped as the payload
    // that Seen casts back to Message.
    auto orphan = HandlerMessage::create(nullptr);
    orphan->addMessage(11, nullptr);
    orphan->addImmediateMessage(12, nullptr);
    orphan->update(kFrame);
    EXPECT_EQ(seen->ids, (std::vector<int>{12, 11}));
    g_observers.reset();
    orphan->addMessage(13, nullptr);
    orphan->update(kFrame);  // no registry: dropped quietly
}

TEST_F(HandlerMessageTest, TimeoutsAndIntervalsRunFromTheQueuesTimer) {
    ManualClock clock;
    auto timed = HandlerMessage::create(handler);  // started on the manual clock
    std::vector<std::string> fired;
    // The callback comes first and the delay second, the reverse of AsyncTimer's own setTimeout().
    timed->setTimeout([&] { fired.push_back("timeout"); }, 0.5L);
    timed->setInterval([&] { fired.push_back("interval"); }, 0.3L);
    // Each step moves the manual clock, lets the queue tick its timer, and then runs the
    // scheduler, without which the queued callbacks would never execute.
    auto frame = [&] {
        clock.advanceSeconds(0.1);
        timed->update(0.1f);
        engine::Director::getInstance()->getScheduler()->update(0.0f);
    };
    for (int i = 0; i < 6; ++i) frame();
    // Six steps reach 0.6 s: the interval fires at 0.3, the timeout at 0.5 and the interval again
    // at 0.6.
    EXPECT_EQ(fired, (std::vector<std::string>{"interval", "timeout", "interval"}));
}

}  // namespace
