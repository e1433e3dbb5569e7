#include "engine/base/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
std::string& root() {
    static std::string r = "assets";
    return r;
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Writes all the bytes to a new file at `path`; on any failure the partial file is removed.
bool writeWholeFile(const std::string& path, const unsigned char* bytes, size_t size, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, std::strerror(errno));
        return false;
    }
    size_t done = 0;
    int failure = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        setError(error, std::strerror(failure));
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

void FileSystem::setAssetRoot(const std::string& dir) { root() = dir; }
const std::string& FileSystem::assetRoot() { return root(); }

std::string FileSystem::fullPath(const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty()) return {};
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
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> FileSystem::readText(const std::string& name) {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileSystem::writeFile(const std::string& path, const void* data, size_t size, std::string* error) {
    const std::string temp = path + ".part";
    if (!writeWholeFile(temp, static_cast<const unsigned char*>(data), size, error)) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        setError(error, std::string("cannot rename into place: ") + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
