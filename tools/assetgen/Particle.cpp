/*
 * Collects emitter settings by key and writes them out as property list XML. The setters return
 * the object for chaining, and the colour helpers split into four set() calls each. addParticle
 * makes the text at once but leaves the texture check to the pack's callback, so the picture may
 * be registered after the particle.
 */
#include "tools/assetgen/Particle.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

// Setting a key again replaces its value. The map sorts its keys, so the output does not depend on
// the order of the calls.
Particle& Particle::set(const std::string& key, double value) {
    values_[key] = value;
    return *this;
}

Particle& Particle::texture(const std::string& png) {
    texture_ = png;
    return *this;
}

Particle& Particle::startColor(double r, double g, double b, double a) {
    return set("startColorRed", r).set("startColorGreen", g).set("startColorBlue", b).set("startColorAlpha", a);
}

Particle& Particle::startColorVariance(double r, double g, double b, double a) {
    return set("startColorVarianceRed", r).set("startColorVarianceGreen", g).set("startColorVarianceBlue", b)
        .set("startColorVarianceAlpha", a);
}

Particle& Particle::finishColor(double r, double g, double b, double a) {
    return set("finishColorRed", r).set("finishColorGreen", g).set("finishColorBlue", b).set("finishColorAlpha", a);
}

std::string Particle::plist() const {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // These keys are written as rounded integers; all others become reals with four decimals.
    static const char* integers[] = {"emitterType", "maxParticles", "positionType", "blendFuncSource",
                                     "blendFuncDestination"};
    for (const auto& [k, v] : values_) {
        bool isInt = false;
        for (const char* name : integers) isInt = isInt || k == name;
        char buf[64];
        if (isInt) std::snprintf(buf, sizeof buf, "<integer>%d</integer>", static_cast<int>(std::lround(v)));
        else std::snprintf(buf, sizeof buf, "<real>%.4f</real>", v);
        out += "    <key>" + k + "</key>" + buf + "\n";
    }
    if (!texture_.empty()) out += "    <key>textureFileName</key><string>" + texture_ + "</string>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

void addParticle(AssetPack& pack, const std::string& fileName, const Particle& particle, const std::string& texture) {
    // Works on a copy, so the caller's particle keeps its own texture and can be reused with
    // another.
    Particle p = particle;
    p.texture(texture);
    const std::string text = p.plist();
    const AssetPack* packPtr = &pack;
    // Captures the finished text by value but the pack by pointer, so the pack must outlive the
    // callback. With an unknown texture the error is reported and the text still returned.
    pack.file(fileName, [text, texture, packPtr, fileName] {
        if (!packPtr->isPicture(texture)) packPtr->error(fileName + ": unknown particle texture " + texture);
        return text;
    });
}

}  // namespace assetgen
