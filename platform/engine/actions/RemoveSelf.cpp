/*
 * Detaches the target from its parent in one update; the cleanup choice is stored so that clones
 * detach in the same way.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->m_cleanup = cleanup;
    return autoreleaseIfInitialised(action, true);
}

RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }

void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace engine
