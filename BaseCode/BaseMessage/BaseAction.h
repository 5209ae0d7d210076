#pragma once
#include <memory>

// What a finished timed process announces: an action identifier with its payload.
struct BaseAction {
    static std::shared_ptr<BaseAction> create(int id, std::shared_ptr<void> payload);

    int id = 0;
    std::shared_ptr<void> payload;
};
