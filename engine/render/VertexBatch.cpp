/*
 * Converts each draw's vertices to target pixels and adds them behind those already held, so
 * several draws can leave in one call.
 */
#include "engine/render/VertexBatch.h"

#include "engine/render/DrawTarget.h"

namespace engine {

void VertexBatch::append(const DrawTarget& t, const Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount, bool premultiplied) {
    const int base = static_cast<int>(corners_.size());
    corners_.resize(static_cast<size_t>(base) + vertexCount);
    Corner* out = corners_.data() + base;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].x = t.pixelX(v.position.x);
        out[i].y = t.pixelY(v.position.y);
        if (premultiplied) {
            // Adding 127 rounds the division to nearest, and a colour of 255 becomes exactly its
            // alpha: (255 * 128 + 127) / 255 = 128.
            out[i].r = static_cast<uint8_t>((v.color.r * v.color.a + 127) / 255);
            out[i].g = static_cast<uint8_t>((v.color.g * v.color.a + 127) / 255);
            out[i].b = static_cast<uint8_t>((v.color.b * v.color.a + 127) / 255);
        } else {
            out[i].r = v.color.r;
            out[i].g = v.color.g;
            out[i].b = v.color.b;
        }
        out[i].a = v.color.a;
        out[i].u = v.texCoord.x;
        out[i].v = v.texCoord.y;
    }
    const size_t first = indices_.size();
    // Leftover indices that make no whole triangle are dropped: 8 indices add 6.
    indices_.resize(first + static_cast<size_t>(indexCount - indexCount % 3));
    for (size_t i = first; i < indices_.size(); ++i) {
        const int idx = indices[i - first];
        // Indices count from the call's own first vertex, so with 4 corners already held, index 2
        // becomes 6.
        indices_[i] = idx >= 0 && idx < vertexCount ? base + idx : base;
    }
}

}  // namespace engine
