#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

// A zip archive opened for reading (an Android app's APK, which holds the asset pack under
// "assets/"). Entries are found by their exact name and read whole: a stored entry is copied out
// as it lies, a deflated one inflated. A damaged archive or entry (cut short, a broken central
// directory, sizes or a checksum that do not hold) fails with the reason; no byte outside the
// entry asked for is handed out. Reads may come from any thread.
class ZipArchive {
public:
    // Null, with the reason in `error`, when the file is not a readable zip archive.
    static std::unique_ptr<ZipArchive> open(const std::string& path, std::string& error);
    // The same over bytes in memory (tests and the fuzz target).
    static std::unique_ptr<ZipArchive> openBytes(std::vector<unsigned char> bytes, std::string& error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const std::string& entry) const;
    // The entry's bytes; nullopt when there is no such entry (error left empty) or it is damaged
    // (error says how).
    std::optional<std::vector<unsigned char>> read(const std::string& entry, std::string& error) const;

    // No asset of the pack comes near this; a larger size in the directory is damage, not a
    // reason to ask for that much memory.
    static constexpr std::size_t kMaxEntrySize = 64u << 20;

private:
    ZipArchive(zip* archive, std::vector<unsigned char> bytes);

    zip* archive_;
    std::vector<unsigned char> bytes_;  // what openBytes read from; empty for a file
    mutable std::mutex mutex_;          // libzip's handle is not safe across threads
};

}  // namespace engine
