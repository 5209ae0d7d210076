#pragma once
#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent (by default also stopping its actions and callbacks).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;

private:
    bool m_cleanup = true;
};

}  // namespace engine
