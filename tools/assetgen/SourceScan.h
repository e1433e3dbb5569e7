#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Asset names that game sources spell out: string literals ending in an asset extension
// (".png", ".csb", ".plist", ".mp3", ".wav", ".json", ".atlas"). Literals with "%d" are
// returned as they stand (callers try the first numbers).
std::vector<std::string> assetLiteralsIn(const std::string& sourceDir);

}  // namespace assetgen
