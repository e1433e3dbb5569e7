// The spa tools on the face: where each acts, lemon slices and eye pads on the eyes, the shower,
// tweezers, needle and swab, the freckle brush and the powder puff.
#include "game/rooms/beauty/MaskRoomTest.h"

using namespace engine;

namespace masktest {

// The tip rules are plain functions of a touch and a sprite, so this fixture needs a window and a
// fake picture but no room or asset pack.
class MaskToolTipTest : public gametest::GameTest {};

// A copy of 80 x 200 held at (0.5, 0.2), at scale 1.5 inside a parent of scale 2: its scale on
// screen (3) and its own scale (1.5) differ, as do the window's scales from both.
TEST_F(MaskToolTipTest, EachTipLiesAtTheWorkingEndOfTheHeldCopy) {
    setWindow(1536, 2048);
    gametest::FakePictures pictures;
    pictures.add("tip_icon.png", 80, 200);
    RefPtr<Node> parent = Node::create();
    parent->setScale(2);
    scene->addChild(parent);
    RefPtr<Sprite> icon = Sprite::create("tip_icon.png");
    icon->setAnchorPoint({0.5f, 0.2f});
    // The icon is not rotated, so the lean in the expected tips comes from the rules themselves.
    icon->setScale(1.5f);
    parent->addChild(icon);

    struct TipCase {
        const char* tip;
        Vec2 (*rule)(const Vec2&, Sprite*);
        Vec2 expected;
    };
    // For the brush, 160 x 3 = 480 at a lean of 30 degrees gives 480 x 0.5 = 240 left and 480 x
    // 0.866 = 415.69 up. The gem's corrections are 5 x 1.5 = 7.5 and 17 x 1.5 = 25.5. The diagonal
    // tip is 120 away at 45 degrees, 120 x 0.7071 = 84.85 each way; the puff takes 20 x 3 = 60 off
    // the sideways part, leaving 24.85.
    const TipCase cases[] = {
        {"brush", MaskToolTip::brush, {400 - 240, 300 + 415.69219f}},  // 160 of 200 above the grip, x3
        {"gem",
         MaskToolTip::gem,
         {400 - (120 - 7.5f), 300 + (480 - 25.5f)}},  // corrections in the copy's own scale
        {"shower", MaskToolTip::shower, {400 - 72, 300 + 300}},
        {"diagonal", MaskToolTip::diagonal, {400 - 84.852814f, 300 + 84.852814f}},
        {"puff", MaskToolTip::puff, {400 - 24.852814f, 300 + 84.852814f}},  // 20 short, in screen scale
    };
    const Vec2 touch(400, 300);
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.tip);
        const Vec2 tip = c.rule(touch, icon);
        EXPECT_NEAR(tip.x, c.expected.x, 1e-3);
        EXPECT_NEAR(tip.y, c.expected.y, 1e-3);
        // Without a copy the finger is the tip.
        EXPECT_EQ(c.rule(touch, nullptr), touch);
    }
}

class MaskToolsTest : public MaskRoomTest {
protected:
    // Drags a lemon slice or eye pad from the tray and moves it onto an eye region (or a point).
    void layAt(const std::string& piece, const Vec2& where) {
        // The page is turned first because a tool can be picked up from the page shown. The finger
        // goes straight to the point with no tip offset, and a single tick follows the release, so
        // callers see the state right after landing.
        goToPageOf(piece);
        pickUp(piece);
        finger.move(where);
        ticks(1);
        finger.up(where);
        ticks(1);
    }
    void lay(const std::string& piece, const std::string& eye) {
        layAt(piece, gametest::centreOf(onFace(eye)));
    }
};

