/*
 * Fades to opacity 255 through FadeTo's start and update; the reverse is a FadeOut of equal
 * duration, ending at 0.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const { return create(getDuration()); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

}  // namespace engine
