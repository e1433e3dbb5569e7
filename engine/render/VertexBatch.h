#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct DrawTarget;

// Triangles gathered for one draw call, already in the target's pixels (what both backends send).
class VertexBatch {
public:
    // 20 bytes, laid out as SDL_Vertex: position, colour bytes, texture coordinate.
    struct Corner {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };

    // Adds triangles (three indices each; an index out of range counts as the first vertex).
    // `premultiplied`: the texture holds premultiplied colour, so opacity fades the colour too.
    void append(const DrawTarget& target, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                bool premultiplied);
    bool empty() const { return indices_.empty(); }
    void clear() {
        corners_.clear();
        indices_.clear();
    }
    const std::vector<Corner>& corners() const { return corners_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<Corner> corners_;
    std::vector<int> indices_;
};

}  // namespace engine
