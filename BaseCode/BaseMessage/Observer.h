#pragma once
#include <memory>

// A receiver registered on the Subject for one or more event identifiers.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void onNotify(std::shared_ptr<void> payload) = 0;
};
