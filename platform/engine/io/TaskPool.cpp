/*
 * Runs tasks and hands their completions to the director for the main thread. A job is run at
 * once, queued for runSteps() or pushed to the worker of its type, and each way ends in runJob().
 * A worker runs its jobs one at a time in the order they came, with its queue and flags guarded by
 * its own mutex.
 */
#include "engine/io/TaskPool.h"

#include <chrono>
#include <exception>

#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
std::unique_ptr<TaskPool>& instanceSlot() {
    static std::unique_ptr<TaskPool> instance;
    return instance;
}
}  // namespace

TaskPool* TaskPool::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The workers post to the director; it must exist before a worker can use it.
        Director::getInstance();
        slot = std::make_unique<TaskPool>();
    }
    return slot.get();
}

void TaskPool::destroyInstance() { instanceSlot().reset(); }

TaskPool::TaskPool() {
    for (auto& worker : m_workers) worker = std::make_unique<Worker>();
}

TaskPool::~TaskPool() = default;

void TaskPool::enqueue(TaskType type, Completion completion, void* param, Task task) {
    Job job{std::move(task), std::move(completion), param};
    // Inline wins when both modes are set.
    if (m_inline)
        runJob(job);
    else if (m_stepped)
        m_steppedJobs[static_cast<size_t>(type)].push_back(std::move(job));
    else
        worker(type).push(std::move(job));
}

size_t TaskPool::runSteps(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(budgetSeconds));
    size_t ran = 0;
    // One task of each kind in turn, so a long queue of one kind does not hold up the others.
    for (bool any = true; any;) {
        any = false;
        for (auto& jobs : m_steppedJobs) {
            if (jobs.empty()) continue;
            // The first task runs even with a budget of 0, so each call makes progress. Time is
            // checked only between tasks, so a long one can overrun the budget.
            if (ran > 0 && Clock::now() >= deadline) return ran;
            // Taken off the queue before it runs, so a task may itself add or stop tasks of its
            // kind.
            Job job = std::move(jobs.front());
            jobs.pop_front();
            runJob(job);
            ++ran;
            any = true;
        }
    }
    return ran;
}

void TaskPool::runJob(Job& job) {
    // An exception that left a worker's thread function would end the whole program.
    try {
        if (job.task) job.task();
    } catch (const std::exception& error) {
        ENGINE_LOG("background task failed: %s", error.what());
    } catch (...) {
        ENGINE_LOG("background task failed");
    }
    // Posted after a failed task as well; the completion receives only its parameter and no sign
    // of the failure.
    if (job.completion) {
        Director::getInstance()->performFunctionInMainThread(
            [completion = std::move(job.completion), param = job.param] { completion(param); });
    }
}

// Drops waiting jobs together with their completions. A job already running goes on, and its
// completion is still posted.
void TaskPool::stopTasks(TaskType type) {
    worker(type).clear();
    m_steppedJobs[static_cast<size_t>(type)].clear();
}

size_t TaskPool::pendingTasks(TaskType type) const {
    return worker(type).pending() + m_steppedJobs[static_cast<size_t>(type)].size();
}

// The thread starts with the first task, so a pool that is only ever inline or stepped has none.
TaskPool::Worker::Worker() = default;

void TaskPool::Worker::startThread() {
    // Called with the mutex held, so two pushes cannot both start a thread.
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
}

TaskPool::Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so a worker about to sleep cannot miss it. Waiting jobs are dropped,
        // but the join waits for the running one to end.
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void TaskPool::Worker::push(Job job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        startThread();
    }
    m_wake.notify_one();
}

void TaskPool::Worker::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.clear();
}

size_t TaskPool::Worker::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A job leaves the queue and sets the busy flag under one lock, so it is counted until its
    // task has finished.
    return m_jobs.size() + (m_busy ? 1 : 0);
}

void TaskPool::Worker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
        }
        // Runs without the lock, so pushing, clearing and counting need not wait for the task, and
        // a task can push to its own worker.
        runJob(job);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
    }
}

}  // namespace engine
