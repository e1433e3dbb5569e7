#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/painting/DRAWTYPE.h"
#include "game/painting/DrawImageIcon.h"
#include "game/painting/DrawRect.h"

// A paint surface: the sprite on screen, its canvas (the init image, changed and shown), the
// source painted from (the draw image) and an optional range image whose alpha limits where
// painting may happen; the caches of loaded pictures; the rectangle queues the brushes work
// through; and the step that shows the changed canvas on the sprite.
//
// Canvas points are (x, y) with y upwards from the bottom edge: the pixel of column x and of row
// h - y counted from the top. y = 0 therefore lies past the last row and is never painted.
class DrawManager : public engine::Node {
public:
    virtual engine::Image* getInitImage() const { return initImage; }
    virtual void setInitImage(engine::Image* image) { initImage = image; }
    virtual engine::Image* getDrawImage() const { return drawImage; }
    virtual void setDrawImage(engine::Image* image) { drawImage = image; }
    virtual engine::Image* getRangeImage() const { return rangeImage; }
    virtual void setRangeImage(engine::Image* image) { rangeImage = image; }
    virtual bool getIsAuto() const { return isAuto; }
    virtual void setIsAuto(bool on) { isAuto = on; }
    virtual int getRadius() const { return radius; }
    virtual void setRadius(int r) { radius = r; }
    virtual DRAWTYPE getDrawType() const { return drawType; }
    virtual void setDrawType(DRAWTYPE type) { drawType = type; }

    // Cache lookups by exact file name; the picture is loaded on first use (an unreadable file
    // gives an empty image, which paints nothing).
    engine::Image* getInitImageIcon(const std::string& name);
    engine::Image* getDrawImageIcon(const std::string& name);
    // Null, meaning no limit, when the name is empty or names no ".png".
    engine::Image* getRangeImageIcon(const std::string& name);

    // Whether the range image lets (x, y) be painted: always without one, and everywhere
    // outside the range image's own area.
    bool getIsRange(int x, int y) const;

    // When a brush changed the canvas, shows it on the sprite.
    void addSpriteTexture();
    // Puts the canvas kept for `name` on `sprite` (a texture of its own), so a sprite made anew
    // shows the paint its canvas holds; false, and the sprite untouched, when no brush has
    // changed that canvas since it was loaded or wiped.
    bool showKeptCanvas(engine::Sprite* sprite, const std::string& name) const;
    // Wipes every cached canvas loaded from `name` back to that picture. The sprite is left to
    // the room, which resets its picture itself.
    virtual void clearDrawImage(const std::string& name);

protected:
    std::vector<DrawRect> drawRectBatch;
    std::vector<DrawRect> drawRectQueue;
    std::vector<DrawImageIcon> initImageIcons;
    std::vector<DrawImageIcon> drawImageIcons;
    std::vector<DrawImageIcon> rangeImageIcons;
    bool isTextureDirty = false;
    // Held while registered, so a sprite removed in mid-stroke is never touched after it is gone.
    engine::RefPtr<engine::Sprite> drawSprite;
    engine::Image* initImage = nullptr;
    engine::Image* drawImage = nullptr;
    engine::Image* rangeImage = nullptr;
    bool isAuto = false;
    int radius = 0;
    DRAWTYPE drawType = DRAW_COPY;

    // What one brush pass works on, read once through the accessors.
    struct Surface {
        uint8_t* canvas = nullptr;
        const uint8_t* source = nullptr;
        const engine::Image* range = nullptr;
        int width = 0;
        int height = 0;
        // Pixels that lie inside both canvas and source: the source is addressed with the
        // canvas's size, so a smaller one must stop the brush at its own end.
        int64_t pixelLimit = 0;
        int radius = 0;
        bool valid() const { return canvas && source && pixelLimit > 0; }
    };
    // Columns x0..x1 of one row, all passing the bounds and brush shape tests of rectangle
    // drawRectBatch[rect].
    struct RowSpan {
        int x0;
        int x1;
        int rect;
    };

    // Starts a brush pass: clears the dirty flag and reads the surface.
    Surface beginPass();
    // The brush wrote columns x0..x1 of image row `row`.
    void markDirty(int row, int x0, int x1);

