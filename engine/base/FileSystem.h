#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where asset files are found. Names the game asks for ("guanka1.json", "ui/anniu3.png") are
// looked up under the asset root; absolute paths are taken as they stand.
class FileSystem {
public:
    static void setAssetRoot(const std::string& dir);
    static const std::string& assetRoot();

    // Full path of an asset, or empty when no such file exists.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
    // Whole file as bytes; nullopt when it cannot be read (no warning: callers say what was missing).
    static std::optional<std::vector<unsigned char>> readBytes(const std::string& name);
    static std::optional<std::string> readText(const std::string& name);

    // Writes `size` bytes to exactly `path` (not an asset name) through a temporary file beside
    // it renamed into place, so a failed write (a full disk, a file size limit) leaves no partial
    // file and any old file as it was. False with the reason in `error`.
    static bool writeFile(const std::string& path, const void* data, size_t size,
                          std::string* error = nullptr);
};

}  // namespace engine
