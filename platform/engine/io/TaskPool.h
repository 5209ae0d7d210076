#pragma once
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

// Background work with its completion on the main thread. Each kind of task has one worker
// thread, so tasks of a kind run one after another in the order they were enqueued, and their
// completions reach the main thread (through Director::performFunctionInMainThread) in that
// same order, one at a time.
class TaskPool {
public:
    enum class TaskType { IO, Network, Other };
    using Task = std::function<void()>;
    using Completion = std::function<void(void* param)>;

    static TaskPool* getInstance();
    // Stops the workers: a running task finishes, queued tasks are dropped.
    static void destroyInstance();

    TaskPool();
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // task runs on the worker of `type`; afterwards completion(param) runs on the main thread.
    // A task that throws is logged; its completion still runs, so a caller that counts
    // completions is never left waiting.
    void enqueue(TaskType type, Completion completion, void* param, Task task);
    // Drops the tasks of `type` that have not started.
    void stopTasks(TaskType type);
    // Tasks of `type` queued or running.
    size_t pendingTasks(TaskType type) const;
    // Inline: tasks run at once on the calling thread, their completions still wait for the
    // main-thread queue. Fixed-step runs use it so that a frame count means the same every run.
    void setInline(bool runInline) { m_inline = runInline; }
    bool isInline() const { return m_inline; }
    // Stepped: no worker threads at all; tasks wait on the main thread until runSteps runs
    // them, a few at a time, between frames. For platforms without threads (the browser).
    void setStepped(bool stepped) { m_stepped = stepped; }
    bool isStepped() const { return m_stepped; }
    // Runs waiting tasks, oldest first, until none is left or `budgetSeconds` have passed (at
    // least one runs). Returns how many ran.
    size_t runSteps(double budgetSeconds);

private:
    struct Job {
        Task task;
        Completion completion;
        void* param = nullptr;
    };
    class Worker {
    public:
        Worker();
        ~Worker();
        void push(Job job);
        void clear();
        size_t pending() const;

    private:
        void run();
        void startThread();
        mutable std::mutex m_mutex;
        std::condition_variable m_wake;
        std::deque<Job> m_jobs;
        bool m_busy = false;
        bool m_stopping = false;
        std::thread m_thread;
    };

    static void runJob(Job& job);
    Worker& worker(TaskType type) { return *m_workers[static_cast<size_t>(type)]; }
    const Worker& worker(TaskType type) const { return *m_workers[static_cast<size_t>(type)]; }

    std::array<std::unique_ptr<Worker>, 3> m_workers;
    std::array<std::deque<Job>, 3> m_steppedJobs;
    bool m_inline = false;
    bool m_stepped = false;
};

}  // namespace engine
