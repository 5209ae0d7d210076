#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "java/JavaValue.h"
#include "java/MethodDescriptor.h"

namespace java {

// The registry that stands in for the application's Java side: static methods by class path
// ("com/vantor/Game/PlatformUtils"), method name and descriptor. The desktop registers its
// implementation at start; tests register fakes or nothing.
class JavaBridge {
public:
    struct Method {
        MethodDescriptor descriptor;
        StaticMethod implementation;
    };

    static JavaBridge& getInstance();

    // False (and nothing registered) when the descriptor is not one the bridge can carry.
    bool registerStaticMethod(const std::string& classPath, const std::string& name, const std::string& descriptor,
                              StaticMethod implementation);
    void unregisterClass(const std::string& classPath);
    void clear();

    std::optional<Method> findStaticMethod(const std::string& classPath, const std::string& name,
                                           const std::string& descriptor) const;

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    mutable std::mutex m_mutex;
    std::map<Key, Method> m_methods;
};

}  // namespace java
