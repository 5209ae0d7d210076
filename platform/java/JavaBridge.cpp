/*
 * Keeps a process-wide table of static methods keyed by class path, name and descriptor.
 * Registration parses the descriptor once and stores the result beside the implementation, for
 * callers to check values against. One mutex guards every access to the table.
 */
#include "java/JavaBridge.h"

namespace java {

JavaBridge& JavaBridge::getInstance() {
    static JavaBridge bridge;
    return bridge;
}

bool JavaBridge::registerStaticMethod(const std::string& classPath, const std::string& name,
                                      const std::string& descriptor, StaticMethod implementation) {
    auto parsed = MethodDescriptor::parse(descriptor);
    if (!parsed || !implementation) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The same key replaces the earlier entry, while another descriptor makes a separate overload.
    m_methods[{classPath, name, descriptor}] = Method{*parsed, std::move(implementation)};
    return true;
}

void JavaBridge::unregisterClass(const std::string& classPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_methods.begin(); it != m_methods.end();)
        it = std::get<0>(it->first) == classPath ? m_methods.erase(it) : std::next(it);
}

void JavaBridge::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_methods.clear();
}

std::optional<JavaBridge::Method> JavaBridge::findStaticMethod(const std::string& classPath, const std::string& name,
                                                               const std::string& descriptor) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_methods.find({classPath, name, descriptor});
    if (it == m_methods.end()) return std::nullopt;
    // Returns a copy, so the implementation runs without the lock and may itself use the bridge;
    // the mutex is not recursive.
    return it->second;
}

}  // namespace java
