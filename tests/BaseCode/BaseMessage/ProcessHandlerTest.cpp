/*
 * Drives a ProcessHandler in fixed steps of a sixtieth of a second and checks when, and in what
 * order, it announces finished processes. The fixture registers a recorder for event 1 in the
 * global g_observers, and run() counts up before each scheduler update, so every recorded id
 * carries the number of the update that announced it. Expected times are therefore update numbers,
 * 60 to the second. A test can set a reaction to look at or change the scheduler in the middle of
 * an announcement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BaseMessage/ProcessHandler.h"
#include "BaseMessage/Subject.h"
#include "Engine/GameEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records each announced action with the update it came in.
class ActionRecorder : public Observer {
public:
    void onNotify(std::shared_ptr<void> payload) override {
        // The cast is unchecked, so event 1 must carry nothing but a BaseAction while this
        // observer is registered.
        auto action = std::static_pointer_cast<BaseAction>(payload);
        announced.push_back({action->id, update});
        // Runs inside the scheduler's update, after the entry is stored, so a reaction sees the
        // lists as they are during the announcement.
        if (reaction) reaction(*action);
    }
    int updateOf(int id) const {
        for (const auto& [announcedId, at] : announced)
            if (announcedId == id) return at;
        // -1 can't be mistaken for an update, as run() counts from 1.
        return -1;
    }
    std::vector<int> ids() const {
        std::vector<int> result;
        for (const auto& entry : announced) result.push_back(entry.first);
        return result;
    }
    int update = 0;
    std::vector<std::pair<int, int>> announced;
    std::function<void(const BaseAction&)> reaction;
};

class ProcessHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Announcements go through this global, so each test gets a new one and no observer
        // carries over.
        g_observers = Subject::create();
        recorder = std::make_shared<ActionRecorder>();
        g_observers->addObserver(1, recorder);
        scheduler = ProcessHandler::create();
    }
    void TearDown() override { g_observers.reset(); }
    void run(int updates) {
        for (int i = 0; i < updates; ++i) {
            ++recorder->update;
            scheduler->update(kFrame);
        }
    }

    std::shared_ptr<ActionRecorder> recorder;
    std::unique_ptr<ProcessHandler> scheduler;
};

TEST_F(ProcessHandlerTest, QueuedProcessesRunOneAfterAnother) {
    scheduler->addProcessQueue(1, 0.5f, nullptr);
    scheduler->addProcessQueue(2, 1.0f, nullptr);
    scheduler->addProcessQueue(3, 0.25f, nullptr);
    // 120 updates are 2 s, enough for the 1.75 s the three take in a row. Rounding can shift each
    // handover, hence the wider tolerance for the later ones.
    run(120);
    EXPECT_EQ(recorder->ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(recorder->updateOf(1), 30, 1);   // 0.5 s
    EXPECT_NEAR(recorder->updateOf(2), 90, 2);   // 1.5 s
    EXPECT_NEAR(recorder->updateOf(3), 105, 2);  // 1.75 s
    EXPECT_EQ(scheduler->queue().size(), 0u);
}

TEST_F(ProcessHandlerTest, ParallelProcessesRunSideBySide) {
    scheduler->addParallelProcess(1, 0.5f, nullptr);
    scheduler->addParallelProcess(2, 1.0f, nullptr);
    scheduler->addParallelProcess(3, 0.25f, nullptr);
    run(15);
    EXPECT_EQ(recorder->ids(), (std::vector<int>{3}));
    EXPECT_NEAR(recorder->updateOf(3), 15, 1);
    // The later ones keep their order and their elapsed time.
    EXPECT_EQ(scheduler->parallel().size(), 2u);
    // 75 updates in total, or 1.25 s, which covers the longest process.
    run(60);
    EXPECT_EQ(recorder->ids(), (std::vector<int>{3, 1, 2}));
    EXPECT_NEAR(recorder->updateOf(1), 30, 1);
    EXPECT_NEAR(recorder->updateOf(2), 60, 1);
}

TEST_F(ProcessHandlerTest, ProcessesFinishingTogetherAnnounceInListOrderBeforeRemoval) {
    std::vector<size_t> sizesSeen;
    recorder->reaction = [&](const BaseAction&) { sizesSeen.push_back(scheduler->parallel().size()); };
    scheduler->addParallelProcess(8, 0.1f, nullptr);
    scheduler->addParallelProcess(4, 0.1f, nullptr);
    run(10);
    EXPECT_EQ(recorder->ids(), (std::vector<int>{8, 4}));
    EXPECT_EQ(recorder->updateOf(8), recorder->updateOf(4));
    // Both announcements see two entries: removal waits until the whole pass has announced.
    EXPECT_EQ(sizesSeen, (std::vector<size_t>{2, 2}));
    EXPECT_EQ(scheduler->parallel().size(), 0u);
}

TEST_F(ProcessHandlerTest, ZeroDurationAnnouncesOnTheFirstUpdateWithItsPayload) {
    auto payload = std::make_shared<int>(5);
    std::shared_ptr<void> seen;
    recorder->reaction = [&](const BaseAction& action) { seen = action.payload; };
    scheduler->addProcessQueue(7, 0.0f, payload);
    // A negative duration counts as already over, just like zero.
    scheduler->addParallelProcess(6, -1.0f, nullptr);
    run(1);
    // The parallel process comes first although it was added second, because an update handles the
    // parallel list before the queue.
    EXPECT_EQ(recorder->ids(), (std::vector<int>{6, 7}));
    EXPECT_EQ(seen.get(), payload.get());
    run(5);
    EXPECT_EQ(recorder->announced.size(), 2u);
}

TEST_F(ProcessHandlerTest, ParallelProcessAddedDuringAnAnnouncementStartsNextUpdate) {
    recorder->reaction = [&](const BaseAction& action) {
        if (action.id == 1) {
            scheduler->addParallelProcess(2, 0.0f, nullptr);
            scheduler->addProcessQueue(3, 0.0f, nullptr);
        }
    };
    scheduler->addParallelProcess(1, 0.0f, nullptr);
    run(1);
    // The queue's turn comes after the parallel pass, so 3 still finishes in this update while 2
    // has to wait.
    EXPECT_EQ(recorder->ids(), (std::vector<int>{1, 3}));
    run(1);
    EXPECT_EQ(recorder->ids(), (std::vector<int>{1, 3, 2}));
}

TEST_F(ProcessHandlerTest, AnnouncementsWithoutObserversOrRegistryChangeNothing) {
    g_observers->removeObserver(1, recorder);
    scheduler->addProcessQueue(1, 0.0f, nullptr);
    run(1);
    // With the registry itself gone, a finished process must still leave its list without a crash.
    g_observers.reset();
    scheduler->addParallelProcess(2, 0.0f, nullptr);
    run(1);
    EXPECT_TRUE(recorder->announced.empty());
    EXPECT_EQ(scheduler->queue().size() + scheduler->parallel().size(), 0u);
}

}  // namespace
