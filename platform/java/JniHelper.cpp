/*
 * Finds registered methods and calls them with type checks on both sides. The forms that take
 * names look the method up and pass it to the form that takes a JniMethodInfo, which goes through
 * call() and unpacks the result. A failed lookup, a type mismatch and a caught exception all look
 * alike to the caller: false for void methods, an empty optional for the others. Only a wrong
 * answer type and an exception are logged.
 */
#include "java/JniHelper.h"

#include <exception>

#include "engine/base/Log.h"

namespace java {

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* descriptor) {
    // Checked first because building a std::string from a null pointer is undefined.
    if (!classPath || !methodName || !descriptor) return false;
    auto method = JavaBridge::getInstance().findStaticMethod(classPath, methodName, descriptor);
    if (!method) return false;
    // Written only on success, so after a failed lookup info keeps its earlier contents. It holds
    // a copy of the method, which stays callable after the class is unregistered.
    info = JniMethodInfo{classPath, methodName, std::move(*method)};
    return true;
}

std::optional<JavaValue> JniHelper::call(const JniMethodInfo& info, MethodDescriptor::Type result,
                                         const std::vector<JavaValue>& arguments) {
    const MethodDescriptor& descriptor = info.method.descriptor;
    // The result type must match exactly: asking for an int from a "()Z" method gives nothing, and
    // the implementation is not run. An info that was never filled by a lookup may have an empty
    // implementation, which would throw if called.
    if (descriptor.result() != result || !descriptor.accepts(arguments) || !info.method.implementation)
        return std::nullopt;
    try {
        JavaValue value = info.method.implementation(arguments);
        // Registration cannot check what an implementation will answer, so the answer is checked
        // on each call, before the callers unpack it by type.
        if (!descriptor.returns(value)) {
            ENGINE_LOG("%s.%s answered with the wrong type", info.classPath.c_str(), info.methodName.c_str());
            return std::nullopt;
        }
        return value;
    } catch (const std::exception& error) {
        // A Java exception does not cross into native code either; the caller sees no result.
        ENGINE_LOG("%s.%s failed: %s", info.classPath.c_str(), info.methodName.c_str(), error.what());
        return std::nullopt;
    }
}

bool JniHelper::callStaticVoidMethod(const JniMethodInfo& info, const std::vector<JavaValue>& arguments) {
    // A void success is a filled optional holding std::monostate, so having a value means that the
    // call went through, not that it returned something.
    return call(info, MethodDescriptor::Type::Void, arguments).has_value();
}

std::optional<int> JniHelper::callStaticIntMethod(const JniMethodInfo& info, const std::vector<JavaValue>& arguments) {
    auto value = call(info, MethodDescriptor::Type::Int, arguments);
    // call() has already matched the value to the descriptor's Int result, so std::get finds that
    // alternative.
    return value ? std::optional<int>(std::get<int>(*value)) : std::nullopt;
}

std::optional<bool> JniHelper::callStaticBooleanMethod(const JniMethodInfo& info,
                                                       const std::vector<JavaValue>& arguments) {
    auto value = call(info, MethodDescriptor::Type::Boolean, arguments);
    // The optional itself tests true for an answer of false, so callers have to look at the
    // contained value to tell "no" from "no answer".
    return value ? std::optional<bool>(std::get<bool>(*value)) : std::nullopt;
}

std::optional<std::string> JniHelper::callStaticStringMethod(const JniMethodInfo& info,
                                                             const std::vector<JavaValue>& arguments) {
    auto value = call(info, MethodDescriptor::Type::String, arguments);
    // The text is moved out of the local result, which is not used again.
    return value ? std::optional<std::string>(std::get<std::string>(std::move(*value))) : std::nullopt;
}

bool JniHelper::callStaticVoidMethod(const char* classPath, const char* methodName, const char* descriptor,
                                     const std::vector<JavaValue>& arguments) {
    JniMethodInfo info;
    // The && skips the call when the lookup fails, while info is still blank.
    return getStaticMethodInfo(info, classPath, methodName, descriptor) && callStaticVoidMethod(info, arguments);
}

std::optional<int> JniHelper::callStaticIntMethod(const char* classPath, const char* methodName, const char* descriptor,
                                                  const std::vector<JavaValue>& arguments) {
    JniMethodInfo info;
    // An empty optional keeps a failed lookup distinct from a method that answered 0.
    if (!getStaticMethodInfo(info, classPath, methodName, descriptor)) return std::nullopt;
    return callStaticIntMethod(info, arguments);
}

std::optional<bool> JniHelper::callStaticBooleanMethod(const char* classPath, const char* methodName,
                                                       const char* descriptor,
                                                       const std::vector<JavaValue>& arguments) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, classPath, methodName, descriptor)) return std::nullopt;
    return callStaticBooleanMethod(info, arguments);
}

std::optional<std::string> JniHelper::callStaticStringMethod(const char* classPath, const char* methodName,
                                                             const char* descriptor,
                                                             const std::vector<JavaValue>& arguments) {
    JniMethodInfo info;
    // Likewise, a failed lookup is not the same as an empty text.
    if (!getStaticMethodInfo(info, classPath, methodName, descriptor)) return std::nullopt;
    return callStaticStringMethod(info, arguments);
}

}  // namespace java
