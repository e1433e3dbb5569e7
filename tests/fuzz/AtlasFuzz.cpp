// Atlas files.
#include "engine/image/AtlasFile.h"
#include "tests/fuzz/FuzzSupport.h"

// A fresh atlas per input keeps entries parsed from one from reaching the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::AtlasFile atlas;
    engine::AtlasFile::parse(fuzz::text(data, size), "fuzz.atlas", atlas);
    return 0;
}
