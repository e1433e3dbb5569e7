#include "game/painting/DrawImageManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::Vec2;

namespace {

const char* const kUpdateKey = "DrawImageManager::update";
constexpr float kUpdateInterval = 0.05f;
constexpr int kZOrder = 1000;

// Kept alive by hand while no scene runs to hold it.
bool s_heldOffStage = false;

// Drops the fraction as a cast does, but keeps a far-off or undefined point representable.
int truncToInt(float v) {
    if (std::isnan(v)) return 0;
    constexpr float kLimit = 1073741824.0f;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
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
    if (getIsAuto()) {
        const float dx = point.x - lastTouchPoint.x;
        const float dy = point.y - lastTouchPoint.y;
        const float slope = dy / dx;
        // One strip per pixel along the longer axis, up to but not including the new point.
        if (std::fabs(dx) > std::fabs(dy)) {
            const int n = stepsOf(dx);
            for (int i = 0; i < n; ++i) {
                const float s = static_cast<float>(dx > 0 ? i : -i);
                decodeLineVector(Vec2(lastTouchPoint.x + s, lastTouchPoint.y + s * slope), false);
            }
        } else {
            const int n = stepsOf(dy);
            for (int i = 0; i < n; ++i) {
                const float s = static_cast<float>(dy > 0 ? i : -i);
                decodeLineVector(Vec2(lastTouchPoint.x + s / slope, lastTouchPoint.y + s), true);
            }
        }
    }
    if (updateLast) lastTouchPoint = point;
}

void DrawImageManager::onEndTouch() { isTouchEnded = true; }

void DrawImageManager::decodePointVector(const Vec2& point) {
    const float r = static_cast<float>(getRadius());
    queueRect(point, r, r, true);
}

void DrawImageManager::decodeLineVector(const Vec2& point, bool vertical) {
    const float r = static_cast<float>(getRadius());
    const float t = getDrawType() == DRAW_COPY ? 5.0f : 0.0f;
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

void DrawImageManager::update(float dt) {
    (void)dt;
    if (!drawRectQueue.empty()) {
        const size_t limit = getDrawType() == DRAW_COVER ? 50 : 100;
        const auto taken = drawRectQueue.begin() + static_cast<std::ptrdiff_t>(std::min(drawRectQueue.size(), limit));
        drawRectBatch.assign(drawRectQueue.begin(), taken);
        drawRectQueue.erase(drawRectQueue.begin(), taken);
        switch (getDrawType()) {
            case DRAW_COPY: drawCopyData(); break;
            case DRAW_COVER: drawCoverData(); break;
            case DRAW_CLEAR: drawClearData(); break;
        }
        drawRectBatch.clear();
        addSpriteTexture();
        return;
    }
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
