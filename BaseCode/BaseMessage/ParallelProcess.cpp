#include "BaseMessage/ParallelProcess.h"

void ParallelProcess::update(float dt) {
    if (m_processes.empty()) return;
    // Processes added by an observer during this update start counting next update.
    const size_t count = m_processes.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<CompositeProcess> process = m_processes[i];
        process->update(dt);
    }
    std::erase_if(m_processes, [](const auto& process) { return process->isFinished(); });
}
