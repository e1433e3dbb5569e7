/*
 * Reads an XML property list into a ParticleDefinition. load() fetches the text and parse() walks
 * the key and value pairs of the top dict, sending numeric keys through a table of setters that
 * write into a local definition. The caller's out is assigned only at the very end, so a failed
 * read leaves it unchanged. Keys outside the table are passed over, apart from the texture name,
 * which is handled separately.
 */
#include "engine/particle/ParticleDefinition.h"

#include <cstdlib>
#include <functional>
#include <map>

#include <pugixml.hpp>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A number from <real>, <integer> or <string>; true/false count as 1/0.
bool toNumber(const pugi::xml_node& v, double& out) {
    // Property lists write booleans as empty elements named true and false, so the element name
    // itself is the value.
    const std::string kind = v.name();
    if (kind == "true" || kind == "false") {
        out = kind == "true" ? 1 : 0;
        return true;
    }
    if (kind != "real" && kind != "integer" && kind != "string") return false;
    const char* text = v.child_value();
    char* end = nullptr;
    // out may already be written when this function returns false, so callers must check the
    // result before using it.
    out = std::strtod(text, &end);
    // An end that has not moved means no number was read. After a number only white space may
    // follow: "12 " is 12, while "12px" is refused.
    if (end == text) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

}  // namespace

bool ParticleDefinition::load(const std::string& fileName, ParticleDefinition& out) {
    std::optional<std::string> text = FileSystem::readText(fileName);
    if (!text) {
        Log::missingAsset(fileName, "particle definition");
        return false;
    }
    return parse(*text, fileName, out);
}

