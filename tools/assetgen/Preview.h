#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Draws a rough picture of a room at the design size (768 x 1024) from pack files, the way the
// loader would place them there (at the design size every placement rule leaves a root at the
// origin): items are "NAME.csb" or "NAME.json@X,Y" (a skeleton's setup pose, origin at design
// point X, Y). For looking at the art while the game is not there to show it.
bool writePreview(const std::string& packDir, const std::string& out, const std::vector<std::string>& items);

}  // namespace assetgen
