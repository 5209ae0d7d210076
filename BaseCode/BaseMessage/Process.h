#pragma once

// A timed step of the process scheduler. Processes are destroyed through their own type.
class Process {
public:
    virtual void update(float dt) = 0;
    virtual bool isFinished() const { return m_finished; }

protected:
    Process() = default;
    ~Process() = default;
    void finish() { m_finished = true; }

private:
    bool m_finished = false;
};
