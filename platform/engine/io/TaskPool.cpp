/*
 * Runs tasks on one worker thread per task type and hands each finished task's completion to the
 * director for the main thread. A job goes from enqueue into a worker's queue, is taken by that
 * worker's loop and ends in runJob; in inline mode enqueue calls runJob directly. A worker's mutex
 * guards its queue and its busy and stopping flags, but is not held while a task runs.
 */
#include "engine/io/TaskPool.h"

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
    if (m_inline)
        runJob(job);
    else
        worker(type).push(std::move(job));
}

void TaskPool::runJob(Job& job) {
    try {
        if (job.task) job.task();
    } catch (const std::exception& error) {
        ENGINE_LOG("background task failed: %s", error.what());
    } catch (...) {
        ENGINE_LOG("background task failed");
    }
    // Outside the try block, so it is reached after a failed task too; an empty completion posts
    // nothing.
    if (job.completion) {
        Director::getInstance()->performFunctionInMainThread(
            [completion = std::move(job.completion), param = job.param] { completion(param); });
    }
}

// The completions of dropped tasks go with them, so a caller counting completions must allow for
// that.
void TaskPool::stopTasks(TaskType type) { worker(type).clear(); }

size_t TaskPool::pendingTasks(TaskType type) const { return worker(type).pending(); }

// The thread starts here, so m_thread has to stay the last member: run() uses the mutex, queue and
// flags at once.
TaskPool::Worker::Worker() : m_thread([this] { run(); }) {}

TaskPool::Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, or a worker between testing its condition and going to sleep could
        // miss the wake-up and join would hang.
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void TaskPool::Worker::push(Job job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void TaskPool::Worker::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.clear();
}

size_t TaskPool::Worker::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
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
            // Set under the same lock as the pop, so pending() cannot miss the job in between: two
            // queued jobs become one queued plus one busy, still 2.
            m_busy = true;
        }
        runJob(job);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
    }
}

}  // namespace engine