TEST_F(MaskToolsTest, ASlicePutOnEitherEyeShowsItsOwnSliceAndStaysOutOfTheTray) {
    struct Case {
        const char* slice;
        const char* eye;
    };
    // Each piece has its own node on the face, named like the one in the tray. The rows cross the
    // lemon slices over to show that the piece, not the eye, decides which node appears.
    const Case cases[] = {{"lemon1_mask", "yanjing2_touming"},
                          {"lemon2_mask", "yanjing1_touming"},
                          {"pouch4_mask", "yanjing1_touming"},
                          {"pouch_4_mask", "yanjing1_touming"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slice) + " on " + c.eye);
        open();
        // The audio record may already hold sounds from earlier rows, so each row compares with
        // the count taken just before its drag.
        const size_t sounds = audioCount("playEffect", "tiedongxi.mp3");
        lay(c.slice, c.eye);
        EXPECT_TRUE(onFace(c.slice)->isVisible());
        EXPECT_EQ(onFace(c.slice)->getOpacity(), 255);
        EXPECT_EQ(audioCount("playEffect", "tiedongxi.mp3"), sounds + 1);
        EXPECT_TRUE(eyesClosed());
        EXPECT_EQ(room->getDropIcon(), nullptr);
        EXPECT_EQ(room->getClickTargetNode(), nullptr);
        seconds(1.0f);
        EXPECT_FALSE(tool(c.slice)->isVisible());
        // Its place in the tray is empty: nothing to pick up there.
        finger.down(gametest::centreOf(tool(c.slice)));
        // Half a second is ample for a pick-up (0.25 s is enough in a later test), so a null copy
        // means that the hidden piece can't be taken, not that the hold was too short.
        seconds(0.5f);
        EXPECT_EQ(room->getDropIcon(), nullptr);
        finger.up(gametest::centreOf(tool(c.slice)));
        ticks(1);
    }
}

TEST_F(MaskToolsTest, ASliceLetGoAwayFromTheEyesFliesBack) {
    open();
    layAt("lemon1_mask", {650, 900});
    seconds(0.5f);
    EXPECT_FALSE(onFace("lemon1_mask")->isVisible());
    EXPECT_TRUE(tool("lemon1_mask")->isVisible());
    EXPECT_TRUE(tool("_lemon1_mask")->isVisible());
    EXPECT_EQ(audioCount("playEffect", "tiedongxi.mp3"), 0u);
    EXPECT_FALSE(eyesClosed());
}

