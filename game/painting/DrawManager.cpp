/*
 * Loads and caches the pictures, prepares each brush pass and brings the changed pixels to the
 * sprite. beginPass reads the surface and resets the dirty area, planRows clips and orders the
 * batch, markDirty grows the area as pixels are written, and addSpriteTexture uploads it. The
 * dirty area and the shownTexture and shownCanvas pair link these steps, so addSpriteTexture has
 * to run after the pass it shows and before the next beginPass.
 */
#include "game/painting/DrawManager.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using engine::Image;
using engine::RefPtr;

RefPtr<Image> DrawManager::load(const std::string& name) {
    RefPtr<Image> image = Image::createFromFile(name);
    return image ? image : Image::create();
}

// The icon holds the image, so the returned pointer survives growth of the vector but not removal
// of its icon. An unreadable file is cached as its empty image and not tried again.
Image* DrawManager::findOrLoad(std::vector<DrawImageIcon>& icons, const std::string& name) {
    for (const DrawImageIcon& icon : icons)
        if (icon.fileName == name) return icon.image.get();
    icons.push_back({name, load(name)});
    return icons.back().image.get();
}

Image* DrawManager::getInitImageIcon(const std::string& name) { return findOrLoad(initImageIcons, name); }

Image* DrawManager::getDrawImageIcon(const std::string& name) { return findOrLoad(drawImageIcons, name); }

Image* DrawManager::getRangeImageIcon(const std::string& name) {
    if (name.empty() || name.find(".png") == std::string::npos) return nullptr;
    return findOrLoad(rangeImageIcons, name);
}

const uint8_t* DrawManager::rangeRow(const Image* range, int y, int& columns) {
    if (!range || range->empty()) return nullptr;
    // Turns the upward y into a row counted from the top: with height 100, y = 100 gives row 0 and
    // y = 1 gives row 99, while y = 0 gives 100 and is rejected.
    const int64_t row = static_cast<int64_t>(range->height()) - y;
    if (row < 0 || row >= range->height()) return nullptr;
    columns = range->width();
    return range->data() + static_cast<size_t>(row) * static_cast<size_t>(range->width()) * 4;
}

bool DrawManager::getIsRange(int x, int y) const {
    int columns = 0;
    const uint8_t* mask = rangeRow(getRangeImage(), y, columns);
    if (!mask || x < 0 || x >= columns) return true;
    return mask[static_cast<size_t>(x) * 4 + 3] != 0;
}

uint64_t DrawManager::isqrt(uint64_t n) {
    // The double estimate is off by at most one either way; m stays below 2^32 so m * m cannot wrap.
    uint64_t m = std::min<uint64_t>(static_cast<uint64_t>(std::sqrt(static_cast<double>(n))), 0xFFFFFFFFu);
    while (m > 0 && m * m > n) --m;
    while (m < 0xFFFFFFFFu && (m + 1) * (m + 1) <= n) ++m;
    return m;
}

DrawManager::Surface DrawManager::beginPass() {
    isTextureDirty = false;
    dirtyTop = dirtyLeft = 0;
    dirtyBottom = dirtyRight = 0;
    Surface s;
    Image* canvas = getInitImage();
    const Image* source = getDrawImage();
    if (!canvas || !source) return s;
    s.canvas = canvas->data();
    s.source = source->data();
    s.range = getRangeImage();
    s.width = canvas->width();
    s.height = canvas->height();
    // Four bytes a pixel: a 4x4 canvas with a 4x3 source gives min(64, 48) / 4 = 12, so painting
    // ends with row 2.
    s.pixelLimit = static_cast<int64_t>(std::min(canvas->dataLength(), source->dataLength()) / 4);
    s.radius = getRadius();
    // The half-widths depend on the radius alone, so they are rebuilt only when it changes. For
    // radius 5 and dy = 3 the entry is isqrt(25 - 9 - 1) = 3; the - 1 leaves out dx = 4, which
    // lies exactly on the circle.
    if (s.radius != reachRadius) {
        reachRadius = s.radius;
        reachSquare = static_cast<int64_t>(s.radius) * s.radius;
        const int64_t size = std::llabs(static_cast<int64_t>(s.radius));
        reachTable.clear();
        if (size <= kReachTable)
            for (int64_t dy = 0; dy < size; ++dy)
                reachTable.push_back(static_cast<int64_t>(isqrt(static_cast<uint64_t>(reachSquare - dy * dy - 1))));
    }
    return s;
}

