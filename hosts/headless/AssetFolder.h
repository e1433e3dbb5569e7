#pragma once
#include <string>

// Where a host finds the asset pack when none is named: the "assets" folder beside the binary or
// above it in the build tree, else the one this build generates.
class AssetFolder {
public:
    // What lies under assets/ in an archive named on a command line, as in an APK.
    static constexpr const char* kArchivePrefix = "assets/";

    // Makes `given` the engine's asset pack: a folder, or a file taken as a zip archive holding the
    // pack under kArchivePrefix; empty gives defaultDir().
    static void use(const std::string& given);
    static std::string defaultDir();
    // The folder holding the running program.
    static std::string programDir();
};
