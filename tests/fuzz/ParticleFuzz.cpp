// Particle definition files (XML property lists).
#include "engine/particle/ParticleDefinition.h"
#include "tests/fuzz/FuzzSupport.h"

// Returns 0 even for text that fails to parse, so libFuzzer may still keep it in the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ParticleDefinition definition;
    engine::ParticleDefinition::parse(fuzz::text(data, size), "fuzz.plist", definition);
    return 0;
}
