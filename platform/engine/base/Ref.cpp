/*
 * Counts owners without atomics, so calls on one object must not overlap across threads; the last
 * release() deletes it.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++m_referenceCount; }

void Ref::release() {
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

}  // namespace engine
