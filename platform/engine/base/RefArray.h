#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An ordered list of reference-counted objects; holds one reference on each element.
class RefArray {
public:
    void addObject(Ref* object) { m_objects.emplace_back(object); }
    void removeAllObjects() { m_objects.clear(); }
    size_t count() const { return m_objects.size(); }
    Ref* getObjectAtIndex(size_t index) const { return index < m_objects.size() ? m_objects[index].get() : nullptr; }

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    std::vector<RefPtr<Ref>> m_objects;
};

}  // namespace engine
