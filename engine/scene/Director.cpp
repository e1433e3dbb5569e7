#include "engine/scene/Director.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/action/ActionManager.h"
#include "engine/base/HeapPolicy.h"
#include "engine/image/Texture.h"
#include "engine/image/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), dispatcher_(new EventDispatcher()) {
    // The engine starts with its director: the pictures it loads from here on give their memory back.
    HeapPolicy::apply();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    running_->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    pending_ = scene;
}

void Director::applyPendingScene() {
    if (!pending_) return;
    RefPtr<Scene> next = std::move(pending_);
    pending_ = nullptr;
    if (running_) {
        RefPtr<Scene> old = running_;
        old->onExit();
        old->cleanup();
    }
    running_ = next;
    running_->onEnter();
}

void Director::postTask(std::function<void()> task) {
    std::lock_guard lock(taskMutex_);
    tasks_.push_back(std::move(task));
}

void Director::runTasks() {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(taskMutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
}

void Director::tick(float dt) {
    if (!animating_) return;
    // Whatever this tick starts (tasks, a new scene, callbacks) first runs on the next one.
    scheduler_->beginTick();
    actionManager_->beginTick();
    runTasks();
    applyPendingScene();
    totalTime_ += dt;
    ++totalFrames_;
    scheduler_->tick(dt);
    actionManager_->tick(dt);
}

void Director::purgeCachedData() {
    // Frames first: they hold their sheets' pages.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    // The player's kept pictures hold the GPU only while a room shows them.
    Texture::releaseKeptGpuObjects();
#ifdef __GLIBC__
    // glibc keeps freed pages (decoded pictures are large) for later; give them back now.
    malloc_trim(0);
#endif
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    if (running_)
        frame_.drawFrame(*renderer_, [this](Renderer& renderer) { drawRunningScene(renderer); });
    else
        frame_.reset();
    renderer_->endFrame();
}

void Director::drawRunningScene(Renderer& renderer) {
    const Color4B black(0, 0, 0, 255);
    renderer.clearTarget(black);
    // What an opaque picture over the whole window hides is not drawn at all.
    RefPtr<Node> cover(running_->findCover(AffineTransform::identity(), 255, renderer.getTargetSize()));
    Node::VeilFound veil;
    running_->findVeil(AffineTransform::identity(), 255, cover.get(), veil);
    if (veil_.drawFrame(renderer, *running_, veil, cover.get())) return;
    Node::hideDrawsBefore(cover.get());
    running_->visit(renderer, AffineTransform::identity(), 255);
    if (Node::hiddenUntil()) {
        // The tree changed while drawn and the cover never came: the frame again, whole.
        Node::hideDrawsBefore(nullptr);
        renderer.clearTarget(black);
        running_->visit(renderer, AffineTransform::identity(), 255);
    }
}

void Director::reset() {
    pending_ = nullptr;
    rendererContextLost();
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        running_ = nullptr;
        old->onExit();
        old->cleanup();
    }
    {
        std::lock_guard lock(taskMutex_);
        tasks_.clear();
    }
    scheduler_->clear();
    actionManager_->clear();
    dispatcher_->clear();
    totalTime_ = 0;
    totalFrames_ = 0;
    animating_ = true;
    interval_ = 1.0 / 60;
}

}  // namespace engine
