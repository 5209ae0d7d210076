#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace java {

// A value crossing the bridge: nothing (a void result), an int, a boolean or a text.
using JavaValue = std::variant<std::monostate, int, bool, std::string>;
// The implementation of one static method of the application's Java side.
using StaticMethod = std::function<JavaValue(const std::vector<JavaValue>& arguments)>;

}  // namespace java
