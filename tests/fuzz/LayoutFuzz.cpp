// Layout files: any text gives a node tree (empty when the file is bad), never a crash.
#include "engine/layout/LayoutLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto root = engine::LayoutLoader::loadFromText(fuzz::text(data, size), "fuzz.csb");
    return root ? 0 : -1;
}
