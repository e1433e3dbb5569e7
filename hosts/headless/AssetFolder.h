#pragma once
#include <string>

// Where a host finds the asset pack when none is named: the "assets" folder beside the binary or
// above it in the build tree, else the one this build generates.
class AssetFolder {
public:
    static std::string defaultDir();
    // The folder holding the running program.
    static std::string programDir();
};
