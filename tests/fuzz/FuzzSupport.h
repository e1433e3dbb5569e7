#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"

// What every fuzz target shares: a quiet log (a warning per bad input is the loaders' answer,
// not news) and the input as text.
namespace fuzz {

inline void quiet() {
    static const bool done = [] {
        engine::Log::setPrintEnabled(false);
        return true;
    }();
    (void)done;
}

inline std::string text(const uint8_t* data, size_t size) {
    quiet();
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
