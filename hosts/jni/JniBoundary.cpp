#include "hosts/jni/JniBoundary.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

void JniBoundary::report(const char* entry, const char* what) noexcept {
    const char* name = entry ? entry : "?";
    const char* why = what ? what : "an exception that is not a std::exception";
    try {
        engine::Log::error(std::string("jni: ") + name + " threw: " + why);
    } catch (...) {
        // Out of memory for the line itself: say it without allocating.
        std::fprintf(stderr, "[error] jni: %s threw: %s\n", name, why);
    }
}
