/*
 * Shows the target in a single update that ignores progress; reversing gives a Hide, whatever the
 * earlier visibility was.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    return autoreleaseIfInitialised(action, true);
}

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

}  // namespace engine
