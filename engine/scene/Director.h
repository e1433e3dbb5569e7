#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/StillFrame.h"
#include "engine/scene/StillVeil.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// The one director: window size, the running scene, the frame clock. The host calls tick(dt)
// once a frame; a tick drains the task queue, applies a pending scene replacement, then runs
// scheduled callbacks, per-frame updates and actions, in that order.
class Director {
public:
    static Director* getInstance();

    // Window size in points (768 x 1024 by default).
    void setWinSize(const Size& size) { winSize_ = size; }
    const Size& getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }

    // First scene: enters the stage at once.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next tick; the old one leaves the stage
    // before the new one enters.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Stopped: tick() does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void tick(float dt);
    // Seconds of ticks run so far.
    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Any thread may post; the engine's thread runs the tasks at the start of the next tick.
    void postTask(std::function<void()> task);

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }

    // The pictures kept of the frame and for a veil belong to the renderer they were drawn with:
    // they go with it.
    void setRenderer(Renderer* renderer) {
        if (renderer != renderer_) veil_.reset(), frame_.reset(), ++contextLosses_;
        renderer_ = renderer;
    }
    // The frame kept as a picture (what its last frame drew again: tests, measures).
    const StillFrame& getStillFrame() const { return frame_; }
    Renderer* getRenderer() const { return renderer_; }
    // The renderer lost its GL context and every picture on it: the frame's picture is drawn
    // again, whole; a veil's still picture comes back from its copy (StillVeil::contextLost).
    void rendererContextLost() {
        veil_.contextLost();
        frame_.reset();
        ++contextLosses_;
    }
    // Counts lost contexts and changes of renderer: pictures drawn before another count may be
    // gone (NodePicture draws its own again).
    uint64_t contextLosses() const { return contextLosses_; }
    // Draws the running scene through the renderer into the window and shows it.
    void drawScene();

    // Drops the sprite frames and textures that nothing holds any more, so they are decoded again
    // when next asked for, lets the GPU objects of the render targets that keep a copy go (given
    // their copy again when next drawn), and hands the freed memory back to the system (a room
    // change calls it once the new room stands). Skeleton data and particle definitions are not cached: they go
    // with the nodes that read them.
    void purgeCachedData();

    // Ends the running scene and forgets every callback, action, listener and task (tests,
    // and the host's shutdown).
    void reset();

private:
    Director();
    void applyPendingScene();
    void runTasks();
    void drawRunningScene(Renderer& renderer);

    Size winSize_{768, 1024};
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    double totalTime_ = 0;
    unsigned long totalFrames_ = 0;

    std::mutex taskMutex_;
    std::deque<std::function<void()>> tasks_;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* dispatcher_;
    Renderer* renderer_ = nullptr;
    StillVeil veil_;
    StillFrame frame_;
    uint64_t contextLosses_ = 0;
};

}  // namespace engine
