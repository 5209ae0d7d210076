#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed to the pool lose one reference when the pool is drained, after every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
