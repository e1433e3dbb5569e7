/*
 * Opens zip archives through libzip, from a path or from bytes in memory, and hands out whole
 * entries. Either way of opening ends in an object that owns the libzip handle until its
 * destructor. Lookups and reads share that handle one at a time under the mutex, and a read
 * returns its bytes only after the declared size, the amount received and the result of closing
 * all agree.
 */
#include "engine/base/ZipArchive.h"

#include <zip.h>

namespace engine {
namespace {

// The text belongs to the error struct, so it is copied into a string before zip_error_fini frees
// it.
std::string describe(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

std::string describe(zip_error_t* e) { return zip_error_strerror(e); }

}  // namespace

ZipArchive::ZipArchive(zip* archive, std::vector<unsigned char> bytes) : archive_(archive), bytes_(std::move(bytes)) {}

// Discarding closes the handle without writing. It runs before the members are destroyed, so
// bytes_ is still there while libzip lets go of the source that reads it.
ZipArchive::~ZipArchive() { zip_discard(archive_); }

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path, std::string& error) {
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        error = describe(code);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, {}));
}

std::unique_ptr<ZipArchive> ZipArchive::openBytes(std::vector<unsigned char> bytes, std::string& error) {
    zip_error_t e;
    zip_error_init(&e);
    // The source reads the vector's buffer, which moves into the archive object unchanged.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &e);
    zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &e) : nullptr;
    if (!archive) {
        error = describe(&e);
        // A successful open takes over the source; after a failed one it is still ours to free.
        if (source) zip_source_free(source);
        zip_error_fini(&e);
        return nullptr;
    }
    zip_error_fini(&e);
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, std::move(bytes)));
}

bool ZipArchive::contains(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    return zip_name_locate(archive_, entry.c_str(), ZIP_FL_ENC_RAW) >= 0;
}

std::optional<std::vector<unsigned char>> ZipArchive::read(const std::string& entry, std::string& error) const {
    std::lock_guard lock(mutex_);
    error.clear();
    const zip_int64_t index = zip_name_locate(archive_, entry.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        error = entry + ": " + describe(zip_get_error(archive_));
        return std::nullopt;
    }
    // Checked before the buffer is made, so a false size costs no memory; exactly 64 MiB still
    // passes.
    if (st.size > kMaxEntrySize) {
        error = entry + ": claims " + std::to_string(st.size) + " bytes";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        error = entry + ": " + describe(zip_get_error(archive_));
        return std::nullopt;
    }
    // One byte more than the directory promises: an entry that holds more has lied about its size.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(st.size) + 1);
    zip_uint64_t got = 0;
    // One zip_fread may give less than asked, so it repeats until the data ends or the buffer is
    // full. With a declared size of 10 the buffer has 11 bytes: an entry of 7 stops at got = 7,
    // one of 12 at got = 11, and both fail the comparison below.
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            error = entry + ": " + describe(zip_file_get_error(file));
            zip_fclose(file);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<zip_uint64_t>(n);
    }
    // Closing reports what only the end of the data shows (a checksum that does not hold).
    const int closed = zip_fclose(file);
    if (got != st.size) {
        error = entry + ": holds " + (got > st.size ? "more" : "fewer") + " bytes than its size " + std::to_string(st.size);
        return std::nullopt;
    }
    if (closed != 0) {
        error = entry + ": " + describe(closed);
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace engine
