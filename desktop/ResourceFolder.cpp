/*
 * Locates the game's resources from the program's own path and checks a folder before use.
 */
#include "ResourceFolder.h"

#include <filesystem>

#include "InstallLayout.h"

namespace fs = std::filesystem;

std::string ResourceFolder::findDefault() {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the current directory stands in for the program's folder.
    const fs::path folder = ec ? fs::current_path(ec) : executable.parent_path();
    const fs::path beside = folder / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    // With ../share/quorvel as the relative part, /usr/bin gives /usr/share/quorvel.
    const fs::path installed = (folder / QUORVEL_DATA_FROM_BINARY).lexically_normal();
    // When neither folder exists the one beside the program is returned, so a later check has a
    // path to name.
    return fs::is_directory(installed, ec) ? installed.string() : beside.string();
}

engine::Result<> ResourceFolder::check(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return engine::Failure{"the resource folder " + folder + " does not exist"};
    if (fs::is_empty(folder, ec)) return engine::Failure{"the resource folder " + folder + " is empty"};
    const fs::path pictures = fs::path(folder) / "res";
    if (!fs::is_directory(pictures, ec) || fs::is_empty(pictures, ec))
        return engine::Failure{"the resource folder " + folder + " holds no game resources (no res folder)"};
    return {};
}
