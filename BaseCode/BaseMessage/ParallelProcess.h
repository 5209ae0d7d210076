#pragma once
#include <memory>
#include <vector>

#include "BaseMessage/CompositeProcess.h"

// Processes that all count down at once; finished ones leave the list in the same update.
class ParallelProcess {
public:
    void add(int id, float duration, std::shared_ptr<void> payload);
    void update(float dt);
    size_t size() const { return m_processes.size(); }

private:
    std::vector<std::shared_ptr<CompositeProcess>> m_processes;
};