TEST_F(MaskToolsTest, TheShowerSlidesTheSlicesOffAndGrowsThemBackInTheTray) {
    open();
    lay("lemon1_mask", "yanjing1_touming");
    lay("lemon2_mask", "yanjing2_touming");
    Node* slice = onFace("lemon1_mask");
    // The slide moves this node, so its place is noted first. The room must put the hidden node
    // back there, or the next laying would show the slice off the eye.
    const Vec2 home = slice->getPosition();

    goToPageOf("shower_mask");
    pickUp("shower_mask");
    // Washing closes the eyes again.
    EXPECT_TRUE(eyesClosed());
    // pickUp returned 0.6 s after the touch, in mid-slide: the slice on the face is lower but
    // still visible while its twin in the tray is growing.
    EXPECT_LT(slice->getPositionY(), home.y);
    EXPECT_TRUE(slice->isVisible());
    for (const char* name : {"lemon1_mask", "lemon2_mask"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(tool(name)->isVisible());
        EXPECT_GT(tool(name)->getScale(), 0);
        EXPECT_LT(tool(name)->getScale(), 1);
        EXPECT_TRUE(tool(std::string("_") + name)->isVisible());
    }
    seconds(0.7f);
    for (const char* name : {"lemon1_mask", "lemon2_mask"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(onFace(name)->isVisible());
        EXPECT_FLOAT_EQ(tool(name)->getScale(), 1);
    }
    EXPECT_EQ(slice->getPosition(), home);
    finger.up(gametest::centreOf(tool("lemon1_mask")));
    seconds(0.5f);
}

TEST_F(MaskToolsTest, ASliceStillSlidingIsLeftAlone) {
    open();
    lay("lemon1_mask", "yanjing1_touming");
    Node* slice = onFace("lemon1_mask");
    goToPageOf("shower_mask");
    const Vec2 shower = gametest::centreOf(tool("shower_mask"));
    finger.down(shower);
    seconds(0.25f);
    finger.move({400, 700});
    ticks(1);
    finger.up({400, 700});
    seconds(0.35f);
    // Picked up again 0.6 s after the first drag began: the slide goes on as it was.
    finger.down(shower);
    // Both values are taken before the second pick-up takes effect. A slide started afresh would
    // make the tray slice small again and put the face slice back up; instead both go on in the
    // same direction with one action running.
    const float scaleBefore = tool("lemon1_mask")->getScale();
    const float yBefore = slice->getPositionY();
    seconds(0.25f);
    ASSERT_NE(room->getDropIcon(), nullptr);
    EXPECT_GT(tool("lemon1_mask")->getScale(), scaleBefore);
    EXPECT_LT(slice->getPositionY(), yBefore);
    EXPECT_EQ(slice->getNumberOfRunningActions(), 1u);
    seconds(0.4f);
    EXPECT_FALSE(slice->isVisible());
    EXPECT_FLOAT_EQ(tool("lemon1_mask")->getScale(), 1);
    finger.up({400, 700});
    seconds(0.5f);
}

TEST_F(MaskToolsTest, TheShowerWashesTheMaskOffWhereTheWaterPasses) {
    open();
    // The shower washes on the page of the mask brushes.
    Node* shower = tool("shower_mask");
    Node* brushes = tool("brush1_mask")->getParent();
    // A page turn between painting and washing would wipe the mask, so a shower kept on another
    // page is moved beside the brush. `held` owns the node while it has no parent; without it, the
    // removal could destroy it.
    if (shower->getParent() != brushes) {
        RefPtr<Node> held = shower;
        shower->removeFromParent();
        held->setPosition(700, 120);
        brushes->addChild(held);
    }
    const Vec2 washed(330, 750), kept(450, 750);
    std::vector<Vec2> stroke;
    for (float x = 300; x <= 480; x += 10) stroke.emplace_back(x, 750);
    useTool("brush1_mask", stroke, underFinger);
    seconds(0.5f);
    const std::vector<uint8_t> painted = maskPixel(washed);
    ASSERT_GT(painted[3], 0);
    ASSERT_EQ(maskPixel(kept), painted);

    // The tip passes x = 330 between its second and third points and stops at 345, 105 short of
    // the kept point.
    useTool("shower_mask", {{315, 752}, {325, 748}, {335, 752}, {345, 748}}, MaskToolTip::shower);
    seconds(0.5f);
    // The wash need not reach zero: from an alpha of 255 the limit is 255 / 4 = 63, so 62 or less
    // passes.
    EXPECT_LT(maskPixel(washed)[3], painted[3] / 4);
    EXPECT_EQ(maskPixel(kept), painted);
}

TEST_F(MaskToolsTest, TheEyePadsActOnlyWhenBothAreOn) {
    open();
    Node* bags = onFace("pouch_mask");
    lay("pouch4_mask", "yanjing1_touming");
    // This is longer than the wait of about 3 s before the pair fades below, so a lone pad clearly
    // starts nothing.
    seconds(4.0f);
    EXPECT_TRUE(onFace("pouch4_mask")->isVisible());
    EXPECT_EQ(onFace("pouch4_mask")->getOpacity(), 255);
    EXPECT_EQ(bags->getOpacity(), 255);
    EXPECT_TRUE(eyesClosed());

    lay("pouch_4_mask", "yanjing2_touming");
    // Counted from the second pad, the pads are still full at 2.9 s, partly faded at 3.25 s, gone
    // from the face and growing in the tray at 3.6 s, and full size there by 4.7 s.
    seconds(2.9f);
    EXPECT_EQ(onFace("pouch_4_mask")->getOpacity(), 255);
    seconds(0.35f);
    for (Node* faded : {onFace("pouch4_mask"), onFace("pouch_4_mask"), bags}) {
        SCOPED_TRACE(faded->getName());
        EXPECT_GT(faded->getOpacity(), 0);
        EXPECT_LT(faded->getOpacity(), 255);
    }
    seconds(0.35f);
    for (const char* pad : {"pouch4_mask", "pouch_4_mask"}) {
        SCOPED_TRACE(pad);
        EXPECT_FALSE(onFace(pad)->isVisible());
        EXPECT_TRUE(tool(pad)->isVisible());
        EXPECT_LT(tool(pad)->getScale(), 1);
    }
    EXPECT_FALSE(eyesClosed());
    seconds(1.1f);
    for (const char* pad : {"pouch4_mask", "pouch_4_mask"}) EXPECT_FLOAT_EQ(tool(pad)->getScale(), 1);
    EXPECT_EQ(bags->getOpacity(), 0);

    // Laid again, a pad shows fully; the eye bags stay gone.
    lay("pouch4_mask", "yanjing1_touming");
    // The last fade took this node's opacity away, so laying it again must restore the opacity as
    // well as show it.
    EXPECT_EQ(onFace("pouch4_mask")->getOpacity(), 255);
    EXPECT_EQ(bags->getOpacity(), 0);
}

TEST_F(MaskToolsTest, TheTweezersPluckOneHairAMoveAndEachHairOnce) {
    open();
    goToPageOf("browclipper3_mask");
    Node* hairs = onFace("brow_zamao1");
    Node* first = hairs->getChildByName("brow_hair1");
    Node* second = hairs->getChildByName("brow_hair2");
    // Between the two hairs: the tip's square touches both.
    const Vec2 between(303, 677);
    ASSERT_TRUE(GameOther::getIsClickRectNode(first, between, 30, false));
    ASSERT_TRUE(GameOther::getIsClickRectNode(second, between, 30, false));

    pickUp("browclipper3_mask");
    Sprite* tweezers = room->getDropIcon();
    // One move takes one hair: the second is inside the tip's square too, yet stays whole until
    // the next move.
    moveTipThrough({between}, MaskToolTip::diagonal);
    EXPECT_LT(first->getOpacity(), 255);
    EXPECT_GT(first->getOpacity(), 0);
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_EQ(audioCount("playEffect", "jianzi.mp3"), 1u);
    const std::vector<ParticleSystem*> bursts = emittersOf(room->getPlayerNode(), "eyebrow_android.plist");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getPosition(), first->getPosition());
    // The tweezers change to a second picture for the pluck and are back to the first within 0.25
    // s.
    EXPECT_EQ(tweezers->getTexture(), TextureCache::getInstance()->addImage("browclipper_3_mask.png"));
    seconds(0.25f);
    EXPECT_EQ(tweezers->getTexture(), TextureCache::getInstance()->addImage("browclipper3_mask.png"));

    // A shift of one point counts as a new move, and with the first hair already fading the second
    // gets its turn.
    moveTipThrough({between + Vec2(1, 0)}, MaskToolTip::diagonal);
    EXPECT_LT(second->getOpacity(), 255);
    EXPECT_EQ(audioCount("playEffect", "jianzi.mp3"), 2u);
    seconds(1.1f);
    moveTipThrough({between, between + Vec2(1, 1)}, MaskToolTip::diagonal);
    EXPECT_EQ(audioCount("playEffect", "jianzi.mp3"), 2u);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(hairs->getChildByName("brow_hair3")->getOpacity(), 255);
    finger.up(between);
    seconds(0.5f);
}

TEST_F(MaskToolsTest, TheNeedlePopsAPimpleAndOnlyThenTheSwabWipesItsMark) {
    open();
    goToPageOf("acne_needle3_mask");
    Node* spot = onFace("ance")->getChildByName("ance1");
    Node* pimple = spot->getChildByName("acne_mask");
    Node* mark = spot->getChildByName("_acne_mask");
    const Vec2 at = gametest::centreOf(pimple);

    // While the pimple is there the swab changes neither node; the mark can be wiped once the
    // needle has faded the pimple.
    useTool("mianqian3_mask", {at, at + Vec2(1, 1)}, MaskToolTip::diagonal);
    EXPECT_EQ(pimple->getOpacity(), 255);
    EXPECT_EQ(mark->getOpacity(), 255);

    pickUp("acne_needle3_mask");
    Sprite* needle = room->getDropIcon();
    moveTipThrough({at}, MaskToolTip::diagonal);
    EXPECT_LT(pimple->getOpacity(), 255);
    EXPECT_GT(pimple->getOpacity(), 0);
    EXPECT_GT(needle->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(onFace("ance")->getChildByName("ance2")->getChildByName("acne_mask")->getOpacity(), 255);
    // The needle is lifted when the fade has just begun, so the pimple reaching 0 shows that the
    // fade runs on without the tool.
    finger.up(at);
    seconds(1.1f);
    EXPECT_EQ(pimple->getOpacity(), 0);
    EXPECT_EQ(mark->getOpacity(), 255);

    useTool("mianqian3_mask", {at}, MaskToolTip::diagonal);
    seconds(0.6f);
    EXPECT_EQ(mark->getOpacity(), 0);
}

TEST_F(MaskToolsTest, TheFreckleBrushStartsOneFadeAndItsDustFollowsTheBrush) {
    open();
    goToPageOf("brush5_mask");
    Node* freckles = onFace("freckles_mask");
    pickUp("brush5_mask");
    const std::vector<ParticleSystem*> dust = emittersOf(room, "fenshua_android.plist");
    ASSERT_EQ(dust.size(), 1u);
    wiggleAt({650, 900});
    EXPECT_EQ(freckles->getOpacity(), 255);
    EXPECT_EQ(dust[0]->getPosition(), room->getDropIcon()->getPosition());

    wiggleAt(gametest::centreOf(freckles));
    // wiggleAt makes three moves over the freckles, and they leave one action running, not three.
    EXPECT_EQ(freckles->getNumberOfRunningActions(), 1u);
    seconds(1.0f);
    wiggleAt(gametest::centreOf(freckles) + Vec2(10, 0));
    EXPECT_EQ(freckles->getNumberOfRunningActions(), 1u);
    EXPECT_GT(freckles->getOpacity(), 0);
    // The fade was still unfinished about 1.1 s in and is over by 2.1 s. One started again by the
    // second wiggle would not have had time to finish.
    seconds(1.0f);
    EXPECT_EQ(freckles->getOpacity(), 0);
    finger.up(gametest::centreOf(freckles));
    seconds(0.5f);
}

TEST_F(MaskToolsTest, ThePowderPuffDustsAtItsPadAndChangesNothing) {
    open();
    goToPageOf("puff5_mask");
    pickUp("puff5_mask");
    const std::vector<ParticleSystem*> powder = emittersOf(room, "fendi_android.plist");
    ASSERT_EQ(powder.size(), 1u);
    const Vec2 at = gametest::centreOf(onFace("freckles_mask"));
    wiggleAt(at);
    // wiggleAt ends with no offset, so the finger rests on the point itself and the rule applied
    // to it gives the emitter's place.
    EXPECT_EQ(powder[0]->getPosition(), MaskToolTip::puff(at, room->getDropIcon()));
    EXPECT_EQ(onFace("freckles_mask")->getOpacity(), 255);
    EXPECT_EQ(onFace("freckles_mask")->getNumberOfRunningActions(), 0u);
    finger.up(at);
    seconds(0.5f);
    EXPECT_FALSE(powder[0]->isActive());
}

}  // namespace masktest
