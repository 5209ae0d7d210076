#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "BaseMessage/CompositeProcess.h"

// The list both lanes of the process scheduler keep, in order of addition; each lane decides
// which of its processes count down.
class ProcessList {
public:
    void add(int id, float duration, std::shared_ptr<void> payload);
    size_t size() const { return m_processes.size(); }

protected:
    ProcessList() = default;
    ~ProcessList() = default;

    std::vector<std::shared_ptr<CompositeProcess>> m_processes;
};
