/*
 * Creates a timed process and appends it at the back.
 */
#include "BaseMessage/ProcessList.h"

void ProcessList::add(int id, float duration, std::shared_ptr<void> payload) {
    m_processes.push_back(CompositeProcess::create(id, duration, std::move(payload)));
}
