/*
 * Counts down the front process and drops it once finished.
 */
#include "BaseMessage/ProcessQueue.h"

#include <algorithm>

void ProcessQueue::update(float dt) {
    if (m_processes.empty()) return;
    const std::shared_ptr<CompositeProcess> front = m_processes.front();
    front->update(dt);
    if (!front->isFinished()) return;
    // Searched again by pointer, in case the update changed the list.
    auto it = std::find(m_processes.begin(), m_processes.end(), front);
    if (it != m_processes.end()) m_processes.erase(it);
}
