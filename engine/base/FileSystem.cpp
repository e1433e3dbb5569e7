/*
 * Resolves asset names to files under one process-wide root and reads them whole. Existence checks
 * and both readers go through fullPath, so they agree on what counts as a file, and a new root
 * applies from the next lookup on.
 */
#include "engine/base/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
std::string& root() {
    static std::string r = "assets";
    return r;
}
}  // namespace

void FileSystem::setAssetRoot(const std::string& dir) { root() = dir; }
const std::string& FileSystem::assetRoot() { return root(); }

std::string FileSystem::fullPath(const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty()) return {};
    // Passing an error code makes the file test return false instead of throwing; a directory or a
    // path that cannot be examined thus gives an empty result.
    std::error_code ec;
    fs::path p(name);
    if (p.is_absolute()) return fs::is_regular_file(p, ec) ? name : std::string();
    fs::path full = fs::path(root()) / p;
    return fs::is_regular_file(full, ec) ? full.string() : std::string();
}

bool FileSystem::exists(const std::string& name) { return !fullPath(name).empty(); }

std::optional<std::vector<unsigned char>> FileSystem::readBytes(const std::string& name) {
    const std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Stream-buffer iterators copy raw bytes without skipping whitespace. An empty file gives an
    // empty vector, not nullopt.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> FileSystem::readText(const std::string& name) {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
