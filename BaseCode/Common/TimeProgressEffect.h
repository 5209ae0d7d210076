#pragma once
#include "engine/actions/ProgressFromTo.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

// Runs a progress timer down from a fraction of full to empty over a duration.
class TimeProgressEffect : public engine::ProgressFromTo {
public:
    // From percentage x 100 % down to 0 %; run it on the progress timer.
    static TimeProgressEffect* create(engine::ProgressTimer* progressTimer, float duration, float percentage);

    TimeProgressEffect* clone() const override;
    void setNen(engine::Sprite* sprite) { m_nen = sprite; }
    engine::Sprite* getNen() const { return m_nen; }
    engine::ProgressTimer* getProgressTimer() const { return m_progressTimer; }
    float getPercentage() const { return m_percentage; }

protected:
    TimeProgressEffect() = default;

private:
    engine::ProgressTimer* m_progressTimer = nullptr;
    engine::Sprite* m_nen = nullptr;
    float m_percentage = 0;
};
