#pragma once
#include <string>

// The folder the game's resources are read from.
class ResourceFolder {
public:
    // The "assets" folder beside the program (a build tree), else the installed data folder
    // relative to the program (bin/../share/quorvel), wherever the program was started from.
    static std::string findDefault();
    // Why folder holds no game to run ("" when it does): it is missing, or its "res" folder is
    // missing or empty.
    static std::string problem(const std::string& folder);
};
