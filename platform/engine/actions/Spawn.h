#pragma once
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // Null arguments are skipped, so a closing nullptr is accepted.
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool initWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

}  // namespace engine
