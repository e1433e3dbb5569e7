#include "game/painting/DrawImageManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/IntClamp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::Image;
using engine::Vec2;

namespace {

const char* const kUpdateKey = "DrawImageManager::update";
// Every frame: the paint stays under the finger.
constexpr float kUpdateInterval = 0.0f;
constexpr int kZOrder = 1000;
// Half the thickness of a copy brush's strip.
constexpr float kStripHalfThickness = 5.0f;

// Kept alive by hand while no scene runs to hold it.
bool s_heldOffStage = false;

// Drops the fraction as a cast does, but keeps a far-off or undefined point representable.
int truncToInt(float v) {
    constexpr int kLimit = 1 << 30;
    return engine::clampToInt(v, -kLimit, kLimit);
}

// Pixels of travel along one axis: the nearest integer, halves away from zero.
int stepsOf(float delta) { return std::abs(truncToInt(delta > 0 ? delta + 0.5f : delta - 0.5f)); }

}  // namespace

DrawImageManager* DrawImageManager::_s_instance = nullptr;

engine::RefPtr<DrawImageManager> DrawImageManager::create() { return engine::makeRef<DrawImageManager>(); }

DrawImageManager::~DrawImageManager() {
    if (_s_instance == this) _s_instance = nullptr;
}

DrawImageManager* DrawImageManager::getInstance() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (_s_instance && scene && _s_instance->getParent() != scene) {
        // Left behind on a scene that no longer runs (or on none): off stage it would never
        // paint again, so the running scene gets a fresh one.
        DrawImageManager* old = _s_instance;
        _s_instance = nullptr;
        if (old->getParent()) old->removeFromParent();
        if (s_heldOffStage) {
            s_heldOffStage = false;
            old->release();
        }
    }
    if (!_s_instance) {
        engine::RefPtr<DrawImageManager> made = create();
        _s_instance = made.get();
        if (scene) {
            scene->addChild(made.get(), kZOrder);
        } else {
            made->retain();
            s_heldOffStage = true;
        }
    }
    return _s_instance;
}

void DrawImageManager::addDrawImage(engine::Sprite* sprite, const std::string& initImageName,
                                    const std::string& drawImageName, const std::string& rangeImageName,
                                    DRAWTYPE type, int brushRadius, bool interpolate) {
    // What is still queued belongs to the surface registered before, with its own brush.
    flush();
    drawSprite = sprite;
    setIsAuto(interpolate);
    setRadius(brushRadius);
    setDrawType(type);
    setInitImage(getInitImageIcon(initImageName));
    setDrawImage(getDrawImageIcon(drawImageName));
    setRangeImage(getRangeImageIcon(rangeImageName));
}

void DrawImageManager::onBeganTouch(const Vec2& point) {
    isTouchEnded = false;
    lastTouchPoint = point;
    decodePointVector(point);
}

void DrawImageManager::onMovedTouch(const Vec2& point, bool updateLast) {
    decodePointVector(point);
    if (getIsAuto()) queueBand(lastTouchPoint, point);
    if (updateLast) lastTouchPoint = point;
}

