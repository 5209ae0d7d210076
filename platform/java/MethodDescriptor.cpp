/*
 * Parses JNI-style method descriptors and checks values against them. parse() reads the argument
 * types between the parentheses and then one result type, moving a shared position forward through
 * readType(). The types accepted are int, boolean and String, plus void as a result; anything else
 * rejects the whole descriptor. accepts() then compares a call's arguments with the parsed list,
 * one by one, through matches().
 */
#include "java/MethodDescriptor.h"

namespace java {
namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at position; advances it. Nothing for an unknown type.
std::optional<MethodDescriptor::Type> readType(const std::string& text, size_t& position, bool allowVoid) {
    if (position >= text.size()) return std::nullopt;
    switch (text[position]) {
        case 'I': ++position; return MethodDescriptor::Type::Int;
        case 'Z': ++position; return MethodDescriptor::Type::Boolean;
        case 'V':
            // Void is valid as a result but not as an argument, so "(V)V" is rejected.
            if (!allowVoid) return std::nullopt;
            ++position;
            return MethodDescriptor::Type::Void;
        case 'L':
            // A text that ends too early compares as unequal, so a cut-off class name is rejected
            // without reading past the end.
            if (text.compare(position, kStringType.size(), kStringType) != 0) return std::nullopt;
            position += kStringType.size();
            return MethodDescriptor::Type::String;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<MethodDescriptor> MethodDescriptor::parse(const std::string& text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    MethodDescriptor descriptor;
    size_t position = 1;
    // Each successful read advances the position, so the loop ends. In "(ILjava/lang/String;)V" it
    // goes from 1 to 2 and then, past the 18 characters of the string type, to 20, where the ')'
    // is.
    while (position < text.size() && text[position] != ')') {
        auto type = readType(text, position, false);
        if (!type) return std::nullopt;
        descriptor.m_arguments.push_back(*type);
    }
    // The text ran out before a closing parenthesis.
    if (position >= text.size()) return std::nullopt;
    ++position;
    auto result = readType(text, position, true);
    // The result must be the last thing in the text, so "()II" is rejected.
    if (!result || position != text.size()) return std::nullopt;
    descriptor.m_result = *result;
    return descriptor;
}

bool MethodDescriptor::accepts(const std::vector<JavaValue>& values) const {
    if (values.size() != m_arguments.size()) return false;
    for (size_t i = 0; i < values.size(); ++i)
        if (!matches(m_arguments[i], values[i])) return false;
    return true;
}

// Compares the stored alternative exactly and converts nothing: a bool does not pass for Int, nor
// an int for Boolean.
bool MethodDescriptor::matches(Type type, const JavaValue& value) {
    switch (type) {
        case Type::Void: return std::holds_alternative<std::monostate>(value);
        case Type::Int: return std::holds_alternative<int>(value);
        case Type::Boolean: return std::holds_alternative<bool>(value);
        case Type::String: return std::holds_alternative<std::string>(value);
    }
    return false;
}

}  // namespace java
