// The asset archive (an APK's zip): any bytes open as an archive or fail, and every entry reads
// back or fails, without reading past the input or asking for more memory than the entry limit.
#include <zip.h>

#include <string>
#include <vector>

#include "engine/base/ZipArchive.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::string error;
    auto archive = engine::ZipArchive::openBytes(std::vector<unsigned char>(data, data + size), error);
    if (!archive) return 0;
    // The names come from libzip's own listing of the same bytes; the reads go through ours.
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &e);
    zip_t* listing = source ? zip_open_from_source(source, ZIP_RDONLY, &e) : nullptr;
    if (!listing) {
        if (source) zip_source_free(source);
        zip_error_fini(&e);
        return 0;
    }
    const zip_int64_t count = zip_get_num_entries(listing, 0);
    for (zip_int64_t i = 0; i < count && i < 64; ++i) {
        const char* name = zip_get_name(listing, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name) continue;
        if (archive->contains(name)) archive->read(name, error);
    }
    zip_discard(listing);
    zip_error_fini(&e);
    return 0;
}
