#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "game/painting/DrawCopyManager.h"

// The painting engine's one object, living on the running scene. A room registers the sprite to
// paint and its pictures (addDrawImage), feeds the finger's positions in the sprite's own space
// (onBeganTouch, onMovedTouch) and says when the finger lifts (onEndTouch). Each position
// queues a brush disk and, with interpolation, a band of strips back to the previous one; every
// frame the queue is painted and the canvas shown on the sprite, so the paint keeps up with the
// finger however fast it goes.
class DrawImageManager : public DrawCopyManager {
public:
    // The instance on the running scene, made (at z-order 1000) when there is none there.
    static DrawImageManager* getInstance();
    static engine::RefPtr<DrawImageManager> create();
    ~DrawImageManager() override;

    void addDrawImage(engine::Sprite* sprite, const std::string& initImageName, const std::string& drawImageName,
                      const std::string& rangeImageName, DRAWTYPE drawType, int radius, bool isAuto);
    void onBeganTouch(const engine::Vec2& point);
    // With updateLast false every later sample is joined to the same starting point.
    void onMovedTouch(const engine::Vec2& point, bool updateLast);
    void onEndTouch();
    // Queues the brush disk at the point.
    void decodePointVector(const engine::Vec2& point);
    // Queues one strip through the point: horizontal when `vertical` (it stands across a mostly
    // vertical motion), else vertical; 11 pixels thick for the copy brush, 1 for the others.
    void decodeLineVector(const engine::Vec2& point, bool vertical);

    void onEnter() override;
    void onExit() override;
    // The step of every frame: paints the queue, or, once it is empty after onEndTouch, ends the
    // stroke.
    void update(float dt) override;
    // Paints whatever is queued now, with the surface and brush it was queued for, and shows the
    // canvas; true when there was something. A room calls it before it takes a picture of its
    // paint; a new registration and a wipe call it themselves.
    bool flush();
    // Paints what is queued first, then wipes the canvases of that file.
    void clearDrawImage(const std::string& name) override;

    static DrawImageManager* _s_instance;

protected:
    // The strips from one sample to the next; a jump queues only the strips that can reach the
    // canvas, however far it goes.
    void queueBand(const engine::Vec2& from, const engine::Vec2& to);
    // Queues the rectangle of the point +- the half sizes (fractions dropped), centred on it.
    void queueRect(const engine::Vec2& point, float halfWidth, float halfHeight, bool isCircle);

    engine::Vec2 lastTouchPoint;
    bool isTouchEnded = false;
};
