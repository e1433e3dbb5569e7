// Skeleton files.
#include "engine/skeleton/SkeletonData.h"
#include "tests/fuzz/FuzzSupport.h"

// The parse result lives until return, so releasing it is exercised as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto skeleton = engine::SkeletonData::parse(fuzz::text(data, size), "fuzz.json");
    (void)skeleton;
    return 0;
}
