/*
 * Checks how particle emitters load from property lists and how they run on a stage. Tests build
 * the settings as a map, turn it into XML text, write that into a temporary asset folder, and load
 * it either as a bare definition or as an emitter added to the scene. Time moves only through
 * ticks, 60 to the second, so particle counts follow from rate, lifespan and ticks. Results are
 * read from the particle count, the active flag, the logged warnings or the quads a recording
 * renderer collects. Files must be written before the emitter that names them is created.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/EngineTestSupport.h"
#include "engine/layout/TempAssets.h"
#include "engine/widget/RecordingRenderer.h"

using engine::ParticleDefinition;
using engine::ParticleSystem;
using engine::Vec2;

namespace {

// A property list of the given keys (values written as <real>, or as they stand when they start with '<').
std::string plist(const std::map<std::string, std::string>& keys) {
    std::string s = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)";
    // The map iterates in key order, so the file lists its keys alphabetically whatever order a
    // test gives. Nothing is escaped: values must already be valid XML text.
    for (const auto& [k, v] : keys) {
        s += "<key>" + k + "</key>";
        // The test is for a prefix: "60" becomes <real>60</real>, while "<integer>2</integer>"
        // goes in untouched.
        s += v.rfind("<", 0) == 0 ? v : "<real>" + v + "</real>";
    }
    return s + "</dict></plist>";
}

// 60 particles a second, each living 1 s, flying right at 100 points a second, no spread.
std::map<std::string, std::string> steady() {
    // The duration of -1 keeps emission going until it is stopped. Tests copy this map and
    // overwrite single keys.
    return {{"maxParticles", "<integer>100</integer>"}, {"emissionRate", "60"}, {"particleLifespan", "1"},
            {"duration", "-1"}, {"angle", "0"}, {"speed", "100"}, {"startParticleSize", "20"},
            {"positionType", "<integer>2</integer>"}, {"textureFileName", "<string>star.png</string>"}};
}

class ParticleTest : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The texture has to exist before any emitter loads, or its absence would add a warning of
        // its own to the counts.
        assets.writePng("star.png", 8, 8);
    }
    // Being in the scene is what lets ticks advance the emitter. The returned reference keeps it
    // alive even after it removes itself from its parent.
    engine::RefPtr<ParticleSystem> onStage(const std::string& file) {
        auto p = ParticleSystem::create(file);
        scene->addChild(p);
        return p;
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so the temporary
    // asset root covers the whole test.
    enginetest::TempAssets assets;
};

TEST_F(ParticleTest, ReadsEveryKindOfSetting) {
    // Numbers arrive as real, integer and string alike, and the unknown key with an array value
    // must pass without a warning.
    assets.write("fx.plist", plist({{"emitterType", "<integer>1</integer>"},
                                    {"maxParticles", "<string>42</string>"},
                                    {"duration", "2.5"},
                                    {"startColorRed", "0.25"},
                                    {"finishColorVarianceAlpha", "0.5"},
                                    {"gravityy", "-300"},
                                    {"maxRadius", "80"},
                                    {"minRadiusVariance", "5"},
                                    {"rotatePerSecond", "<integer>90</integer>"},
                                    {"sourcePositionVariancex", "12"},
                                    {"blendFuncDestination", "<integer>1</integer>"},
                                    {"somethingElse", "<array/>"},
                                    {"textureFileName", "<string>star.png</string>"}}));
    ParticleDefinition d;
    ASSERT_TRUE(ParticleDefinition::load("fx.plist", d));
    EXPECT_EQ(d.mode, ParticleDefinition::Mode::Radius);
    EXPECT_EQ(d.maxParticles, 42);
    EXPECT_FLOAT_EQ(d.duration, 2.5f);
    EXPECT_FLOAT_EQ(d.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(d.startColor.g, 1.0f);  // default
    EXPECT_FLOAT_EQ(d.endColorVar.a, 0.5f);
    EXPECT_FLOAT_EQ(d.gravity.y, -300);
    EXPECT_FLOAT_EQ(d.startRadius, 80);
    EXPECT_FLOAT_EQ(d.endRadiusVar, 5);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(d.posVar.x, 12);
    EXPECT_TRUE(d.additive);
    EXPECT_EQ(d.texture, "star.png");
    EXPECT_TRUE(assets.warnings.empty());
}

TEST_F(ParticleTest, BadFilesGiveAnEmitterThatEmitsNothing) {
    const std::string good = plist(steady());
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty.plist", ""},
        {"truncated.plist", good.substr(0, good.size() / 2)},
        {"notxml.plist", "maxParticles = 100"},
        {"nodict.plist", "<plist version=\"1.0\"><array/></plist>"},
    };
    for (const auto& c : cases) {
        // Warnings pile up across the loop, so they are cleared to make the count of one apply to
        // this file alone.
        assets.warnings.clear();
        assets.write(c.name, c.text);
        auto p = onStage(c.name);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->getFileName(), c.name);
        EXPECT_FALSE(p->isActive()) << c.name;
        ticks(30);
        EXPECT_EQ(p->getParticleCount(), 0u) << c.name;
        EXPECT_EQ(assets.countWarnings("missing asset: " + std::string(c.name)), 1u) << c.name;
        // A reset must not revive an emitter whose file failed to load.
        p->resetSystem();
        EXPECT_FALSE(p->isActive());
    }
    assets.warnings.clear();
    auto missing = onStage("bigstar_android.plist");
    EXPECT_FALSE(missing->isActive());
    EXPECT_EQ(assets.countWarnings("missing asset: bigstar_android.plist"), 1u);
}

TEST_F(ParticleTest, BadValuesKeepTheirDefaultsWithAWarning) {
    auto keys = steady();
    // Both bad numbers fall back to defaults that happen to equal the steady values, 100 and 100.
    // Each costs one "particle" warning; the absent texture is reported separately.
    keys["maxParticles"] = "<string>lots</string>";
    keys["speed"] = "<date>2020</date>";
    keys["textureFileName"] = "<string>nostar.png</string>";
    assets.write("fx.plist", plist(keys));
    auto p = onStage("fx.plist");
    EXPECT_EQ(p->getTotalParticles(), 100);
    EXPECT_FLOAT_EQ(p->getDefinition().speed, 100);
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(assets.countWarnings("particle fx.plist"), 2u);
    EXPECT_EQ(assets.countWarnings("missing asset: nostar.png"), 1u);
    ticks(10);
    EXPECT_GT(p->getParticleCount(), 0u);  // drawn with a plain square instead
}

TEST_F(ParticleTest, StopEndsEmissionWhileLiveParticlesFinishAndResetStartsAgain) {
    assets.write("fx.plist", plist(steady()));
    auto p = onStage("fx.plist");
    EXPECT_TRUE(p->isActive());  // emitting from the start
    // 30 ticks are half a second, so 60 a second gives about 30; the margin of one allows for
    // rounding at the tick edges.
    ticks(30);
    EXPECT_NEAR(static_cast<int>(p->getParticleCount()), 30, 1);

    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    const size_t live = p->getParticleCount();
    // Particles are up to 0.5 s old at the stop. After 0.75 s more, those already older than 0.25
    // s are gone; 16 further ticks make 61, past the full lifespan of even the youngest.
    ticks(45);
    EXPECT_LT(p->getParticleCount(), live);  // no new ones; the oldest died
    EXPECT_GT(p->getParticleCount(), 0u);
    ticks(16);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_FALSE(p->isActive());

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    ticks(10);
    EXPECT_NEAR(static_cast<int>(p->getParticleCount()), 10, 1);
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0u);  // a reset clears what is out
}

TEST_F(ParticleTest, ADurationEndsTheEmissionByItself) {
    auto keys = steady();
    keys["duration"] = "0.5";
    assets.write("burst.plist", plist(keys));
    auto p = onStage("burst.plist");
    // Emission should end at tick 30, so the checks sit at 29 and 31, clear of rounding on the
    // boundary itself.
    ticks(29);
    EXPECT_TRUE(p->isActive());
    ticks(2);
    EXPECT_FALSE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
    ticks(70);
    EXPECT_EQ(p->getParticleCount(), 0u);

    p->setAutoRemoveOnFinish(true);
    p->resetSystem();
    // A replay needs 0.5 s of emission plus 1 s for the last particle, about 90 ticks, before the
    // emitter can leave its parent.
    ticks(100);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ParticleTest, SizeScaleAndMirrorShowInWhatIsDrawn) {
    assets.write("fx.plist", plist(steady()));
    auto p = onStage("fx.plist");
    p->setPosition(200, 300);
    p->setScale(2);
    // Comes after setScale so that the value negated is the doubled one, giving -2 across and 2
    // upward.
    p->setScaleX(-p->getScaleX());  // flipped: particles fly left
    p->setStartSize(p->getStartSize() / 2);
    p->setStartSizeVar(p->getStartSizeVar() / 2);
    EXPECT_FLOAT_EQ(p->getStartSize(), 10);
    p->resetSystem();
    p->setEmissionRate(1);  // one particle a second: the first comes after 1 s
    ticks(61);
    // Stopping right after the first birth leaves a single particle, which then ages about half a
    // second.
    p->stopSystem();
    ticks(30);
    ASSERT_EQ(p->getParticleCount(), 1u);

    enginetest::RecordingRenderer r;
    scene->visit(r, engine::AffineTransform::identity(), 255);
    ASSERT_EQ(r.batches.size(), 1u);
    const auto& v = r.batches[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Corners 0 and 1 differ in x, 0 and 2 in y, and 0 and 3 are opposite. The absolute value is
    // needed because mirroring can swap left and right.
    const float width = std::fabs(v[1].position.x - v[0].position.x);
    const float height = std::fabs(v[2].position.y - v[0].position.y);
    EXPECT_NEAR(width, 20, 1e-3);  // 10 points, emitter scale 2
    EXPECT_NEAR(height, 20, 1e-3);
    const float cx = (v[0].position.x + v[3].position.x) / 2;
    // One tick moves the particle about 3.3 points on screen, so the tolerance allows roughly one
    // tick of difference in age.
    EXPECT_NEAR(cx, 200 - 2 * 50, 4.0);  // about 0.5 s at 100 points a second, doubled and mirrored
    EXPECT_EQ(r.batches[0].blend, engine::BlendMode::Normal);
}

TEST_F(ParticleTest, FreeParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    auto keys = steady();
    keys["positionType"] = "<integer>0</integer>";
    // Without speed, any shift in the drawn position can come only from moving the emitter.
    keys["speed"] = "0";
    keys["emissionRate"] = "1";
    assets.write("fx.plist", plist(keys));
    auto free = onStage("fx.plist");
    keys["positionType"] = "<integer>2</integer>";
    assets.write("grouped.plist", plist(keys));
    auto grouped = onStage("grouped.plist");
    free->setPosition(100, 100);
    grouped->setPosition(100, 100);
    ticks(61);
    free->setPosition(400, 100);
    grouped->setPosition(400, 100);

    enginetest::RecordingRenderer r;
    scene->visit(r, engine::AffineTransform::identity(), 255);
    ASSERT_EQ(r.batches.size(), 2u);
    auto centreX = [](const auto& b) { return (b.vertices[0].position.x + b.vertices[3].position.x) / 2; };
    // Batches follow the order in which the emitters were added: the free one first, then the
    // grouped one.
    EXPECT_NEAR(centreX(r.batches[0]), 100, 1e-3);
    EXPECT_NEAR(centreX(r.batches[1]), 400, 1e-3);
}

TEST_F(ParticleTest, EmittersLeaveTheSharedRandomSequenceAlone) {
    auto keys = steady();
    // The wide angle spread gives the emitter a reason to draw random numbers, without which the
    // check would prove little.
    keys["angleVariance"] = "180";
    assets.write("fx.plist", plist(keys));
    engine::Random::seed(7);
    const double first = engine::Random::nextDouble();
    // Reseeding rewinds the shared sequence, so the next draw equals the first one only if nothing
    // drew from it in between.
    engine::Random::seed(7);
    auto p = onStage("fx.plist");
    ticks(30);
    ASSERT_GT(p->getParticleCount(), 0u);
    EXPECT_EQ(engine::Random::nextDouble(), first);
}

}  // namespace
