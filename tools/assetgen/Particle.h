#pragma once
#include <map>
#include <string>

#include "tools/assetgen/AssetPack.h"

namespace assetgen {

// Emitter settings of a particle definition file (docs/assets.md, section 5). Keys keep the
// file's own names; only the keys set are written, the loader's defaults cover the rest.
class Particle {
public:
    Particle& set(const std::string& key, double value);
    Particle& texture(const std::string& png);
    Particle& startColor(double r, double g, double b, double a);
    Particle& startColorVariance(double r, double g, double b, double a);
    Particle& finishColor(double r, double g, double b, double a);
    std::string plist() const;

private:
    std::map<std::string, double> values_;
    std::string texture_;
};

// Registers the file; its texture must be a picture of the pack.
void addParticle(AssetPack& pack, const std::string& fileName, const Particle& particle, const std::string& texture);

}  // namespace assetgen
