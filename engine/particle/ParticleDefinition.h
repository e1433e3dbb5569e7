#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// The settings of a particle definition file (an XML property list; keys in docs/assets.md).
// Lengths in points, times in seconds, angles in degrees, colours 0..1.
struct ParticleDefinition {
    enum class Mode { Gravity = 0, Radius = 1 };
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    Mode mode = Mode::Gravity;
    int maxParticles = 100;
    float emissionRate = -1;  // < 0: maxParticles / life
    float duration = -1;      // -1: forever
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;  // direction of motion, counter-clockwise from +x
    Vec2 posVar;
    float startSize = 16, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: the start size
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // clockwise
    // gravity mode
    float speed = 100, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // radius mode
    float startRadius = 100, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    PositionType positionType = PositionType::Free;
    std::string texture;
    bool additive = false;

    // Reads a definition file (asset name). False, with one "missing asset:" warning, when the file
    // is missing or is no property list; a value of the wrong kind keeps its default, with a warning.
    static bool load(const std::string& fileName, ParticleDefinition& out);
    static bool parse(const std::string& text, const std::string& fileName, ParticleDefinition& out);
};

}  // namespace engine
