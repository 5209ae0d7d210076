#pragma once
#include "BaseMessage/ProcessList.h"

// Processes that run one after another: only the front counts down.
class ProcessQueue : public ProcessList {
public:
    void update(float dt);
};
