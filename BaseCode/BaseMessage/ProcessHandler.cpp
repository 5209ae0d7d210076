/*
 * Sends new processes to one of two lists and advances both with the same dt.
 */
#include "BaseMessage/ProcessHandler.h"

std::unique_ptr<ProcessHandler> ProcessHandler::create() { return std::make_unique<ProcessHandler>(); }

void ProcessHandler::addParallelProcess(int id, float duration, std::shared_ptr<void> payload) {
    m_parallel.add(id, duration, std::move(payload));
}

void ProcessHandler::addProcessQueue(int id, float duration, std::shared_ptr<void> payload) {
    m_queue.add(id, duration, std::move(payload));
}

void ProcessHandler::update(float dt) {
    // The parallel list goes first, so its update is complete before the queue's begins.
    m_parallel.update(dt);
    m_queue.update(dt);
}
