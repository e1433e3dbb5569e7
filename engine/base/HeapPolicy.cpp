#include "engine/base/HeapPolicy.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

bool HeapPolicy::apply() {
#ifdef __GLIBC__
    // Setting the limit at all stops glibc from moving it (and the heap's trim limit with it).
    static const bool applied = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)) == 1;
    return applied;
#else
    return false;
#endif
}

}  // namespace engine
