#pragma once
#include <utility>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the pool, which drops it after the current frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
};

// Holds a reference for its lifetime, like a shared pointer for Ref objects.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    ~RefPtr() {
        if (m_object) m_object->release();
    }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }

private:
    T* m_object = nullptr;
};

// The ending of every create(): hands an initialised object to the pool, or deletes it.
template <typename T>
T* autoreleaseIfInitialised(T* object, bool initialised) {
    if (!object) return nullptr;
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
