#pragma once
// Small zip archives made with libzip for the archive tests, and the few fields of the format a
// test bends to damage one: the end record, the central directory's entries, local headers.
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace enginetest {

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = true;  // else deflated
};

using Bytes = std::vector<unsigned char>;

inline Bytes makeZip(const std::vector<ZipEntry>& entries) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vexorine-zip-" + std::to_string(::getpid()) + ".zip")).string();
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) throw std::runtime_error("zip_open failed");
    for (const ZipEntry& e : entries) {
        zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        const zip_int64_t i = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_RAW);
        if (i < 0) throw std::runtime_error("zip_file_add failed");
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(z) != 0) throw std::runtime_error("zip_close failed");
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

inline uint32_t get32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
inline uint16_t get16(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
inline void set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Where the end-of-central-directory record starts (archives made here carry no comment).
inline size_t endRecord(const Bytes& b) { return b.size() - 22; }

// Offset of the central directory entry of `name`.
inline size_t centralEntry(const Bytes& b, const std::string& name) {
    size_t at = get32(b, endRecord(b) + 16);
    const unsigned count = get16(b, endRecord(b) + 10);
    for (unsigned i = 0; i < count; ++i) {
        const size_t nameLength = get16(b, at + 28);
        if (std::string(b.begin() + at + 46, b.begin() + at + 46 + nameLength) == name) return at;
        at += 46 + nameLength + get16(b, at + 30) + get16(b, at + 32);
    }
    throw std::runtime_error("no entry " + name);
}

inline size_t localHeader(const Bytes& b, const std::string& name) { return get32(b, centralEntry(b, name) + 42); }

// Both headers of `name` say `compressed` and `size` bytes.
inline void setSizes(Bytes& b, const std::string& name, uint32_t compressed, uint32_t size) {
    const size_t c = centralEntry(b, name), l = localHeader(b, name);
    set32(b, c + 20, compressed);
    set32(b, c + 24, size);
    set32(b, l + 18, compressed);
    set32(b, l + 22, size);
}

// Pads the local header of `name` with `padding` bytes of extra field that the central directory
// does not have, as zipalign does to an APK so that stored entries start on a 4-byte boundary.
inline void padLocalHeader(Bytes& b, const std::string& name, uint16_t padding) {
    const size_t local = localHeader(b, name);
    const size_t extraAt = local + 30 + get16(b, local + 26) + get16(b, local + 28);
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(extraAt), padding, 0);
    const uint16_t extra = static_cast<uint16_t>(get16(b, local + 28) + padding);
    b[local + 28] = static_cast<unsigned char>(extra & 0xFF);
    b[local + 29] = static_cast<unsigned char>(extra >> 8);
    // Everything after the padding moved: the central directory and the entries behind it.
    set32(b, endRecord(b) + 16, get32(b, endRecord(b) + 16) + padding);
    size_t at = get32(b, endRecord(b) + 16);
    for (unsigned i = 0, count = get16(b, endRecord(b) + 10); i < count; ++i) {
        if (get32(b, at + 42) > local) set32(b, at + 42, get32(b, at + 42) + padding);
        at += 46 + get16(b, at + 28) + get16(b, at + 30) + get16(b, at + 32);
    }
}

inline void writeFile(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace enginetest
