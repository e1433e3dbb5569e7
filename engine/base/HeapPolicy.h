#pragma once
#include <cstddef>

namespace engine {

// How the C library's allocator treats large blocks. Decoded pictures, texture uploads, read-backs
// and the GL driver's own texture storage are blocks of megabytes that come and go with every
// room. glibc serves them from its own mapping of their size and gives that back when they are
// freed, until one such block is freed: it then raises its limit to that block's size and serves
// later ones from the shared heap, where a block freed below a live one cannot be given back. A
// few rooms later the heap holds tens of megabytes of freed pictures. Fixing the limit keeps every
// large block in its own mapping, returned to the system when it goes.
class HeapPolicy {
public:
    // Blocks of this many bytes or more each have their own mapping (glibc's own starting limit).
    static constexpr size_t kOwnMappingBytes = 128 * 1024;

    // Fixes the limit, once for the process; the engine does it when it starts (Director). True
    // when the allocator took it (not with another C library, nor under a sanitizer's allocator).
    static bool apply();
};

}  // namespace engine
