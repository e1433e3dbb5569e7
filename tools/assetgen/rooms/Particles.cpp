// Particle definitions and their small pictures.
#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Particle.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

// The pictures are drawn in white so that the colours given in the definitions further down tint
// them without a cast of their own. A definition names its picture by file name, so renaming one
// means changing both places.
void addParticles(AssetPack& pack) {
    pack.picture("particle_star.png", 32, 32, [](Canvas& c) { c.softStar(16, 17, 15, 7, 5); c.fill(Palette::white); });
    pack.picture("particle_sparkle.png", 32, 32, [](Canvas& c) { Art::sparkle(c, 16, 16, 15, Palette::white); });
    pack.picture("particle_dot.png", 32, 32, [](Canvas& c) {
        c.circle(16, 16, 15);
        // Fades to nothing exactly at the circle's radius, so the dot has no hard rim.
        c.radial(16, 16, 0, 15, {{0, Rgba(1, 1, 1, 1)}, {0.5, Rgba(1, 1, 1, 0.7)}, {1, Rgba(1, 1, 1, 0)}});
    });
    pack.picture("particle_drop.png", 24, 32, [](Canvas& c) {
        c.drop(12, 19, 8);
        c.fill(Rgba(1, 1, 1, 0.95));
        c.glint(9, 18, 2.5, 4, 0.9);
    });
    pack.picture("particle_puff.png", 48, 48, [](Canvas& c) {
        for (int i = 0; i < 5; ++i) {
            // The step is a fifth of a full turn, which spreads the five circles evenly. They
            // reach 8 + 12 = 20 pixels from the centre, and the soft glow over them reaches 22 of
            // the 24 available.
            const double a = i * 1.2566;
            c.circle(24 + std::cos(a) * 8, 24 + std::sin(a) * 8, 12);
        }
        c.fill(Rgba(1, 1, 1, 0.55));
        c.circle(24, 24, 22);
        c.radial(24, 24, 0, 22, {{0, Rgba(1, 1, 1, 0.6)}, {1, Rgba(1, 1, 1, 0)}});
    });
    pack.picture("particle_hair.png", 16, 16, [](Canvas& c) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 3, 13);
        cairo_curve_to(c.cr(), 6, 6, 10, 4, 13, 3);
        c.stroke(Palette::white, 2.5);
    });

    // A short burst in all directions (90 plus or minus 180 degrees). The rate is count / 0.25, so
    // the full count leaves within the 0.25 s duration: 40 stars at 160 per second. Change the
    // duration and the divisor together. Gravity, variances and the final size scale with the
    // arguments, which keeps the burst's look at other sizes.
    auto burstStars = [](double size, double speed, int count) {
        Particle p;
        p.set("maxParticles", count).set("duration", 0.25).set("particleLifespan", 0.9).set("particleLifespanVariance", 0.3)
            .set("angle", 90).set("angleVariance", 180).set("speed", speed).set("speedVariance", speed * 0.4)
            .set("gravityy", -speed * 0.8).set("startParticleSize", size).set("startParticleSizeVariance", size * 0.4)
            .set("finishParticleSize", size * 0.3).set("rotationStart", 0).set("rotationStartVariance", 180)
            .set("rotationEnd", 360).set("rotationEndVariance", 90).set("emissionRate", count / 0.25)
            .set("blendFuncSource", 770).set("blendFuncDestination", 1);
        p.startColor(1, 0.85, 0.4, 1).startColorVariance(0.1, 0.3, 0.4, 0).finishColor(1, 0.6, 0.9, 0);
        return p;
    };
    addParticle(pack, "cloth_stars.plist", burstStars(34, 260, 40), "particle_star.png");
    // Compared with the first burst: larger, slower and fewer stars, 30 at 120 per second.
    addParticle(pack, "bigstar_android.plist", burstStars(48, 200, 30), "particle_star.png");

    Particle sand;  // glittering mask cream trailing the gem jar
    // A duration of -1 keeps the emitter running until it is stopped, which suits an effect that
    // follows a dragged tool. Angle 270 points straight down, and gravity pulls the same way.
    sand.set("maxParticles", 60).set("duration", -1).set("particleLifespan", 0.7).set("particleLifespanVariance", 0.2)
        .set("angle", 270).set("angleVariance", 40).set("speed", 60).set("speedVariance", 30).set("gravityy", -120)
        .set("sourcePositionVariancex", 14).set("sourcePositionVariancey", 6).set("startParticleSize", 14)
        .set("startParticleSizeVariance", 6).set("finishParticleSize", 4).set("rotationEnd", 180)
        .set("blendFuncSource", 770).set("blendFuncDestination", 1);
    sand.startColor(0.75, 0.95, 1, 1).startColorVariance(0.2, 0.05, 0, 0).finishColor(0.9, 0.7, 1, 0);
    addParticle(pack, "shachong_android.plist", sand, "particle_sparkle.png");

    Particle water;  // spray from the shower head, down and to the left
    // At 420 along 235 degrees a drop moves about 241 left and 344 down per second. With gravity
    // it ends its 0.55 s roughly 132 left of and 265 below the nozzle; lifespan and speed together
    // set the spray's reach.
    water.set("maxParticles", 120).set("duration", -1).set("particleLifespan", 0.55).set("particleLifespanVariance", 0.15)
        .set("angle", 235).set("angleVariance", 14).set("speed", 420).set("speedVariance", 60).set("gravityy", -500)
        .set("sourcePositionVariancex", 10).set("sourcePositionVariancey", 10).set("startParticleSize", 16)
        .set("startParticleSizeVariance", 6).set("finishParticleSize", 10).set("rotationStart", 145);
    water.startColor(0.7, 0.88, 1, 0.95).startColorVariance(0.05, 0.05, 0, 0.05).finishColor(0.8, 0.93, 1, 0);
    addParticle(pack, "penshui_android.plist", water, "particle_drop.png");

    Particle powder;  // soft clouds of face powder from the puff
    // The puffs double in size while their alpha falls from 0.7 to 0, and they move slowly, so
    // they seem to dissolve in place.
    powder.set("maxParticles", 40).set("duration", -1).set("particleLifespan", 1.0).set("particleLifespanVariance", 0.3)
        .set("angle", 90).set("angleVariance", 180).set("speed", 40).set("speedVariance", 20).set("gravityy", -20)
        .set("sourcePositionVariancex", 18).set("sourcePositionVariancey", 18).set("startParticleSize", 30)
        .set("startParticleSizeVariance", 10).set("finishParticleSize", 60);
    powder.startColor(1, 0.9, 0.88, 0.7).startColorVariance(0, 0.05, 0.05, 0.1).finishColor(1, 0.95, 0.95, 0);
    addParticle(pack, "fendi_android.plist", powder, "particle_puff.png");

    // Starts as a copy, so whatever isn't set here (direction, speed, spread, gravity, end colour)
    // follows the powder. The copy has to be made after the powder is complete.
    Particle brushDust = powder;  // finer dust from the freckle brush
    brushDust.set("maxParticles", 50).set("startParticleSize", 16).set("finishParticleSize", 36).set("particleLifespan", 0.8);
    brushDust.startColor(1, 0.85, 0.8, 0.75);
    addParticle(pack, "fenshua_android.plist", brushDust, "particle_puff.png");

    Particle steam;  // the gem mask steaming off the face
    // The emitter stops by itself: 1.6 s at 30 per second makes 48 puffs, which fits under the
    // limit of 50. The last ones may live 2 s more, so the effect can take about 3.6 s in all.
    steam.set("maxParticles", 50).set("duration", 1.6).set("particleLifespan", 1.6).set("particleLifespanVariance", 0.4)
        .set("angle", 90).set("angleVariance", 20).set("speed", 90).set("speedVariance", 30)
        .set("sourcePositionVariancex", 140).set("sourcePositionVariancey", 120).set("startParticleSize", 60)
        .set("startParticleSizeVariance", 20).set("finishParticleSize", 130).set("emissionRate", 30);
    steam.startColor(1, 1, 1, 0.55).finishColor(0.9, 0.95, 1, 0);
    addParticle(pack, "zhenglianqi_android.plist", steam, "particle_puff.png");

    Particle pluck;  // a plucked hair flicking away with a sparkle
    // At 60 per second for 0.15 s about 9 hairs would come, but the limit of 8 holds, since none
    // dies within that time. They fly up and mostly to the right, between 10 and 110 degrees,
    // before gravity bends them down.
    pluck.set("maxParticles", 8).set("duration", 0.15).set("particleLifespan", 0.6).set("angle", 60)
        .set("angleVariance", 50).set("speed", 140).set("speedVariance", 40).set("gravityy", -300)
        .set("startParticleSize", 18).set("finishParticleSize", 10).set("rotationEnd", 360).set("emissionRate", 60);
    pluck.startColor(0.4, 0.25, 0.2, 1).finishColor(0.4, 0.25, 0.2, 0);
    addParticle(pack, "eyebrow_android.plist", pluck, "particle_hair.png");
    // The same definition goes out under a second name, so a change to pluck reaches both files.
    addParticle(pack, "eyebrow.plist", pluck, "particle_hair.png");
}

}  // namespace assetgen
