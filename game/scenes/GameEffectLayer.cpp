/*
 * Starts particle emitters and keeps them in a list under the node each belongs to, so callers can
 * move or stop an effect knowing only that node. The key is only compared, never dereferenced. A
 * single shared layer is made on first request and lives until it is reset or its last holder lets
 * go.
 */
#include "game/scenes/GameEffectLayer.h"

#include "engine/base/Log.h"
#include "game/framework/GameOther.h"

engine::RefPtr<GameEffectLayer> GameEffectLayer::_s_instance;

engine::RefPtr<GameEffectLayer> GameEffectLayer::create() { return engine::makeRef<GameEffectLayer>(); }

GameEffectLayer* GameEffectLayer::getInstance() {
    if (!_s_instance) _s_instance = create();
    return _s_instance.get();
}

void GameEffectLayer::resetInstance() { _s_instance = nullptr; }

bool GameEffectLayer::init() { return engine::Layer::init(); }

// Moves the first entry with this key and stops there; an unknown key does nothing. The position
// is in the coordinates of the emitter's parent.
void GameEffectLayer::moveParticleEffect(engine::Node* key, const engine::Vec2& position) {
    for (auto& effect : particleVector) {
        if (effect.node != key) continue;
        if (effect.particle) effect.particle->setPosition(position);
        return;
    }
}

void GameEffectLayer::addParticleEffect(const std::string& file, engine::Node* key,
                                        const engine::Vec2& position, engine::Node* parent, bool flipX,
                                        float rotation) {
    engine::Log::debug("22 add par");
    auto emitter = engine::ParticleSystem::create(file);
    if (parent) {
        parent->addChild(emitter);
    } else {
        addChild(emitter, -1);
    }
    emitter->setPosition(position);
    emitter->setRotation(rotation);
    const float small = GameOther::getWindowSmallScale();
    emitter->setScale(small);
    // Must follow setScale, which would overwrite the mirrored sign.
    if (flipX) emitter->setScaleX(-emitter->getScaleX());
    // Positions follow the window; the particles themselves keep their designed size.
    emitter->setStartSize(emitter->getStartSize() / small);
    // Dividing cancels the node's scale: at a window scale of 0.5 a start size of 20 becomes 40
    // and is drawn at 20 again.
    emitter->setStartSizeVar(emitter->getStartSizeVar() / small);
    emitter->resetSystem();
    particleVector.push_back({key, emitter});
}

void GameEffectLayer::removeParticleEffect(engine::Node* key) {
    for (auto it = particleVector.begin(); it != particleVector.end(); ++it) {
        engine::Log::debugf("parSize: %d", static_cast<int>(particleVector.size()));
        const bool active = it->particle && it->particle->isActive();
        engine::Log::debug(active ? "60 true" : "63 false");
        // An entry whose emitter has already finished is passed over, so the search goes on to a
        // running one with the same key. The erase invalidates the iterator, hence the immediate
        // return; it drops only this list's reference, not the parent's.
        if (it->node == key && active) {
            engine::Log::debug("59");
            it->particle->stopSystem();
            particleVector.erase(it);
            return;
        }
    }
}