bool ParticleDefinition::parse(const std::string& text, const std::string& fileName, ParticleDefinition& out) {
    pugi::xml_document doc;
    const pugi::xml_parse_result ok = doc.load_buffer(text.data(), text.size());
    // Looked up even when parsing failed: pugixml gives null handles for missing nodes, so the
    // chained calls still work and one test below covers both cases.
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!ok || !dict) {
        Log::missingAsset(fileName, ok ? "particle definition has no <plist><dict>" : "particle definition is not XML");
        return false;
    }

    // Starts from the defaults, which stand for keys the file lacks; whatever out held before is
    // replaced as a whole.
    ParticleDefinition d;
    // The setters refer to d, so the table must not outlive it. The particle count is held to
    // 0..100000 before the cast to int, so -5 becomes 0. Note the radius names: "maxRadius" is
    // where a particle starts and "minRadius" where it ends.
    std::map<std::string, std::function<void(double)>> numbers = {
        {"emitterType", [&](double v) { d.mode = v == 1 ? Mode::Radius : Mode::Gravity; }},
        {"maxParticles", [&](double v) { d.maxParticles = static_cast<int>(std::max(0.0, std::min(v, 100000.0))); }},
        {"emissionRate", [&](double v) { d.emissionRate = static_cast<float>(v); }},
        {"duration", [&](double v) { d.duration = static_cast<float>(v); }},
        {"particleLifespan", [&](double v) { d.life = static_cast<float>(v); }},
        {"particleLifespanVariance", [&](double v) { d.lifeVar = static_cast<float>(v); }},
        {"angle", [&](double v) { d.angle = static_cast<float>(v); }},
        {"angleVariance", [&](double v) { d.angleVar = static_cast<float>(v); }},
        {"sourcePositionVariancex", [&](double v) { d.posVar.x = static_cast<float>(v); }},
        {"sourcePositionVariancey", [&](double v) { d.posVar.y = static_cast<float>(v); }},
        {"startParticleSize", [&](double v) { d.startSize = static_cast<float>(v); }},
        {"startParticleSizeVariance", [&](double v) { d.startSizeVar = static_cast<float>(v); }},
        {"finishParticleSize", [&](double v) { d.endSize = static_cast<float>(v); }},
        {"finishParticleSizeVariance", [&](double v) { d.endSizeVar = static_cast<float>(v); }},
        {"rotationStart", [&](double v) { d.startSpin = static_cast<float>(v); }},
        {"rotationStartVariance", [&](double v) { d.startSpinVar = static_cast<float>(v); }},
        {"rotationEnd", [&](double v) { d.endSpin = static_cast<float>(v); }},
        {"rotationEndVariance", [&](double v) { d.endSpinVar = static_cast<float>(v); }},
        {"speed", [&](double v) { d.speed = static_cast<float>(v); }},
        {"speedVariance", [&](double v) { d.speedVar = static_cast<float>(v); }},
        {"gravityx", [&](double v) { d.gravity.x = static_cast<float>(v); }},
        {"gravityy", [&](double v) { d.gravity.y = static_cast<float>(v); }},
        {"radialAcceleration", [&](double v) { d.radialAccel = static_cast<float>(v); }},
        {"radialAccelVariance", [&](double v) { d.radialAccelVar = static_cast<float>(v); }},
        {"tangentialAcceleration", [&](double v) { d.tangentialAccel = static_cast<float>(v); }},
        {"tangentialAccelVariance", [&](double v) { d.tangentialAccelVar = static_cast<float>(v); }},
        {"maxRadius", [&](double v) { d.startRadius = static_cast<float>(v); }},
        {"maxRadiusVariance", [&](double v) { d.startRadiusVar = static_cast<float>(v); }},
        {"minRadius", [&](double v) { d.endRadius = static_cast<float>(v); }},
        {"minRadiusVariance", [&](double v) { d.endRadiusVar = static_cast<float>(v); }},
        {"rotatePerSecond", [&](double v) { d.rotatePerSecond = static_cast<float>(v); }},
        {"rotatePerSecondVariance", [&](double v) { d.rotatePerSecondVar = static_cast<float>(v); }},
        {"positionType", [&](double v) {
             // Numbers other than 1 and 2 mean Free, 0 included.
             d.positionType = v == 1 ? PositionType::Relative : v == 2 ? PositionType::Grouped : PositionType::Free;
         }},
        {"blendFuncDestination", [&](double v) { d.additive = v == 1; }},
        {"blendFuncSource", [](double) {}},
    };
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    Color4F* colors[4] = {&d.startColor, &d.startColorVar, &d.endColor, &d.endColorVar};
    const char* colorKeys[4] = {"startColor", "startColorVariance", "finishColor", "finishColorVariance"};
    // Adds sixteen colour setters by joining names: c = 1 and ch = 3 give
    // "startColorVarianceAlpha", which writes d.startColorVar.a. The order of colors must match
    // colorKeys, and that of parts must match channels.
    for (int c = 0; c < 4; ++c) {
        Color4F* col = colors[c];
        float* parts[4] = {&col->r, &col->g, &col->b, &col->a};
        for (int ch = 0; ch < 4; ++ch) {
            // Captured by value, because parts is gone by the time the setter runs; the float it
            // points to lives in d.
            float* target = parts[ch];
            numbers[std::string(colorKeys[c]) + channels[ch]] = [target](double v) { *target = static_cast<float>(v); };
        }
    }

    // Keys and values alternate, so a value is the sibling right after its key, and the step to
    // the next "key" jumps over it. A repeated key runs its setter again, so its last valid value
    // wins.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        const std::string key = k.child_value();
        const pugi::xml_node value = k.next_sibling();
        // Having no following sibling means this key is the dict's last element, so there is
        // nothing left to read.
        if (!value) {
            Log::warning("particle " + fileName + ": key \"" + key + "\" has no value");
            break;
        }
        // Handled before the table, whose setters take only numbers.
        if (key == "textureFileName") {
            if (std::string(value.name()) == "string")
                d.texture = value.child_value();
            else
                Log::warning("particle " + fileName + ": \"textureFileName\" is not a string");
            continue;
        }
        auto it = numbers.find(key);
        if (it == numbers.end()) continue;  // not ours: ignored
        double v = 0;
        if (toNumber(value, v))
            it->second(v);
        else
            Log::warning("particle " + fileName + ": \"" + key + "\" is not a number");
    }
    // With a life of 0, an emitter that has no rate of its own derives a rate of 0.
    if (d.life < 0) d.life = 0;
    out = d;
    return true;
}

}  // namespace engine