void DrawImageManager::queueBand(const Vec2& from, const Vec2& to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float slope = dy / dx;
    // One strip per pixel along the longer axis, up to but not including the new point.
    const bool alongX = std::fabs(dx) > std::fabs(dy);
    const float major = alongX ? dx : dy;
    const int n = stepsOf(major);
    const auto stripAt = [&](int i) {
        const float s = static_cast<float>(major > 0 ? i : -i);
        return alongX ? Vec2(from.x + s, from.y + s * slope) : Vec2(from.x + s / slope, from.y + s);
    };

    // Where a strip's centre must lie for any of it to reach the canvas: the canvas grown by the
    // strip's longest half side and a little more.
    const Image* canvas = getInitImage();
    const float grow = static_cast<float>(std::abs(getRadius())) + kStripHalfThickness + 2.0f;
    const float minX = -grow, minY = -grow;
    const float maxX = static_cast<float>(canvas ? canvas->width() : 0) + grow;
    const float maxY = static_cast<float>(canvas ? canvas->height() : 0) + grow;
    const auto inReach = [&](const Vec2& p) { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; };

    if (inReach(from) && inReach(to)) {
        for (int i = 0; i < n; ++i) decodeLineVector(stripAt(i), !alongX);
        return;
    }
    // A jump from or to far off (a wild sample, a point at infinity): only the steps whose
    // strips can reach the canvas are queued, each exactly as above; the rest would paint nothing.
    const double start = alongX ? from.x : from.y;
    // From infinity (or an undefined point) no step comes any nearer.
    if (!std::isfinite(start)) return;
    const double lo = alongX ? minX : minY;
    const double hi = alongX ? maxX : maxY;
    const double dir = major > 0 ? 1.0 : -1.0;
    // Float sums of large values round; the window is widened by more than they can be off.
    const double slack = 2.0 + (std::fabs(start) + n) * 1e-6;
    const double first = std::floor(std::min((lo - start) * dir, (hi - start) * dir) - slack);
    const double last = std::ceil(std::max((lo - start) * dir, (hi - start) * dir) + slack);
    if (!(first <= last) || last < 0 || first > n - 1) return;
    const int begin = static_cast<int>(std::max(first, 0.0));
    const int end = static_cast<int>(std::min(last, static_cast<double>(n - 1)));
    for (int i = begin; i <= end; ++i) {
        const Vec2 p = stripAt(i);
        if (inReach(p)) decodeLineVector(p, !alongX);
    }
}

void DrawImageManager::onEndTouch() { isTouchEnded = true; }

void DrawImageManager::decodePointVector(const Vec2& point) {
    const float r = static_cast<float>(getRadius());
    queueRect(point, r, r, true);
}

void DrawImageManager::decodeLineVector(const Vec2& point, bool vertical) {
    const float r = static_cast<float>(getRadius());
    const float t = getDrawType() == DRAW_COPY ? kStripHalfThickness : 0.0f;
    queueRect(point, vertical ? r : t, vertical ? t : r, false);
}

void DrawImageManager::queueRect(const Vec2& point, float halfWidth, float halfHeight, bool isCircle) {
    DrawRect rect;
    rect.minX = truncToInt(point.x - halfWidth);
    rect.maxX = truncToInt(point.x + halfWidth);
    rect.minY = truncToInt(point.y - halfHeight);
    rect.maxY = truncToInt(point.y + halfHeight);
    rect.centerX = truncToInt(point.x);
    rect.centerY = truncToInt(point.y);
    rect.isCircle = isCircle;
    drawRectQueue.push_back(rect);
}

void DrawImageManager::onEnter() {
    DrawCopyManager::onEnter();
    schedule(kUpdateKey, [this](float dt) { update(dt); }, kUpdateInterval);
}

void DrawImageManager::onExit() {
    unschedule(kUpdateKey);
    DrawCopyManager::onExit();
}

bool DrawImageManager::flush() {
    if (drawRectQueue.empty()) return false;
    // The whole queue in one pass: the row walk keeps each pixel's rectangles in queue order, so
    // the canvas ends as it would rectangle by rectangle.
    drawRectBatch.swap(drawRectQueue);
    drawRectQueue.clear();
    switch (getDrawType()) {
        case DRAW_COPY: drawCopyData(); break;
        case DRAW_COVER: drawCoverData(); break;
        case DRAW_CLEAR: drawClearData(); break;
    }
    drawRectBatch.clear();
    addSpriteTexture();
    return true;
}

void DrawImageManager::clearDrawImage(const std::string& name) {
    // Queued paint lands on the picture it was meant for, never on the wiped one.
    flush();
    DrawCopyManager::clearDrawImage(name);
}

void DrawImageManager::update(float dt) {
    (void)dt;
    if (flush()) return;
    if (!isTouchEnded) return;
    // The stroke is over: its source and range pictures go, the canvases stay.
    isTouchEnded = false;
    drawImageIcons.clear();
    rangeImageIcons.clear();
    drawSprite = nullptr;
    // Nothing may paint from the released pictures afterwards.
    setDrawImage(nullptr);
    setRangeImage(nullptr);
}