void DrawManager::planRows(const Surface& s) {
    rowOrder.clear();
    for (size_t i = 0; i < drawRectBatch.size(); ++i) {
        const DrawRect& rect = drawRectBatch[i];
        RowBounds b;
        b.top = std::min<int64_t>(rect.maxY, s.height);
        b.bottom = std::max<int64_t>(rect.minY, 1);  // y = 0 lies past the last row
        b.xLo = std::max<int64_t>(rect.minX, 0);
        b.xHi = std::min<int64_t>(rect.maxX, s.width - 1);
        b.centerX = rect.centerX;
        b.centerY = rect.centerY;
        b.rect = static_cast<int>(i);
        b.isCircle = rect.isCircle;
        if (rect.isCircle) {
            // A row at the full radius has no point strictly inside, so radius 5 keeps centerY - 4
            // to centerY + 4. Radius 0 gives -1, which puts top below bottom, and the disk is
            // dropped.
            const int64_t inside = std::llabs(static_cast<int64_t>(s.radius)) - 1;
            b.top = std::min<int64_t>(b.top, rect.centerY + inside);
            b.bottom = std::max<int64_t>(b.bottom, rect.centerY - inside);
        }
        if (b.top >= b.bottom && b.xLo <= b.xHi) rowOrder.push_back(b);
    }
    // Larger y is higher in the picture. Rectangles with equal tops may swap here, but forEachRow
    // places them again by batch index or centre.
    std::sort(rowOrder.begin(), rowOrder.end(), [](const RowBounds& a, const RowBounds& b) { return a.top > b.top; });
}

void DrawManager::markDirty(int row, int x0, int x1) {
    if (!isTextureDirty) {
        isTextureDirty = true;
        dirtyTop = row;
        dirtyBottom = row + 1;
        dirtyLeft = x0;
        dirtyRight = x1 + 1;
        return;
    }
    // The far edges are exclusive: columns 10..20 of row 5, then 3..12 of row 7, give rows [5, 8)
    // and columns [3, 21).
    dirtyTop = std::min(dirtyTop, row);
    dirtyBottom = std::max(dirtyBottom, row + 1);
    dirtyLeft = std::min(dirtyLeft, x0);
    dirtyRight = std::max(dirtyRight, x1 + 1);
}

void DrawManager::addSpriteTexture() {
    if (!isTextureDirty) return;
    Image* canvas = getInitImage();
    // Marked before the sprite is checked, so showKeptCanvas can still find paint laid while no
    // sprite was registered.
    for (DrawImageIcon& icon : initImageIcons)
        if (icon.image.get() == canvas) icon.painted = true;
    if (!drawSprite || !canvas) {
        // This change reaches no texture, so no texture is in step with the canvas any more.
        shownTexture = nullptr;
        shownCanvas = nullptr;
        return;
    }
    // Updating in place needs the sprite to wear this very texture, made from this canvas at its
    // present size.
    const bool inStep = shownTexture && drawSprite->getTexture() == shownTexture.get() &&
                        shownCanvas.get() == canvas && shownTexture->getPixelsWide() == canvas->width() &&
                        shownTexture->getPixelsHigh() == canvas->height();
    if (inStep) {
        shownTexture->updateWithImage(canvas, dirtyLeft, dirtyTop, dirtyRight - dirtyLeft, dirtyBottom - dirtyTop);
        return;
    }
    // The sprite shows some other picture (its file, or another canvas): give it its own texture
    // of the whole canvas, never a shared one changed in place.
    shownTexture = engine::Texture::create(canvas);
    shownCanvas = canvas;
    drawSprite->setTexture(shownTexture.get());
}

bool DrawManager::showKeptCanvas(engine::Sprite* sprite, const std::string& name) const {
    if (!sprite) return false;
    for (const DrawImageIcon& icon : initImageIcons) {
        if (icon.fileName != name || !icon.painted || !icon.image || icon.image->empty()) continue;
        sprite->setTexture(engine::Texture::create(icon.image.get()).get());
        return true;
    }
    return false;
}

void DrawManager::clearDrawImage(const std::string& name) {
    for (DrawImageIcon& icon : initImageIcons) {
        if (icon.fileName != name) continue;
        // In place: the surfaces keep pointing at the same canvas.
        RefPtr<Image> fresh = load(name);
        Image& canvas = *icon.image;
        icon.painted = false;
        canvas.reset(fresh->width(), fresh->height());
        if (canvas.dataLength()) std::memcpy(canvas.data(), fresh->data(), canvas.dataLength());
        // Forgetting the pair forces a whole upload at the next change; a partial one could leave
        // old paint showing outside the changed rectangle.
        if (shownCanvas.get() == &canvas) {
            shownTexture = nullptr;
            shownCanvas = nullptr;
        }
    }
}
