/*
 * Checks when, and on which thread, TaskPool runs a task and its completion. A test enqueues a
 * completion, a parameter and a task, then draws frames, since completions wait for one. Tasks run
 * on a worker by default, inside enqueue once inline, and from runSteps once stepped. The lambdas
 * capture the test's locals by reference, so a test must see its tasks completed or dropped before
 * it returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "FramePump.h"
#include "engine/base/Director.h"
#include "engine/io/TaskPool.h"

namespace {

using engine::TaskPool;

class TaskPoolTest : public ::testing::Test {
protected:
    // The pool and the director are shared instances, so a mode set by setInline or setStepped
    // would otherwise carry over into the next test.
    void TearDown() override {
        TaskPool::destroyInstance();
        engine::Director::destroyInstance();
    }
};

TEST_F(TaskPoolTest, TasksRunOnAWorkerAndCompletionsOnTheMainThreadInOrder) {
    const auto mainThread = std::this_thread::get_id();
    // Sized before the loop so that each task writes an element of its own without a lock; params
    // is sized likewise, as the pool is handed pointers to its elements.
    std::vector<std::thread::id> taskThreads(20);
    std::vector<int> completions;
    std::vector<int> params(20);
    bool completedOffMain = false;
    for (int i = 0; i < 20; ++i) {
        params[i] = i;
        TaskPool::getInstance()->enqueue(
            TaskPool::TaskType::Other,
            [&](void* param) {
                completedOffMain |= std::this_thread::get_id() != mainThread;
                completions.push_back(*static_cast<int*>(param));
            },
            &params[i], [&taskThreads, i] { taskThreads[i] = std::this_thread::get_id(); });
    }
    ASSERT_TRUE(pumpFramesUntil([&] { return completions.size() == 20; }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(completions[i], i);
    EXPECT_FALSE(completedOffMain);
    for (const auto& id : taskThreads) EXPECT_NE(id, mainThread);
}

TEST_F(TaskPoolTest, CompletionWaitsForAFrameAndNullParamIsPassedThrough) {
    std::atomic<bool> ran{false};
    int calls = 0;
    // Starts as a non-null address, so finding nullptr later proves that the completion received
    // the null parameter.
    void* seen = &calls;
    TaskPool::getInstance()->enqueue(
        TaskPool::TaskType::Other,
        [&](void* param) {
            ++calls;
            seen = param;
        },
        nullptr, [&] { ran = true; });
    while (TaskPool::getInstance()->pendingTasks(TaskPool::TaskType::Other) != 0) std::this_thread::yield();
    // A count of zero means the task has finished, yet its completion still waits for the frame
    // drawn below.
    EXPECT_TRUE(ran);
    EXPECT_EQ(calls, 0) << "completions only run inside a frame";
    engine::Director::getInstance()->drawScene();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, nullptr);
}

TEST_F(TaskPoolTest, InlineTasksRunAtOnceAndCompleteInTheNextFrame) {
    TaskPool::getInstance()->setInline(true);
    const auto mainThread = std::this_thread::get_id();
    std::thread::id taskThread;
    int calls = 0;
    TaskPool::getInstance()->enqueue(
        TaskPool::TaskType::IO, [&](void*) { ++calls; }, nullptr, [&] { taskThread = std::this_thread::get_id(); });
    // The throw must not leave enqueue, which runs the task on this thread; its completion counts
    // too, hence two calls.
    TaskPool::getInstance()->enqueue(
        TaskPool::TaskType::IO, [&](void*) { ++calls; }, nullptr, [] { throw std::runtime_error("x"); });
    EXPECT_EQ(taskThread, mainThread);
    EXPECT_EQ(calls, 0) << "completions only run inside a frame";
    engine::Director::getInstance()->drawScene();
    EXPECT_EQ(calls, 2);
}

TEST_F(TaskPoolTest, AThrowingTaskStillCompletes) {
    int completions = 0;
    TaskPool::getInstance()->enqueue(
        TaskPool::TaskType::IO, [&](void*) { ++completions; }, nullptr,
        [] { throw std::runtime_error("disk on fire"); });
    // A second task of the same type shows that the queue goes on after the throw.
    TaskPool::getInstance()->enqueue(
        TaskPool::TaskType::IO, [&](void*) { ++completions; }, nullptr, [] {});
    ASSERT_TRUE(pumpFramesUntil([&] { return completions == 2; }));
}

TEST_F(TaskPoolTest, StopTasksDropsQueuedTasksButNotTheRunningOne) {
    // Gate that keeps the first task running, so the five behind it are still queued when
    // stopTasks is called.
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    std::atomic<int> ran{0};
    int completions = 0;
    auto* pool = TaskPool::getInstance();
    pool->enqueue(
        TaskPool::TaskType::Other, [&](void*) { ++completions; }, nullptr,
        [&] {
            started = true;
            while (!release) std::this_thread::yield();
            ++ran;
        });
    for (int i = 0; i < 5; ++i)
        pool->enqueue(
            TaskPool::TaskType::Other, [&](void*) { ++completions; }, nullptr, [&] { ++ran; });
    while (!started) std::this_thread::yield();
    // The running task counts as pending: 1 running + 5 queued = 6.
    EXPECT_EQ(pool->pendingTasks(TaskPool::TaskType::Other), 6u);
    pool->stopTasks(TaskPool::TaskType::Other);
    // Opened after stopTasks; sooner, the worker could take up queued tasks before they are
    // dropped.
    release = true;
    ASSERT_TRUE(pumpFramesUntil([&] { return completions == 1; }));
    EXPECT_EQ(pool->pendingTasks(TaskPool::TaskType::Other), 0u);
    EXPECT_EQ(ran, 1);
}

TEST_F(TaskPoolTest, SteppedTasksRunOnlyFromTheFrameLoopOnTheMainThreadInOrder) {
    TaskPool* pool = TaskPool::getInstance();
    pool->setStepped(true);
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<int> completed;
    bool offMain = false;
    for (int i = 0; i < 4; ++i)
        pool->enqueue(
            TaskPool::TaskType::Other, [&completed, i](void*) { completed.push_back(i); }, nullptr,
            [&, i] {
                offMain |= std::this_thread::get_id() != mainThread;
                ran.push_back(i);
            });
    // A frame by itself leaves stepped tasks alone: all four are still pending after it.
    engine::Director::getInstance()->drawScene();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(pool->pendingTasks(TaskPool::TaskType::Other), 4u);
    // A budget of nothing still runs one task.
    EXPECT_EQ(pool->runSteps(0.0), 1u);
    // The first call took one of the four tasks, so a larger budget finishes the other three.
    EXPECT_EQ(pool->runSteps(10.0), 3u);
    EXPECT_EQ(pool->pendingTasks(TaskPool::TaskType::Other), 0u);
    EXPECT_TRUE(completed.empty()) << "completions wait for a frame";
    engine::Director::getInstance()->drawScene();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(offMain);
}

TEST_F(TaskPoolTest, SteppedTasksThatAreStoppedNeverRun) {
    TaskPool* pool = TaskPool::getInstance();
    pool->setStepped(true);
    bool ran = false;
    pool->enqueue(TaskPool::TaskType::IO, {}, nullptr, [&] { ran = true; });
    // The task is dropped while queued, so runSteps finds nothing to run and returns 0.
    pool->stopTasks(TaskPool::TaskType::IO);
    EXPECT_EQ(pool->runSteps(10.0), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
