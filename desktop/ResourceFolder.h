#pragma once
#include <string>

#include "engine/base/Result.h"

// The folder the game's resources are read from.
class ResourceFolder {
public:
    // The "assets" folder beside the program (a build tree), else the installed data folder
    // relative to the program (bin/../share/quorvel), wherever the program was started from.
    static std::string findDefault();
    // A failure saying why folder holds no game to run: it is missing, or its "res" folder is
    // missing or empty.
    static engine::Result<> check(const std::string& folder);
};
