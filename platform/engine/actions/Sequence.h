#pragma once
#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after another; instant ones happen when their turn comes.
class Sequence : public ActionInterval {
public:
    // Null arguments are skipped, so a closing nullptr is accepted.
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool initWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_starts;
    size_t m_next = 0;
    bool m_nextStarted = false;
};

}  // namespace engine
