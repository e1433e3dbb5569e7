#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Asset names that game sources spell out: string literals ending in an asset extension
// (".png", ".csb", ".plist", ".mp3", ".wav", ".atlas"). Literals with "%d" are returned as they
// stand (callers try the first numbers). ".json" is left out: skeletons are asked for by base
// name, and the game's optional settings file is not part of the pack.
std::vector<std::string> assetLiteralsIn(const std::string& sourceDir);

}  // namespace assetgen
