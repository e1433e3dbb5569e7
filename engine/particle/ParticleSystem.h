#pragma once
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particle/ParticleDefinition.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A particle emitter made from a particle definition file. It starts emitting when made, for
// the definition's duration (−1: until stopped). stopSystem() ends the emission while the live
// particles finish their lives; resetSystem() clears them and starts again. The emitter's own
// position, rotation and scale (a negative x scale mirrors it) apply to the whole effect; where
// particles go when the emitter moves depends on the position type (free: they stay where they
// were born). It advances itself every tick while on stage.
//
// Never null: a missing or malformed file gives an emitter that emits nothing, and one warning.
// Particles draw their variances from a generator of their own (fixed seed), so effects never
// change the shared random sequence the game draws from.
class ParticleSystem : public Node {
public:
    static RefPtr<ParticleSystem> create(const std::string& fileName);
    static RefPtr<ParticleSystem> createWithDefinition(const ParticleDefinition& def, const std::string& name = {});
    using Node::init;
    bool init(const ParticleDefinition& def, const std::string& fileName, bool loaded);

    // The definition file it was made from.
    const std::string& getFileName() const { return fileName_; }
    const ParticleDefinition& getDefinition() const { return def_; }

    void resetSystem();
    void stopSystem();
    // Emitting (until stopped, or until its duration has run out).
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }

    float getStartSize() const { return def_.startSize; }
    void setStartSize(float s) { def_.startSize = s; }
    float getStartSizeVar() const { return def_.startSizeVar; }
    void setStartSizeVar(float s) { def_.startSizeVar = s; }
    float getEndSize() const { return def_.endSize; }
    void setEndSize(float s) { def_.endSize = s; }
    float getDuration() const { return def_.duration; }
    void setDuration(float d) { def_.duration = d; }
    float getEmissionRate() const;
    void setEmissionRate(float rate) { def_.emissionRate = rate; }
    int getTotalParticles() const { return def_.maxParticles; }
    void setTotalParticles(int n) { def_.maxParticles = n < 0 ? 0 : n; }
    ParticleDefinition::PositionType getPositionType() const { return def_.positionType; }
    void setPositionType(ParticleDefinition::PositionType t) { def_.positionType = t; }
    // Removes itself from its parent once it has stopped and its last particle is gone.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) override;
    const char* typeName() const override { return "ParticleSystem"; }

private:
    struct Particle {
        Vec2 pos;       // in the emitter's space at birth
        Vec2 velocity;  // gravity mode
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float spin = 0, deltaSpin = 0;
        float timeToLive = 0;
        AffineTransform birth;  // emitter space at birth -> the frame it stays in (see position type)
    };
    void emit();
    // Emitter space -> the frame particles stay in: the world (free), the parent (relative), itself.
    AffineTransform frameTransform() const;

    ParticleDefinition def_;
    std::string fileName_;
    bool loaded_ = false;
    bool active_ = false;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    RefPtr<Texture> texture_;
};

}  // namespace engine
