#include "engine/base/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using engine::HeapPolicy;

namespace {

// Kept where the compiler cannot see through, so no allocation below is left out.
void* volatile sink = nullptr;

void* touched(size_t bytes) {
    void* p = std::malloc(bytes);
    if (p) std::memset(p, 1, bytes);
    sink = p;
    return p;
}

}  // namespace

// A large block freed does not turn later large blocks into heap memory that cannot be given back:
// each still has its own mapping, and it is returned when freed.
TEST(HeapPolicy, LargeBlocksKeepTheirOwnMappingAfterALargerOneWasFreed) {
#ifndef __GLIBC__
    GTEST_SKIP() << "glibc's allocator only";
#else
    if (!HeapPolicy::apply()) GTEST_SKIP() << "this allocator takes no limit (a sanitizer's)";
    // Freeing a mapped block this size is what would raise glibc's limit past the next ones.
    std::free(touched(8 * 1024 * 1024));
    const size_t before = mallinfo2().hblkhd;
    void* picture = touched(1024 * 1024);
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, before + 1024 * 1024);
    std::free(picture);
    EXPECT_EQ(mallinfo2().hblkhd, before);

    // Below the limit, blocks stay on the heap.
    void* small = touched(HeapPolicy::kOwnMappingBytes / 4);
    EXPECT_EQ(mallinfo2().hblkhd, before);
    std::free(small);
#endif
}
