/*
 * Joins a parallel list and a queue of timed processes behind one object that is updated as a
 * whole.
 */
#pragma once
#include <memory>

#include "BaseMessage/ParallelProcess.h"
#include "BaseMessage/ProcessQueue.h"

// The process scheduler, advanced once per frame after the message queue.
class ProcessHandler {
public:
    static std::unique_ptr<ProcessHandler> create();
    virtual ~ProcessHandler() = default;

    void addParallelProcess(int id, float duration, std::shared_ptr<void> payload);
    void addProcessQueue(int id, float duration, std::shared_ptr<void> payload);
    void update(float dt);

    // Read-only views: they refer to members, so they must not outlive the handler.
    const ParallelProcess& parallel() const { return m_parallel; }
    const ProcessQueue& queue() const { return m_queue; }

private:
    ParallelProcess m_parallel;
    ProcessQueue m_queue;
};
