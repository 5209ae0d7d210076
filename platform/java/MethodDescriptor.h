#pragma once
#include <optional>
#include <string>
#include <vector>

#include "java/JavaValue.h"

namespace java {

// A method descriptor such as "(Ljava/lang/String;I)Z", limited to the types the bridge
// carries: V (result only), I, Z and Ljava/lang/String;.
class MethodDescriptor {
public:
    enum class Type { Void, Int, Boolean, String };

    // Nothing when the text is not a descriptor of those types.
    static std::optional<MethodDescriptor> parse(const std::string& text);

    const std::vector<Type>& arguments() const { return m_arguments; }
    Type result() const { return m_result; }
    bool accepts(const std::vector<JavaValue>& values) const;
    bool returns(const JavaValue& value) const { return matches(m_result, value); }

private:
    static bool matches(Type type, const JavaValue& value);

    std::vector<Type> m_arguments;
    Type m_result = Type::Void;
};

}  // namespace java
