#pragma once
#include "BaseMessage/ProcessList.h"

// Processes that all count down at once; finished ones leave the list in the same update.
class ParallelProcess : public ProcessList {
public:
    void update(float dt);
};
