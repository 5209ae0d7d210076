/*
 * Hides the target in a single update that ignores progress; reversing gives a Show, whatever the
 * earlier visibility was.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    return autoreleaseIfInitialised(action, true);
}

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

}  // namespace engine
