// Placeholder until the real class lands.
#pragma once
#include <string>

class LocalizedString {
public:
    static void loadFile(const std::string& /*path*/) {}
};
