/*
 * Emits, ages and draws the particles of one definition. init() stores the definition, picks a
 * texture and resets the system; update() turns elapsed time into calls to emit(), may end the
 * emission, then moves the live particles and removes the dead; draw() turns the rest into one
 * batch of quads. A particle moves in the emitter's space as it was at birth and carries the
 * matrix of that moment, which draw() combines with the present one. active_ governs births only,
 * so live particles go on after a stop.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/image/TextureCache.h"

namespace engine {
namespace {

// Uniform in [-1, 1] from the particles' own generator.
float minusOneToOne() {
    // Shared by the emitters, so what one of them draws depends on how many draws came before. The
    // same order of calls gives the same sequence in each run.
    static std::mt19937 gen(20240601u);
    static std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    return dist(gen);
}

// A zero variance takes nothing from the generator. Otherwise 10 with a variance of 3 lands
// between 7 and 13.
float vary(float value, float variance) { return variance == 0 ? value : value + variance * minusOneToOne(); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F varyColor(const Color4F& c, const Color4F& var) {
    return Color4F(clamp01(vary(c.r, var.r)), clamp01(vary(c.g, var.g)), clamp01(vary(c.b, var.b)),
                   clamp01(vary(c.a, var.a)));
}

constexpr float kRadians = 3.14159265358979f / 180.0f;

// A plain white square for emitters whose picture is missing.
Texture* fallbackTexture() {
    // Built on first use and held by the static RefPtr, which keeps the returned bare pointer
    // valid.
    static RefPtr<Texture> tex = [] {
        RefPtr<Image> img = Image::create(8, 8);
        std::fill(img->data(), img->data() + img->dataLength(), uint8_t{255});
        return Texture::create(img);
    }();
    return tex.get();
}

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& fileName) {
    ParticleDefinition def;
    // On failure def keeps its defaults, and ok tells init() to make an emitter that stays
    // inactive.
    const bool ok = ParticleDefinition::load(fileName, def);
    return makeRef<ParticleSystem>(def, fileName, ok);
}

RefPtr<ParticleSystem> ParticleSystem::createWithDefinition(const ParticleDefinition& def, const std::string& name) {
    return makeRef<ParticleSystem>(def, name, true);
}

bool ParticleSystem::init(const ParticleDefinition& def, const std::string& fileName, bool loaded) {
    if (!Node::init()) return false;
    def_ = def;
    fileName_ = fileName;
    loaded_ = loaded;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!loaded_) return true;  // emits nothing; the loader has warned
    if (!def_.texture.empty()) texture_ = TextureCache::getInstance()->addImage(def_.texture);
    // Covers both a definition that names no texture and an addImage that returned none.
    if (!texture_) texture_ = fallbackTexture();
    resetSystem();
    return true;
}

// A negative rate means one that keeps the emitter full: 100 particles with a life of 2 give 50 a
// second. Zero is a real setting and emits nothing.
float ParticleSystem::getEmissionRate() const {
    if (def_.emissionRate >= 0) return def_.emissionRate;
    return def_.life > 0 ? static_cast<float>(def_.maxParticles) / def_.life : 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = loaded_;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = def_.duration;
    emitCounter_ = 0;
}

// Called by emit() for the frame at birth and by draw() for the present one. Grouped gives the
// identity both times, so those particles follow the emitter.
AffineTransform ParticleSystem::frameTransform() const {
    switch (def_.positionType) {
        case ParticleDefinition::PositionType::Free: return getNodeToWorldTransform();
        case ParticleDefinition::PositionType::Relative: return getNodeToParentTransform();
        case ParticleDefinition::PositionType::Grouped: break;
    }
    return AffineTransform::identity();
}

void ParticleSystem::emit() {
    Particle p;
    // Drawn first, because the rates of change below divide by it. A result of zero makes no
    // particle, though update() still counts the birth as spent.
    p.timeToLive = std::max(0.0f, vary(def_.life, def_.lifeVar));
    if (p.timeToLive <= 0) return;
    p.pos = Vec2(def_.posVar.x * minusOneToOne(), def_.posVar.y * minusOneToOne());

    const Color4F start = varyColor(def_.startColor, def_.startColorVar);
    const Color4F end = varyColor(def_.endColor, def_.endColorVar);
    p.color = start;
    // Change per second, so that the end colour is reached as the life runs out: alpha going from
    // 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                           (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive);

    p.size = std::max(0.0f, vary(def_.startSize, def_.startSizeVar));
    // A negative end size leaves deltaSize at 0, so the particle keeps its start size.
    if (def_.endSize >= 0) {
        const float endSize = std::max(0.0f, vary(def_.endSize, def_.endSizeVar));
        p.deltaSize = (endSize - p.size) / p.timeToLive;
    }
    p.spin = vary(def_.startSpin, def_.startSpinVar);
    p.deltaSpin = (vary(def_.endSpin, def_.endSpinVar) - p.spin) / p.timeToLive;

    const float a = vary(def_.angle, def_.angleVar) * kRadians;
    if (def_.mode == ParticleDefinition::Mode::Gravity) {
        const float speed = vary(def_.speed, def_.speedVar);
        p.velocity = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = vary(def_.radialAccel, def_.radialAccelVar);
        p.tangentialAccel = vary(def_.tangentialAccel, def_.tangentialAccelVar);
    } else {
        p.radius = vary(def_.startRadius, def_.startRadiusVar);
        p.deltaRadius = (vary(def_.endRadius, def_.endRadiusVar) - p.radius) / p.timeToLive;
        p.angle = a;
        // Holds radians per second despite its name, to match p.angle, which is in radians too.
        p.degreesPerSecond = vary(def_.rotatePerSecond, def_.rotatePerSecondVar) * kRadians;
        // Replaces the random position set above, so the position variance has no effect in radius
        // mode.
        p.pos = Vec2(std::cos(a), std::sin(a)) * p.radius;
    }
    p.birth = frameTransform();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Keeps this node alive to the end of the call, since removeFromParent() below may release the
    // last other reference.
    RefPtr<Node> keep(this);
    if (active_) {
        const float rate = getEmissionRate();
        if (rate > 0) {
            emitCounter_ += dt;
            const float every = 1.0f / rate;
            // A birth costs 1 / rate seconds: at 50 a second a dt of 0.05 pays for two births of
            // 0.02 and carries 0.01 over to the next tick.
            while (emitCounter_ >= every && particles_.size() < static_cast<size_t>(def_.maxParticles)) {
                emit();
                emitCounter_ -= every;
            }
            // A full emitter does not save up births for later.
            if (emitCounter_ > every) emitCounter_ = std::fmod(emitCounter_, every);
        }
        elapsed_ += dt;
        // Tested after the births, so the tick that crosses the duration still emits. A duration
        // of 0 thus gets one tick of births, and a negative one does not end here.
        if (def_.duration >= 0 && elapsed_ >= def_.duration) stopSystem();
    }

    // The index moves on only past a survivor. A dead particle is overwritten by the last one,
    // which must then be stepped in the same slot; the order of particles is not kept. Particles
    // born above are stepped in this same tick.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (def_.mode == ParticleDefinition::Mode::Gravity) {
            // radial points away from the emitter's origin and tangential is radial turned a
            // quarter counter-clockwise: (1, 0) gives (0, 1). Exactly at the origin both are zero,
            // which avoids dividing by a zero length.
            const float len = p.pos.length();
            const Vec2 radial = len > 0 ? p.pos / len : Vec2();
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel = def_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes before position, so this tick's acceleration already affects the
            // move.
            p.velocity += accel * dt;
            p.pos += p.velocity * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color = Color4F(clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                          clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt));
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.spin += p.deltaSpin * dt;
        ++i;
    }

    // Comes after the removal of dead particles, so the node leaves in the tick its last one dies.
    // An emitter whose file failed to load is inactive and empty from the start, and goes at its
    // first update.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // onExit() undoes these two steps in reverse order.
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) {
    if (particles_.empty() || !texture_) return;
    // Born-in frame -> this emitter's space now -> the target.
    const AffineTransform toTarget = nodeToWindow * frameTransform().inverse();
    const Color3B& tint = getColor();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        // Applied right to left: spin about the particle's centre, move to its position, enter the
        // frame it was born in, then go to the target. If a free, unrotated emitter has moved from
        // x 100 to x 150, its old particles shift by 100 - 150 = -50 in its space and so stay put
        // in the world.
        const AffineTransform m = toTarget * p.birth * AffineTransform::translation(p.pos.x, p.pos.y) *
                                  AffineTransform::rotationClockwise(p.spin);
        const float h = p.size / 2;
        const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); };
        // The products are worked out as int, so 255 * 255 does not wrap before the division. The
        // tint touches the colour channels and the node's opacity only alpha.
        const Color4B c(static_cast<uint8_t>(byte(p.color.r) * tint.r / 255),
                        static_cast<uint8_t>(byte(p.color.g) * tint.g / 255),
                        static_cast<uint8_t>(byte(p.color.b) * tint.b / 255),
                        static_cast<uint8_t>(byte(p.color.a) * displayedOpacity / 255));
        // Makes the indices relative to this quad: the second particle starts at vertex 4 and uses
        // 4, 5, 6 and 6, 5, 7, two triangles sharing the edge 5-6.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({m.apply(Vec2(-h, -h)), c, Vec2(0, 1)});
        vertices.push_back({m.apply(Vec2(h, -h)), c, Vec2(1, 1)});
        vertices.push_back({m.apply(Vec2(-h, h)), c, Vec2(0, 0)});
        vertices.push_back({m.apply(Vec2(h, h)), c, Vec2(1, 0)});
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
    }
    renderer.drawTriangles(texture_, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()), def_.additive ? BlendMode::Additive : BlendMode::Normal);
}

}  // namespace engine
