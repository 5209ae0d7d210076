#pragma once
#include <string>

namespace engine {

// `text` made safe inside a JSON string: quotes and backslashes escaped, control characters left out.
inline std::string jsonEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace engine
