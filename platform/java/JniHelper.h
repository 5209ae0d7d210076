#pragma once
#include <optional>
#include <string>
#include <vector>

#include "java/JavaBridge.h"
#include "java/JavaValue.h"

namespace java {

// What a successful lookup hands to the calls.
struct JniMethodInfo {
    std::string classPath;
    std::string methodName;
    JavaBridge::Method method;
};

// Lookup and the call forms by result type. A call whose arguments do not fit the descriptor,
// or whose implementation answers with another type, gives nothing, as a failed lookup does.
class JniHelper {
public:
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* descriptor);

    static bool callStaticVoidMethod(const JniMethodInfo& info, const std::vector<JavaValue>& arguments = {});
    static std::optional<int> callStaticIntMethod(const JniMethodInfo& info,
                                                  const std::vector<JavaValue>& arguments = {});
    static std::optional<bool> callStaticBooleanMethod(const JniMethodInfo& info,
                                                       const std::vector<JavaValue>& arguments = {});
    static std::optional<std::string> callStaticStringMethod(const JniMethodInfo& info,
                                                             const std::vector<JavaValue>& arguments = {});

    // Lookup and call in one step: nothing when the method cannot be reached.
    static bool callStaticVoidMethod(const char* classPath, const char* methodName, const char* descriptor,
                                     const std::vector<JavaValue>& arguments = {});
    static std::optional<int> callStaticIntMethod(const char* classPath, const char* methodName, const char* descriptor,
                                                  const std::vector<JavaValue>& arguments = {});
    static std::optional<bool> callStaticBooleanMethod(const char* classPath, const char* methodName,
                                                       const char* descriptor,
                                                       const std::vector<JavaValue>& arguments = {});
    static std::optional<std::string> callStaticStringMethod(const char* classPath, const char* methodName,
                                                             const char* descriptor,
                                                             const std::vector<JavaValue>& arguments = {});

private:
    static std::optional<JavaValue> call(const JniMethodInfo& info, MethodDescriptor::Type result,
                                         const std::vector<JavaValue>& arguments);
};

}  // namespace java
