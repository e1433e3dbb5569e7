/*
 * Loads small skeletons from temporary files, steps them through time, and checks poses, boxes,
 * listener reports and warnings. The fixture writes a skeleton, an atlas and a picture under one
 * base name before each test, and make() loads them by that name with listeners attached. Those
 * listeners append text to one shared list, so a test can compare the order of starts, completions
 * and ends. Queueing, replacing or clearing an entry reports nothing by itself; the reports come
 * from the next update(), which is why many tests call update(0) before looking. The last tests
 * damage the files and check how much still loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/EngineTestSupport.h"
#include "engine/layout/TempAssets.h"

using engine::Rect;
using engine::SkeletonAnimation;
using engine::TrackEntry;
using engine::Vec2;

namespace {

// Many expected numbers below derive from this text. The bones chain, so bone33 sits at (100, 50 +
// 100) = (100, 150). "intro" and "steps" give no duration and run to their last key at 1 second,
// while "loop" and "short" state theirs.
const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 100, "y": 50},
    {"name": "bone33", "parent": "body", "y": 100}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "house",
     "attachments": [{"name": "house", "y": 50, "width": 200, "height": 100},
                     {"name": "house_lit", "region": "house", "y": 50, "width": 200, "height": 100}]},
    {"name": "anjian", "bone": "bone33", "attachment": "anjian", "color": [255, 255, 255, 128],
     "attachments": [{"name": "anjian", "width": 60, "height": 40}]}
  ],
  "animations": {
    "intro": {"bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 20}]}}},
    "loop": {"duration": 0.5,
             "slots": {"anjian": {"attachment": [{"time": 0, "name": "anjian"}, {"time": 0.25, "name": null}]},
                       "body": {"color": [{"time": 0, "color": [255, 255, 255, 255]},
                                          {"time": 0.5, "color": [255, 255, 255, 0]}]}}},
    "steps": {"bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 0},
                                               {"time": 0.5, "x": 0, "y": 10}, {"time": 1, "x": 0, "y": 10}]}}},
    "short": {"duration": 0.25, "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": 90}],
                                                   "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.25, "x": 2, "y": 3}]}}}
  }
})";

// The two regions fill the 64-pixel page exactly in width: 0 to 40 and 40 to 64. Their pixel sizes
// differ from the attachment sizes in the skeleton, so a box computed from the wrong file would
// show up.
const char* kAtlas = R"({"pages": [{"image": "kaichang.png", "size": [64, 32],
  "regions": {"house": {"xy": [0, 0], "size": [40, 20]}, "anjian": {"xy": [40, 0], "size": [24, 16]}}}]})";

// Each test gets its own fixture object, so files overwritten and events recorded in one test do
// not reach the next.
class SkeletonTest : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        assets.write("kaichang.json", kSkeleton);
        assets.write("kaichang.atlas", kAtlas);
        assets.writePng("kaichang.png", 64, 32);
    }
    // The listeners capture this and write to the fixture's list, so the skeleton must not be
    // updated after the fixture is gone. Tests that need other listeners create the skeleton
    // themselves.
    engine::RefPtr<SkeletonAnimation> make() {
        auto s = SkeletonAnimation::create("kaichang");
        s->setStartListener([this](TrackEntry* e) { events.push_back("start " + e->getAnimationName()); });
        s->setEndListener([this](TrackEntry* e) { events.push_back("end " + e->getAnimationName()); });
        s->setCompleteListener([this](TrackEntry* e) { events.push_back("complete " + e->getAnimationName()); });
        return s;
    }
    enginetest::TempAssets assets;
    // One list for all three kinds of report, because the order between kinds is part of what is
    // checked.
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(SkeletonTest, LoadsBonesSlotsAttachmentsAndTheirBox) {
    auto s = make();
    EXPECT_EQ(s->getSkeletonName(), "kaichang");
    EXPECT_STREQ(s->typeName(), "SkeletonAnimation");
    EXPECT_FALSE(s->isEmpty());
    ASSERT_NE(s->findBone("bone33"), nullptr);
    EXPECT_EQ(s->findBone("bone33")->getWorldPosition(), Vec2(100, 150));
    EXPECT_EQ(s->findBone("nobone"), nullptr);
    ASSERT_NE(s->findSlot("anjian"), nullptr);
    const engine::RegionAttachment* a = s->getAttachment("anjian", "anjian");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->width, 60);
    EXPECT_FLOAT_EQ(a->height, 40);
    EXPECT_EQ(s->findSlot("anjian")->getAttachment(), a);
    EXPECT_EQ(s->getAttachment("anjian", "none"), nullptr);
    EXPECT_EQ(s->getAttachment("noslot", "anjian"), nullptr);

    // house: 200 x 100 centred 50 above the body bone at (100, 50); anjian: 60 x 40 at (100, 150).
    EXPECT_EQ(s->getSkeletonBounds(), Rect(0, 50, 200, 120));
    // The house covers x 0 to 200 and y 50 to 150, the button x 70 to 130 and y 130 to 170.
    // Together they reach from y 50 to 170, hence 200 x 120.
    EXPECT_EQ(s->getContentSize(), engine::Size(200, 120));
    s->setPosition(10, 20);
    s->setScale(2);
    // Scale applies before position: the corner (0, 50) becomes (0, 100), then (10, 120), and the
    // size doubles.
    EXPECT_EQ(s->getBoundingBox(), Rect(10, 120, 400, 240));

    // A turned bone turns its pictures (clockwise): the 60 x 40 button stands 40 x 60.
    s->findSlot("body")->setAttachment("");
    s->findBone("bone33")->setRotation(90);
    // No update() runs here, so the new rotation is carried into the world transforms by hand
    // before the box is read.
    s->updateWorldTransform();
    const Rect b = s->getSkeletonBounds();
    EXPECT_NEAR(b.size.width, 40, 1e-3);
    EXPECT_NEAR(b.size.height, 60, 1e-3);
    EXPECT_TRUE(assets.warnings.empty());
}

TEST_F(SkeletonTest, QueuedEntriesHandOverWithListenersInOrder) {
    auto s = make();
    ASSERT_NE(s->addAnimation(0, "intro", false), nullptr);
    ASSERT_NE(s->addAnimation(0, "loop", true), nullptr);
    EXPECT_TRUE(events.empty());  // nothing is reported outside update
    // A zero step starts the first entry and applies its pose at time 0 without using up any of
    // its length.
    s->update(0);
    EXPECT_EQ(events, (Events{"start intro"}));
    EXPECT_FLOAT_EQ(s->findBone("body")->getY(), 50);

    s->update(0.5f);
    EXPECT_FLOAT_EQ(s->findBone("body")->getY(), 60);  // halfway through the 20-point rise
    // 0.5 + 0.6 = 1.1 passes intro's end at 1, so this single update completes it, ends it and
    // starts the loop with the remaining 0.1.
    s->update(0.6f);
    EXPECT_EQ(events, (Events{"start intro", "complete intro", "end intro", "start loop"}));
    EXPECT_EQ(s->getCurrent(0)->getAnimationName(), "loop");
    EXPECT_NEAR(s->getCurrent(0)->time, 0.1f, 1e-5);  // the time past the hand-over carries on
    EXPECT_FLOAT_EQ(s->findBone("body")->getY(), 70);  // loop keys no bone: intro's last pose stays

    events.clear();
    // The loop goes from 0.1 to 0.6 and then to 1.1, crossing 0.5 and 1.0, so each update crosses
    // one loop boundary.
    s->update(0.5f);
    s->update(0.5f);
    EXPECT_EQ(events, (Events{"complete loop", "complete loop"}));  // each loop completes
}

// A loop far shorter than a tick (a file's 1e-30 s) counts its rounds up to int's limit instead
// of wrapping: it completes, once, and stays completed.
TEST_F(SkeletonTest, ALoopOfAlmostNoLengthCountsItsRoundsWithoutWrapping) {
    assets.write("blink.json", R"({"bones": [{"name": "root"}], "animations": {"blink": {"duration": 1e-30}}})");
    auto s = SkeletonAnimation::createWithFile("blink.json", "kaichang.atlas");
    s->setCompleteListener([this](TrackEntry* e) { events.push_back("complete " + e->getAnimationName()); });
    ASSERT_NE(s->setAnimation(0, "blink", true), nullptr);
    s->update(0);
    // 1 second holds about 1e30 rounds and the next step about 1e36 more. Both are beyond int, so
    // the count is already at its limit after this update and the second has no new round to
    // report.
    s->update(1.0f);
    s->update(1e6f);
    EXPECT_EQ(events, (Events{"complete blink"}));
}

TEST_F(SkeletonTest, AnEntryQueuedFromACompleteListenerStartsInThatUpdate) {
    auto s = SkeletonAnimation::create("kaichang");
    std::vector<std::string> cycle = {"short", "intro", "short"};
    size_t next = 0;
    s->setCompleteListener([&](TrackEntry*) {
        // The bound check stops the queueing once the list is used up. The listener runs inside
        // update(), so this adds to the track while that track is being advanced.
        if (next < cycle.size()) s->addAnimation(0, cycle[next++], false);
    });
    s->setStartListener([&](TrackEntry* e) { events.push_back("start " + e->getAnimationName()); });
    s->setAnimation(0, "short", false);
    s->update(0);
    // The first short completes exactly here, and the one its listener queues starts before
    // update() returns, giving the second "start short".
    s->update(0.25f);
    EXPECT_EQ(events, (Events{"start short", "start short"}));
    // The second short needs only 0.25 of this second. The intro it queues gets the remaining
    // 0.75, which is less than its length of 1, so it is still current.
    s->update(1.0f);
    EXPECT_EQ(events.back(), "start intro");
    EXPECT_EQ(s->getCurrent(0)->getAnimationName(), "intro");
}

TEST_F(SkeletonTest, SetReplacesAndDropsTheQueueAndDelaysCount) {
    auto s = make();
    s->setAnimation(0, "loop", true);
    s->addAnimation(0, "intro", false);
    s->update(0.1f);
    s->setAnimation(0, "short", false);  // what the room selection does on a tap
    // The queue is emptied at once, but the end of the loop is reported only by the next update.
    // The dropped intro never started, so it gets no report at all.
    EXPECT_EQ(s->getState().getQueueLength(0), 0u);
    s->update(0);
    EXPECT_EQ(events, (Events{"start loop", "end loop", "start short"}));

    // A delay counts from the end of the entry before.
    events.clear();
    s->addAnimation(0, "intro", false, 0.5f);
    s->update(0.25f);  // short completes at 0.25
    // The track is now at 0.65, short of 0.75. A completed entry stays current until its successor
    // starts, so short has completed but not ended.
    s->update(0.4f);
    EXPECT_EQ(s->getCurrent(0)->getAnimationName(), "short");
    s->update(0.1f);  // 0.75 = 0.25 + 0.5
    EXPECT_EQ(events, (Events{"complete short", "end short", "start intro"}));

    // A queued entry on an empty track waits its delay, then starts.
    events.clear();
    s->clearTracks();
    // Clearing the tracks also leaves its end report to the next update.
    s->update(0);
    EXPECT_EQ(events, (Events{"end intro"}));
    s->addAnimation(1, "loop", true, 0.2f);
    s->update(0.1f);
    // A waiting entry is already the current one on its track, so a non-null getCurrent() does not
    // mean it is playing; the started flag tells the two apart.
    EXPECT_FALSE(s->getCurrent(1)->started);
    s->update(0.1f);
    EXPECT_EQ(events.back(), "start loop");
}

// A key whose name is null hides the slot, and colour is interpolated between its keys while
// attachments switch at theirs.
TEST_F(SkeletonTest, SlotTimelinesSwitchAttachmentsAndColour) {
    auto s = make();
    s->setAnimation(0, "loop", true);
    s->update(0);
    EXPECT_NE(s->findSlot("anjian")->getAttachment(), nullptr);
    EXPECT_EQ(s->findSlot("body")->getColor().a, 255);
    s->update(0.3f);
    EXPECT_EQ(s->findSlot("anjian")->getAttachment(), nullptr);  // hidden from 0.25 on
    EXPECT_EQ(s->findSlot("body")->getColor().a, 102);           // 255 * (1 - 0.3 / 0.5)
    EXPECT_EQ(s->getSkeletonBounds(), Rect(0, 50, 200, 100));    // the hidden slot leaves the box
    s->update(0.3f);  // 0.6 wraps to 0.1
    EXPECT_NE(s->findSlot("anjian")->getAttachment(), nullptr);
}

TEST_F(SkeletonTest, BonesThatNoAnimationKeysKeepWhatCodeGivesThem) {
    auto s = make();
    s->setAnimation(0, "intro", true);  // keys "body" only
    s->update(0);
    for (int i = 0; i < 3; ++i) {
        auto* bone = s->findBone("bone33");
        // Reads the rotation back before changing it, so the turns add up only if update() leaves
        // the bone alone. A reset to the setup pose on each update would end at -20 instead of
        // -60.
        bone->setRotation(bone->getRotation() - 20);
        s->update(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(s->findBone("bone33")->getRotation(), -60);

    // Keyed values are set from the setup pose, not added up.
    s->setAnimation(0, "short", false);
    s->update(0.25f);
    // The entry is already at its end, so this applies the same last pose again. Added up, the
    // angle would reach 180 rather than 90.
    s->update(0.25f);
    EXPECT_FLOAT_EQ(s->findBone("body")->getRotation(), 90);
    EXPECT_FLOAT_EQ(s->findBone("body")->getScaleY(), 3);
}

TEST_F(SkeletonTest, TwoKeysAtOneTimeMakeAJumpWithStillnessEitherSide) {
    // The asset pack's slow drifts hold still between such jumps.
    auto s = make();
    s->setAnimation(0, "steps", true);
    // Each case gives a time since the start and the expected height, which is the setup 50 plus
    // the keyed offset. At exactly 0.5 the later of the two keys counts, so the height is already
    // 60.
    const struct {
        float at, y;
    } cases[] = {{0, 50}, {0.49f, 50}, {0.5f, 60}, {0.75f, 60}};
    float now = 0;
    for (const auto& c : cases) {
        // update() takes a step, not a time, so the difference from the previous case is passed.
        s->update(c.at - now);
        now = c.at;
        EXPECT_FLOAT_EQ(s->findBone("body")->getY(), c.y) << "at " << c.at;
    }
}

TEST_F(SkeletonTest, AdvancesItselfOnStage) {
    auto s = make();
    s->setAnimation(0, "intro", false);
    scene->addChild(s);
    // Nothing here calls update(): being in the scene is enough for the ticks to advance it.
    ticks(30);
    // The rise is 20 points a second, so the tolerance of 0.5 allows for 0.025 seconds of
    // difference in timing.
    EXPECT_NEAR(s->findBone("body")->getY(), 60, 0.5);
    ticks(31);
    // There is no "end intro": with nothing queued behind it, a finished entry stays on its track.
    EXPECT_EQ(events, (Events{"start intro", "complete intro"}));
}

TEST_F(SkeletonTest, UnknownAnimationsAndTracksAreRefusedWithAWarning) {
    auto s = make();
    EXPECT_EQ(s->setAnimation(0, "xuanze", false), nullptr);
    EXPECT_EQ(s->addAnimation(0, "xuanze", true), nullptr);
    EXPECT_EQ(s->setAnimation(-1, "intro", false), nullptr);
    EXPECT_EQ(s->setAnimation(99, "intro", false), nullptr);
    // One warning from setAnimation and one from addAnimation. The refused track numbers are not
    // part of this count.
    EXPECT_EQ(assets.countWarnings("missing asset: animation xuanze"), 2u);
    s->update(0);
    EXPECT_TRUE(events.empty());
}

TEST_F(SkeletonTest, BadFilesGiveAnEmptySkeletonAndAWarning) {
    const std::string full = kSkeleton;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", full.substr(0, full.size() / 2)},
        {"array", "[]"},
        {"bonesNotList", R"({"bones": {"name": "root"}})"},
        {"orphanBone", R"({"bones": [{"name": "arm", "parent": "body"}]})"},
        {"twinBones", R"({"bones": [{"name": "a"}, {"name": "a"}]})"},
        {"slotWithoutBone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})"},
        {"keyUnknownBone", R"({"animations": {"x": {"bones": {"ghost": {"rotate": [{"time": 0}]}}}}})"},
        {"keyNotObject", R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [3]}}}}})"},
        {"negativeTime", R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": -1}]}}}}})"},
        {"textForNumber", R"({"bones": [{"name": "a", "x": "12"}]})"},
        // Numbers no art has: beyond a million they are damage (posed, they only give infinities).
        {"hugeNumber", R"({"bones": [{"name": "a", "x": 1e38}]})"},
        {"twoToThe31", R"({"bones": [{"name": "a", "scaleX": -2147483648}]})"},
        {"endlessIntro", R"({"bones": [{"name": "a"}], "animations": {"intro": {"duration": 1e38}}})"},
        {"farKey", R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 3e9}]}}}}})"},
    };
    // Every case follows the same path: a damaged skeleton beside a good atlas, so only the
    // skeleton can be the cause of the refusal.
    for (const auto& c : cases) {
        assets.warnings.clear();
        assets.write(std::string(c.name) + ".json", c.text);
        assets.write(std::string(c.name) + ".atlas", kAtlas);
        auto s = SkeletonAnimation::create(c.name);
        // A bad file still gives an object, so callers get an empty skeleton to work with and not
        // a null pointer.
        ASSERT_TRUE(s) << c.name;
        EXPECT_TRUE(s->isEmpty()) << c.name;
        EXPECT_EQ(assets.countWarnings("missing asset: " + std::string(c.name) + ".json"), 1u) << c.name;
        // The endlessIntro case does define "intro", so the null shows that one bad number
        // discards the whole file.
        EXPECT_EQ(s->setAnimation(0, "intro", true), nullptr);
        s->update(0.1f);
        EXPECT_EQ(s->getSkeletonBounds(), Rect());
        // Several cases hold a well-formed bone "a" next to the damage; it must not survive
        // either.
        EXPECT_EQ(s->findBone("a"), nullptr);
    }
    assets.warnings.clear();
    // No file of this name is written. The result is the same empty skeleton and warning, and the
    // requested name is kept.
    auto missing = SkeletonAnimation::create("guanka9");
    EXPECT_TRUE(missing->isEmpty());
    EXPECT_EQ(missing->getSkeletonName(), "guanka9");
    EXPECT_EQ(assets.countWarnings("missing asset: guanka9.json"), 1u);
}

TEST_F(SkeletonTest, AMissingAtlasOnlyLeavesThePicturesOut) {
    assets.write("noatlas.json", kSkeleton);
    auto s = SkeletonAnimation::create("noatlas");
    EXPECT_FALSE(s->isEmpty());
    // The attachment itself still exists, since it comes from the skeleton file; it just has no
    // picture to show.
    EXPECT_FALSE(s->hasPicture(*s->getAttachment("anjian", "anjian")));
    EXPECT_EQ(s->getSkeletonBounds(), Rect(0, 50, 200, 120));  // sizes come from the file
    EXPECT_EQ(assets.countWarnings("missing asset: noatlas.atlas"), 1u);
    EXPECT_NE(s->setAnimation(0, "intro", false), nullptr);
}

// A region beyond its page's picture (an atlas of 1e38s, or of another picture's sizes) is damage:
// one missing-asset line names it, and the attachment shows nothing rather than smeared edges.
TEST_F(SkeletonTest, ARegionOutsideItsPictureIsLeftOutWithAWarning) {
    // In the first atlas the button ends at 40 + 25 = 65, one pixel past the 64-pixel picture. In
    // the second the page claims a size large enough, so the check has to use the real picture and
    // not the stated size.
    const char* const atlases[] = {
        R"({"pages": [{"image": "kaichang.png", "regions": {"house": {"xy": [0, 0], "size": [40, 20]},
                                                           "anjian": {"xy": [40, 0], "size": [25, 16]}}}]})",
        R"({"pages": [{"image": "kaichang.png", "size": [1e38, 1e38], "regions": {
              "house": {"xy": [0, 0], "size": [40, 20]}, "anjian": {"xy": [1e38, 1e38], "size": [1e38, 1e38]}}}]})",
    };
    for (const char* atlas : atlases) {
        SCOPED_TRACE(atlas);
        assets.warnings.clear();
        // Replaces the fixture's atlas, so it has to come before make() loads it.
        assets.write("kaichang.atlas", atlas);
        auto s = make();
        EXPECT_TRUE(s->hasPicture(*s->getAttachment("body", "house")));
        EXPECT_FALSE(s->hasPicture(*s->getAttachment("anjian", "anjian")));
        EXPECT_EQ(assets.countWarnings("missing asset: region anjian (kaichang.atlas: outside kaichang.png)"), 1u);
        // The house lies inside the picture in both atlases, so the button's region must be the
        // only one reported.
        EXPECT_EQ(assets.warnings.size(), 1u);
    }
}

}  // namespace
