#pragma once
#include <filesystem>
#include <string>

// The assets the build places beside its programs.
inline std::string builtAssets() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::current_path() : program.parent_path()) / "assets").string();
}
