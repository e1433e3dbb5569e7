#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// A picture frame of any size from one picture: its corners drawn as they are, its edges
// stretched along their length and its middle over the whole inside (a nine-part picture). So
// the screenshot overlay's wooden frame and its soft shadow fit a capture of any window's shape
// without thickening the wood or rounding the corners into ovals.
class PhotoFrame : public engine::Node {
public:
    // `picture` cut `border` pixels in from each edge; the frame is `size` points, its corners
    // `border` × `scale` points square. Anchored at its centre.
    static engine::RefPtr<PhotoFrame> create(const std::string& picture, float border, const engine::Size& size,
                                             float scale);

    using engine::Node::init;
    bool init(const std::string& picture, float border, const engine::Size& size, float scale);
    const char* typeName() const override { return "PhotoFrame"; }
};
