#pragma once
#include <unistd.h>

#include <cstdio>

// GCC says so with __SANITIZE_ADDRESS__, clang with __has_feature. An address sanitizer holds
// freed memory back on purpose (its quarantine): there resident memory says nothing, and its leak
// check stands in.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

// The process's resident memory in KiB (0 where /proc is not there).
inline long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
