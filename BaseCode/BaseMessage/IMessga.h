#pragma once

// What the queue asks of a queued message. Messages are always destroyed through their own type.
class IMessga {
public:
    virtual void updated(float dt) = 0;
    virtual bool is_Finished() const = 0;

protected:
    ~IMessga() = default;
};
