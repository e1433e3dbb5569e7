#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Lays PNG files side by side on a checkered ground (to see transparency) with their names,
// for looking at many pictures at once: vexorine-assets --sheet OUT.png FILE...
bool writeContactSheet(const std::string& out, const std::vector<std::string>& files, int cell = 200);

// A PNG scaled down (smoothly) to `height` pixels high, its shape kept; never scaled up:
// vexorine-assets --shrink OUT.png HEIGHT IN.png (screenshots small enough for the repository).
bool writeShrunk(const std::string& out, const std::string& in, int height);

}  // namespace assetgen
