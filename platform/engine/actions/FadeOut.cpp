/*
 * Fades to opacity 0 through FadeTo's start and update; the reverse is a FadeIn of equal duration,
 * ending at 255.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

}  // namespace engine
