#pragma once
#include <string>

#include "engine/layout/LayoutRoot.h"

namespace engine {

// Reads layout files (JSON; docs/assets.md) into node trees of plain nodes and sprites.
// Nothing throws past the loader: a missing or malformed file gives an empty root (768 x 1024,
// no children) and one "missing asset:" warning; a bad entry inside a good file is skipped or
// falls back to its defaults, with a warning.
class LayoutLoader {
public:
    // Size of a root that does not give its own: the design window.
    static constexpr float kDesignWidth = 768, kDesignHeight = 1024;

    // The file by asset name ("bg_card.csb"); never null.
    static RefPtr<LayoutRoot> load(const std::string& fileName);
    // The same from layout text; `fileName` is recorded on the root and named in warnings.
    static RefPtr<LayoutRoot> loadFromText(const std::string& text, const std::string& fileName);
};

}  // namespace engine
