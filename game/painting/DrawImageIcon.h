#pragma once
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"

// One cached picture, keyed by the file it was loaded from.
struct DrawImageIcon {
    std::string fileName;
    engine::RefPtr<engine::Image> image;
    // A brush has changed it since it was loaded or last wiped.
    bool painted = false;
};
