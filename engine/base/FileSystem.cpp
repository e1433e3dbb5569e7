/*
 * Finds and reads assets from a folder or a zip archive, and writes files so that a failed write
 * leaves the old one alone. The root is one process-wide record behind a mutex; a lookup copies it
 * and then works without the lock. Lookups and reads turn a relative name into a disk path or an
 * archive entry, while absolute names bypass the root. Writing fills a temporary file and renames
 * it over the target as the last step.
 */
#include "engine/base/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/ZipArchive.h"

namespace engine {
namespace {

struct Root {
    std::mutex mutex;
    std::string dir = "assets";  // the folder, or the archive's path
    std::shared_ptr<ZipArchive> archive;
    std::string prefix;
    bool isArchive = false;
};

// Built on first use, so it is ready even for calls made while other static objects are being
// constructed.
Root& root() {
    static Root r;
    return r;
}

// What a lookup works on, taken under the lock so a new root set meanwhile cannot pull the
// archive away mid-read.
struct Where {
    std::string dir;
    std::shared_ptr<ZipArchive> archive;
    std::string prefix;
    bool isArchive;
};

// The copied shared_ptr keeps the archive alive for the caller even if the root changes right
// after the lock is released.
Where where() {
    Root& r = root();
    std::lock_guard lock(r.mutex);
    return {r.dir, r.archive, r.prefix, r.isArchive};
}

std::string diskPath(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path answer false instead of throwing.
    // Folders are not regular files, so they count as absent.
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::optional<std::vector<unsigned char>> readDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The archive entry for an asset name: the prefix and the name with "." and empty parts dropped
// and ".." taken back (by the name alone); empty when the name climbs out of the pack.
std::string archiveEntry(const std::string& prefix, const std::string& name) {
    // With prefix "assets/", "ui/./a//../b.png" keeps "ui" and "a", takes "a" back at "..", then
    // adds "b.png", giving "assets/ui/b.png".
    std::vector<std::string> parts;
    std::size_t at = 0;
    // The <= lets an empty last part (after a trailing slash) pass through and be dropped; at then
    // becomes size + 1 and ends the loop.
    while (at <= name.size()) {
        std::size_t end = name.find('/', at);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(at, end - at);
        if (part == "..") {
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    if (parts.empty()) return {};
    // The prefix is joined as it stands, so it must bring its own trailing slash.
    std::string entry = prefix;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) entry += '/';
        entry += parts[i];
    }
    return entry;
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Writes what `fill` appends to a new file at `path`; on any failure the partial file is removed.
bool writeNewFile(const std::string& path, const std::function<bool(const FileSystem::Append&)>& fill,
                  std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, std::strerror(errno));
        return false;
    }
    // Holds the first errno seen, shared with the lambda by reference, so append must not be kept
    // or called after this function returns.
    int failure = 0;
    const FileSystem::Append append = [fd, &failure](const void* data, size_t size) {
        // Once a write has failed, later pieces are refused, so the file cannot go on with a gap
        // in it.
        if (failure != 0) return false;
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t done = 0;
        while (done < size) {
            // write may take fewer bytes than asked, so the loop continues from where it stopped;
            // an interrupted call is simply repeated.
            const ssize_t n = ::write(fd, bytes + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A write of zero bytes sets no errno, so it is reported as a full disk.
                failure = n < 0 ? errno : ENOSPC;
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    };
    const bool filled = fill(append);
    // close can report a write error that was delayed until now; it counts as a failure but does
    // not replace an earlier one.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    // Set only for a system failure, so a reason that fill stored itself is not overwritten.
    if (failure != 0) setError(error, std::strerror(failure));
    if (failure != 0 || !filled) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

void FileSystem::setAssetRoot(const std::string& dir) {
    Root& r = root();
    std::lock_guard lock(r.mutex);
    r.dir = dir;
    r.archive.reset();
    r.prefix.clear();
    r.isArchive = false;
}

bool FileSystem::setAssetArchive(const std::string& path, const std::string& prefix) {
    std::string error;
    // Opened before the lock is taken, so lookups on other threads are not held up while the
    // archive is read.
    std::shared_ptr<ZipArchive> archive = ZipArchive::open(path, error);
    if (!archive) Log::warning("asset archive " + path + " cannot be read: " + error);
    Root& r = root();
    std::lock_guard lock(r.mutex);
    r.dir = path;
    r.archive = std::move(archive);
    r.prefix = prefix;
    // Set even when opening failed: relative names then find nothing rather than being looked up
    // in a folder.
    r.isArchive = true;
    return r.archive != nullptr;
}

std::string FileSystem::assetRoot() {
    Root& r = root();
    std::lock_guard lock(r.mutex);
    return r.dir;
}

std::string FileSystem::fullPath(const std::string& name) {
    if (name.empty()) return {};
    if (std::filesystem::path(name).is_absolute()) return diskPath(name);
    const Where w = where();
    if (!w.isArchive) return diskPath((std::filesystem::path(w.dir) / name).string());
    const std::string entry = archiveEntry(w.prefix, name);
    if (entry.empty() || !w.archive || !w.archive->contains(entry)) return {};
    return w.dir + "!/" + entry;
}

bool FileSystem::exists(const std::string& name) { return !fullPath(name).empty(); }

std::optional<std::vector<unsigned char>> FileSystem::readBytes(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const Where w = where();
    if (!w.isArchive || std::filesystem::path(name).is_absolute()) {
        const std::string path = fullPath(name);
        if (path.empty()) return std::nullopt;
        return readDisk(path);
    }
    const std::string entry = archiveEntry(w.prefix, name);
    if (entry.empty() || !w.archive) return std::nullopt;
    std::string error;
    auto bytes = w.archive->read(entry, error);
    // Only a failure that comes with a reason is logged; otherwise the caller just gets nullopt.
    if (!bytes && !error.empty()) Log::warning("asset archive " + w.dir + ": " + error);
    return bytes;
}

std::optional<std::string> FileSystem::readText(const std::string& name) {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileSystem::writeFile(const std::string& path, const void* data, size_t size, std::string* error) {
    return writeFileInPieces(path, [data, size](const Append& append) { return append(data, size); }, error);
}

bool FileSystem::writeFileInPieces(const std::string& path, const std::function<bool(const Append&)>& fill,
                                   std::string* error) {
    // Beside the target, so both are on the same file system, which rename requires.
    const std::string temp = path + ".part";
    if (!writeNewFile(temp, fill, error)) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // The message is built before the remove below, which could change errno.
        setError(error, std::string("cannot rename into place: ") + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
