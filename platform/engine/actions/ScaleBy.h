/*
 * Keeps multiplication factors beside the absolute end scales inherited from ScaleTo.
 */
#pragma once
#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scale by given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;

private:
    // Kept separately because starting overwrites the inherited end values; clone and reverse need
    // the factors.
    float m_byX = 1.0f, m_byY = 1.0f;
};

}  // namespace engine
