#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"

// One particle effect, keyed by the node it belongs to (usually the dragged tool).
struct EFFECTPARTICLE {
    engine::Node* node = nullptr;
    // Held, so a stop after the emitter's parent went away still finds it.
    engine::RefPtr<engine::ParticleSystem> particle;
};

// The particle layer (tag 1114 of the room host): starts emitters by key and moves or stops them
// by the same key. Every room gets a new one.
class GameEffectLayer : public engine::Layer {
public:
    static engine::RefPtr<GameEffectLayer> create();
    // The current one, made when there is none.
    static GameEffectLayer* getInstance();
    // Forgets the current one, so the next getInstance makes a new one.
    static void resetInstance();

    bool init() override;

    // parent null: the emitter goes on this layer at z-order -1.
    void addParticleEffect(const std::string& file, engine::Node* key, const engine::Vec2& position,
                           engine::Node* parent, bool flipX, float rotation);
    void moveParticleEffect(engine::Node* key, const engine::Vec2& position);
    void removeParticleEffect(engine::Node* key);

    std::vector<EFFECTPARTICLE> particleVector;

    // Held here so a layer made by getInstance lives until it is added or forgotten.
    static engine::RefPtr<GameEffectLayer> _s_instance;
};
