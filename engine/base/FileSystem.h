#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where asset files are found. Names the game asks for ("guanka1.json", "ui/anniu3.png") are
// looked up under the asset root: a folder, or a folder inside a zip archive (an Android app's
// APK, read where it lies). Absolute paths are taken from the disk as they stand.
class FileSystem {
public:
    // The pack is the folder `dir`.
    static void setAssetRoot(const std::string& dir);
    // The pack is what lies under `prefix` ("assets/") in the zip archive at `path`. False, with a
    // warning, when the archive cannot be opened: then no asset is found (each lookup warns).
    static bool setAssetArchive(const std::string& path, const std::string& prefix);
    // The folder, or the archive's path.
    static std::string assetRoot();

    // Where an asset lies, or empty when there is no such asset: its path on disk, or for an
    // archive "ARCHIVE!/ENTRY", a name for it only (no file by that name exists).
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
    // Whole file as bytes; nullopt when it cannot be read (no warning for a file that is not there,
    // since callers say what was missing; a damaged archive entry warns why).
    static std::optional<std::vector<unsigned char>> readBytes(const std::string& name);
    static std::optional<std::string> readText(const std::string& name);

    // Writes `size` bytes to exactly `path` (not an asset name) through a temporary file beside
    // it renamed into place, so a failed write (a full disk, a file size limit) leaves no partial
    // file and any old file as it was. False with the reason in `error`.
    static bool writeFile(const std::string& path, const void* data, size_t size,
                          std::string* error = nullptr);

    // Appends bytes to the file being written; false when they could not all be written.
    using Append = std::function<bool(const void* data, size_t size)>;
    // The same, for a file made a piece at a time (an encoder's output, which need not be held
    // whole): `fill` is handed the file's `append` and says whether the content is complete. A
    // write that failed makes the whole fail, whatever `fill` says, and its reason is `error`'s;
    // `fill`'s own failure leaves `error` to say why, and removes the partial file too.
    static bool writeFileInPieces(const std::string& path, const std::function<bool(const Append& append)>& fill,
                                  std::string* error = nullptr);
};

}  // namespace engine