    static size_t byteOffset(const Surface& s, int row, int x) {
        return (static_cast<size_t>(row) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4;
    }

    // How a row's spans are ordered: as their rectangles are in the batch (for a brush whose
    // result depends on the order), or roughly left to right (by rectangle centre).
    enum class RowOrder { Batch, Centre };
    // Calls fn(y, row, spans) (spans a std::span<RowSpan>) for every canvas point row y (image
    // row `row`) the batch paints, top of the picture first. In batch order every pixel meets the
    // rectangles in the same order as in a walk rectangle by rectangle, while the rows are read
    // once, in memory order, and a row stays in cache for all the rectangles on it.
    template <class Fn>
    void forEachRow(const Surface& s, RowOrder order, Fn&& fn);
    // Splits columns x0..x1 of point row y by the range image: fn(x0, x1, pixels) where pixels
    // points at the range image's RGBA pixel of x0 (the brush must test each alpha), or is null
    // where nothing limits.
    template <class Fn>
    static void forEachRangeRun(const Surface& s, int y, int x0, int x1, Fn&& fn);

private:
    // The range image's row for canvas point row y and its width; null outside the image.
    static const uint8_t* rangeRow(const engine::Image* range, int y, int& columns);
    // Largest m with m * m <= n.
    static uint64_t isqrt(uint64_t n);
    // Never null: an unreadable file gives an empty image.
    static engine::RefPtr<engine::Image> load(const std::string& name);
    static engine::Image* findOrLoad(std::vector<DrawImageIcon>& icons, const std::string& name);
    // Orders the batch's rectangles by their first row, clipped to the canvas.
    void planRows(const Surface& s);
    // Half-width of the disk on the row dy away from its centre, -1 when it misses the row.
    int64_t diskReach(int64_t dy) const;

    // A rectangle clipped to the canvas, with what the row walk needs of it.
    struct RowBounds {
        int64_t top;
        int64_t bottom;
        int64_t xLo;
        int64_t xHi;
        int64_t centerX;
        int64_t centerY;
        int rect;
        bool isCircle;
    };
    // Scratch of the row walk, kept between passes so that painting allocates nothing once warm.
    std::vector<RowBounds> rowOrder;
    std::vector<RowBounds> rowActive;
    std::vector<RowSpan> rowSpans;
    // Disk half-widths of the current radius, by |dy|; for radii up to kReachTable.
    static constexpr int kReachTable = 4096;
    int reachRadius = 0;
    int64_t reachSquare = 0;
    std::vector<int64_t> reachTable;

    // Image rows [dirtyTop, dirtyBottom) and columns [dirtyLeft, dirtyRight) the last pass wrote.
    int dirtyTop = 0;
    int dirtyBottom = 0;
    int dirtyLeft = 0;
    int dirtyRight = 0;
    // The texture last made from a canvas, while every change to that canvas has reached it:
    // later steps then update only the changed rectangle, in place.
    engine::RefPtr<engine::Texture> shownTexture;
    engine::RefPtr<engine::Image> shownCanvas;
};

template <class Fn>
void DrawManager::forEachRow(const Surface& s, RowOrder order, Fn&& fn) {
    planRows(s);
    rowActive.clear();
    size_t next = 0;
    int64_t y = 0;
    while (next < rowOrder.size() || !rowActive.empty()) {
        if (rowActive.empty()) y = rowOrder[next].top;
        for (; next < rowOrder.size() && rowOrder[next].top >= y; ++next) {
            const RowBounds& joining = rowOrder[next];
            const auto at = std::upper_bound(rowActive.begin(), rowActive.end(), joining,
                                             [order](const RowBounds& a, const RowBounds& b) {
                                                 return order == RowOrder::Batch ? a.rect < b.rect : a.centerX < b.centerX;
                                             });
            rowActive.insert(at, joining);
        }
        const int64_t row = s.height - y;
        // The last column the source still has on this row.
        const int64_t rowEnd = s.pixelLimit - row * s.width - 1;
        rowSpans.resize(rowActive.size());
        size_t count = 0;
        for (const RowBounds& b : rowActive) {
            int64_t lo = b.xLo, hi = std::min(b.xHi, rowEnd);
            if (b.isCircle) {
                const int64_t reach = diskReach(y - b.centerY);
                lo = std::max<int64_t>(lo, b.centerX - reach);
                hi = std::min<int64_t>(hi, b.centerX + reach);
            }
            if (lo <= hi) rowSpans[count++] = RowSpan{static_cast<int>(lo), static_cast<int>(hi), b.rect};
        }
        if (count) fn(static_cast<int>(y), static_cast<int>(row), std::span<RowSpan>(rowSpans.data(), count));
        std::erase_if(rowActive, [y](const RowBounds& b) { return b.bottom >= y; });
        --y;
    }
}

inline int64_t DrawManager::diskReach(int64_t dy) const {
    const uint64_t ady = static_cast<uint64_t>(dy < 0 ? -dy : dy);
    const uint64_t r2 = static_cast<uint64_t>(reachSquare);
    if (ady * ady >= r2) return -1;
    // Strictly inside: dx * dx < r2 - dy * dy.
    if (ady < reachTable.size()) return reachTable[ady];
    return static_cast<int64_t>(isqrt(r2 - ady * ady - 1));
}

template <class Fn>
void DrawManager::forEachRangeRun(const Surface& s, int y, int x0, int x1, Fn&& fn) {
    int columns = 0;
    const uint8_t* mask = rangeRow(s.range, y, columns);
    if (!mask || x0 >= columns) {
        fn(x0, x1, static_cast<const uint8_t*>(nullptr));
        return;
    }
    const int maskedEnd = std::min(x1, columns - 1);
    fn(x0, maskedEnd, mask + static_cast<size_t>(x0) * 4);
    if (maskedEnd < x1) fn(maskedEnd + 1, x1, static_cast<const uint8_t*>(nullptr));
}
