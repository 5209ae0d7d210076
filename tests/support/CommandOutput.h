#pragma once
#include <cstdio>
#include <string>

// What a shell command writes on its standard output (empty when it cannot be run).
inline std::string commandOutput(const std::string& command) {
    std::string result;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.append(buffer, n);
        ::pclose(pipe);
    }
    return result;
}
