#include "game/scenes/GameEffectLayer.h"

engine::RefPtr<GameEffectLayer> GameEffectLayer::_s_instance;

engine::RefPtr<GameEffectLayer> GameEffectLayer::create() { return engine::makeRef<GameEffectLayer>(); }

GameEffectLayer* GameEffectLayer::getInstance() {
    if (!_s_instance) _s_instance = create();
    return _s_instance.get();
}

void GameEffectLayer::resetInstance() { _s_instance = nullptr; }

bool GameEffectLayer::init() { return engine::Layer::init(); }

void GameEffectLayer::moveParticleEffect(engine::Node* key, const engine::Vec2& position) {
    for (auto& effect : particleVector) {
        if (effect.node != key) continue;
        if (effect.particle) effect.particle->setPosition(position);
        return;
    }
}
