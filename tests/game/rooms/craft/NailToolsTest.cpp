// The nail room's tools: painting the three layered surfaces within the nail shape, the brush
// sizes, the rhinestone bar and drag, and saving each nail into the game state and onto the hand.
#include <algorithm>

#include "engine/scene/RenderTarget.h"
#include "tests/game/rooms/craft/NailRoomTest.h"

using namespace engine;
using nailtest::NailRoomTest;

namespace {

// The fixture adds gestures to NailRoomTest and no state of its own. Every helper but openCloseUp
// works on a close-up that is already open, so a test opens the room and a finger first.
class NailToolsTest : public NailRoomTest {
protected:
    // A finger's close-up with a list open.
    void openCloseUp(int fingerIndex, int listType) {
        // The order is fixed by the screen: a finger is tapped on the hand view, and the lists
        // belong to its close-up. Finger indices count from 0, so finger 3 is entry 3 of the game
        // state's render vector and slot 4 on the hand.
        open();
        openFinger(fingerIndex);
        openList(listType);
    }
    // n is the index among the bar's children; the tests use 1 to 3, the same numbers
    // getBrushSizeIndex returns.
    Node* sizeButton(int n) const { return room->getSizeBar()->getChildren().at(n); }
    void save() {
        tapNode(danzhi()->getChildByName("duihao_lxy"));
        // The panels need this time to close; a test that opens the next finger at once would
        // still meet the old close-up.
        seconds(0.6f);
    }
    // A stroke over the whole nail, zigzagging.
    void paintNail() {
        const Vec2 c = nailCentre();
        std::vector<Vec2> points;
        // Thirteen points climb in steps of 18 from 110 below the centre to 106 above it (-110 +
        // 18 * 12), while x jumps between 60 left and 60 right. Even steps lie on the left, so the
        // stroke begins and ends there.
        for (int i = 0; i <= 12; ++i) points.push_back(c + Vec2(i % 2 ? 60.0f : -60.0f, -110.0f + 18.0f * i));
        stroke(points);
    }
};

// One painting list with the item to tap, the node that shows the paint, the blank picture that
// receives it and the picture the brush copies from. Items count from 0 and the files from 1, so
// item 2 of the polish list goes with cunailpolishoil3_lxy.png.
struct SurfaceCase {
    int type;
    int item;
    const char* surface;
    const char* blank;
    const char* draw;
};

TEST_F(NailToolsTest, EachPaintingListPaintsItsOwnSurfaceAndOnlyOnTheNail) {
    const SurfaceCase cases[] = {
        {1, 2, "cunailpolishoil_kongbai", "zhijiayou_kongbai_lxy.png", "cunailpolishoil3_lxy.png"},
        {2, 0, "liangpian_kongbai", "zhijia_kongbai_lxy.png", "liangpiannailpolishoil1_lxy.png"},
        {3, 3, "huawen_kongbai", "zhijia_huawen_kongbai_lxy.png", "huawenjubu4_lxy.png"},
    };
    open();
    openFinger(2);
    // One geometry for all three surfaces: the polish surface's space serves every stroke.
    for (const char* name : {"liangpian_kongbai", "huawen_kongbai"}) {
        EXPECT_EQ(onNail(name)->getPosition(), onNail("cunailpolishoil_kongbai")->getPosition());
        EXPECT_EQ(onNail(name)->getContentSize(), onNail("cunailpolishoil_kongbai")->getContentSize());
        EXPECT_EQ(onNail(name)->getAnchorPoint(), onNail("cunailpolishoil_kongbai")->getAnchorPoint());
    }
    // A shape other than the first, so the range follows the chosen shape.
    openList(MakeZhijia::LIST_SHAPE);
    chooseItem(3);
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.surface);
        openList(c.type);
        audio->clearCalls();
        tapItem(c.item);
        EXPECT_EQ(room->getSelectedTool(), c.item);
        EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 1u);
        EXPECT_EQ(room->getFocusedTool(), picture(c.item));
        EXPECT_FLOAT_EQ(picture(c.item)->getScale(), 1.1f);
        seconds(0.3f);
        EXPECT_FLOAT_EQ(room->getSizeBar()->getPositionX(), room->getSizeBarHomeX());

        // While the finger is down the stroke holds its pictures (they go the frame after it ends).
        DrawImageManager* painter = DrawImageManager::getInstance();
        finger.down(nailCentre());
        ticks(1);
        EXPECT_EQ(painter->getInitImage(), canvas(c.blank));
        EXPECT_EQ(painter->getDrawImage(), painter->getDrawImageIcon(c.draw));
        EXPECT_EQ(painter->getRangeImage(), painter->getRangeImageIcon("_zhijia4_1_danzhi.png"));
        EXPECT_EQ(painter->getDrawType(), DRAW_COPY);
        finger.up(nailCentre());
        ticks(1);

        paintNail();
        EXPECT_EQ(painter->getInitImage(), canvas(c.blank));
        EXPECT_EQ(onNail(c.surface)->getTexture()->getPixelsWide(), canvas(c.blank)->width());

        // Painted, and nowhere the shape's first layer is clear.
        Image* painted = canvas(c.blank);
        Image* range = painter->getRangeImageIcon("_zhijia4_1_danzhi.png");
        ASSERT_EQ(painted->dataLength(), range->dataLength());
        size_t inside = 0, outside = 0;
        for (size_t i = 3; i < painted->dataLength(); i += 4) {
            if (!painted->data()[i]) continue;
            (range->data()[i] ? inside : outside) += 1;
        }
        EXPECT_GT(inside, 1000u);
        EXPECT_EQ(outside, 0u);
    }
    // The layers add up: the polish is still there under the glitter and the pattern.
    EXPECT_GT(paintedPixels(canvas("zhijiayou_kongbai_lxy.png")), 0u);
}

// Buttons 1, 2 and 3 stand for radius 30, 20 and 10, and a fresh tool starts with button 2. The
// painter takes the radius over when a stroke begins, so a newly chosen size shows up one stroke
// later.
TEST_F(NailToolsTest, TheSizeButtonsSetTheRadiusOfTheNextStroke) {
    struct Case {
        int button;
        int radius;
    };
    openCloseUp(1, MakeZhijia::LIST_POLISH);
    tapItem(0);
    seconds(0.3f);
    EXPECT_EQ(room->getBrushSizeIndex(), 2);
    EXPECT_EQ(room->getBrushRadius(), 20);
    DrawImageManager* painter = DrawImageManager::getInstance();
    // Holds the radius in force before each tap, starting with the 20 of the preselected button 2.
    int before = 20;
    for (const Case& c : {Case{1, 30}, Case{3, 10}, Case{2, 20}}) {
        SCOPED_TRACE(c.button);
        // The tap on the button itself starts a stroke with the size chosen before it.
        finger.down(gametest::centreOf(sizeButton(c.button)));
        EXPECT_TRUE(room->getIsPainting());
        EXPECT_EQ(painter->getRadius(), before);
        finger.up(gametest::centreOf(sizeButton(c.button)));
        ticks(1);
        EXPECT_EQ(room->getBrushSizeIndex(), c.button);
        EXPECT_EQ(room->getBrushRadius(), c.radius);
        // The chosen button is gray and the other two white, so the previous choice must lose its
        // colour as well.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(sizeButton(i)->getColor(), i == c.button ? Color3B::gray() : Color3B::white()) << i;

        // A new stroke is needed before asking the painter, since it still holds the radius from
        // the touch on the button.
        stroke({nailCentre(), nailCentre() + Vec2(0, 40)});
        EXPECT_EQ(painter->getRadius(), c.radius);
        before = c.radius;
    }
}

TEST_F(NailToolsTest, TheBarScalesAStoneBetweenItsLimitsTurnsItAndClosesOnDone) {
    openCloseUp(2, MakeZhijia::LIST_STONE);
    chooseItem(0);
    Sprite* stone = room->getSelectedStone();
    ASSERT_NE(stone, nullptr);
    EXPECT_FLOAT_EQ(room->getStoneBaseScale(), 1);
    seconds(0.5f);
    EXPECT_EQ(room->getStoneBar()->getPosition(), room->getListPanel()->getPosition());

    struct Case {
        int button;
        int presses;
        float scale;
        float rotation;
    };
    const Case cases[] = {
        {1, 7, 1.5f, 0},   // bigger stops at delta 0.5
        {2, 10, 0.8f, 0},  // smaller stops at delta -0.2
        {1, 2, 1.0f, 0},
        {3, 2, 1.0f, -20},
        {4, 5, 1.0f, 30},
    };
    // The rows build on each other and cannot be reordered: the fifth starts at the -20 degrees
    // the fourth left, and five presses of +10 end at 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (int i = 0; i < c.presses; ++i) tapNode(barButton(c.button));
        // Adding 0.1 again and again in floats leaves small rounding errors, hence the tolerance.
        EXPECT_NEAR(stone->getScale(), c.scale, 1e-6);
        // The room keeps the scales in a list beside the stones, and each press must update both.
        EXPECT_FLOAT_EQ(room->getStoneScales().at(0), stone->getScale());
        EXPECT_FLOAT_EQ(stone->getRotation(), c.rotation);
    }

    // Button 6 is done. It drops the selection at once, while the bar takes a moment to slide 100
    // past the right edge and hide.
    tapNode(barButton(6));
    EXPECT_EQ(room->getSelectedStone(), nullptr);
    seconds(0.3f);
    EXPECT_FALSE(room->getStoneBar()->isVisible());
    EXPECT_FLOAT_EQ(room->getStoneBar()->getPositionX(), Director::getInstance()->getWinSize().width + 100);
}

// Selecting a stone must work out the delta anew from that stone's scale. The first stone stands
// at 1.5, so its delta is 0.5 and one more press changes nothing; with the second stone's delta of
// 0 left over, the same press would shrink it to 1.1.
TEST_F(NailToolsTest, APickedStoneTakesItsDeltaFromItsOwnScaleAndKeepsTheLimits) {
    openCloseUp(2, MakeZhijia::LIST_STONE);
    chooseItem(1);
    chooseItem(2);
    Sprite* first = room->getPlacedStones()[0];
    Sprite* second = room->getPlacedStones()[1];
    // The newer stone lies over the older; move it aside first.
    second->setPosition(second->getPosition() + Vec2(0, -70));
    tapNode(barButton(6));
    seconds(0.3f);

    tapNode(first);
    EXPECT_EQ(room->getSelectedStone(), first);
    EXPECT_TRUE(room->getStoneBar()->isVisible());
    // The first child of the done button carries the tag of the selected stone's item plus one:
    // item 1 gives 2, and item 2 gives 3 further down.
    EXPECT_EQ(barButton(6)->getChildren().at(0)->getTag(), 2);
    for (int i = 0; i < 7; ++i) tapNode(barButton(1));
    EXPECT_NEAR(first->getScale(), 1.5f, 1e-6);
    tapNode(second);
    EXPECT_EQ(room->getSelectedStone(), second);
    EXPECT_EQ(barButton(6)->getChildren().at(0)->getTag(), 3);
    tapNode(first);
    EXPECT_FLOAT_EQ(room->getStoneScaleDelta(), 0.5f);
    tapNode(barButton(1));
    EXPECT_NEAR(first->getScale(), 1.5f, 1e-6);
    // Nine presses down from 1.5 would reach 0.6; the lower limit holds the stone at 0.8.
    for (int i = 0; i < 9; ++i) tapNode(barButton(2));
    EXPECT_NEAR(first->getScale(), 0.8f, 1e-6);
    EXPECT_FLOAT_EQ(room->getStoneScales()[0], first->getScale());
    // The second stone was selected in between but never scaled, so its entry must still be 1: the
    // list follows the order of placing, not of selecting.
    EXPECT_FLOAT_EQ(room->getStoneScales()[1], 1.0f);
}

// During a drag the stone itself is hidden and a copy follows the finger. On release the copy
// goes, and the stone reappears in its place, with no check that it still lies on the nail.
TEST_F(NailToolsTest, ADraggedStoneLandsWhereItsFloatingCopyWasEvenOffTheNail) {
    openCloseUp(2, MakeZhijia::LIST_STONE);
    chooseItem(0);
    Sprite* stone = room->getSelectedStone();
    tapNode(barButton(4));  // turned, so the copy must show the turn
    // Grabbing the stone at its centre leaves no offset between finger and stone, so the landing
    // place can be compared with the finger's own position.
    const Vec2 from = gametest::centreOf(stone);
    const Vec2 to(150, 700);  // beside the finger
    finger.down(from);
    ticks(1);
    // The copy is looked for after a first short move, before the long one to the target.
    finger.move(from + Vec2(0, 20));
    ticks(1);
    ASSERT_NE(room->getDropIcon(), nullptr);
    EXPECT_FALSE(stone->isVisible());
    EXPECT_FLOAT_EQ(room->getDropIcon()->getRotation(), 10);
    finger.move(to);
    ticks(1);
    finger.up(to);
    ticks(1);
    EXPECT_EQ(room->getDropIcon(), nullptr);
    EXPECT_TRUE(stone->isVisible());
    // The stone's position is in its parent's space and the finger's in world space, so one must
    // be converted before they can be compared.
    const Vec2 landed = stone->getParent()->convertToWorldSpace(stone->getPosition());
    EXPECT_NEAR(landed.x, to.x, 0.01);
    EXPECT_NEAR(landed.y, to.y, 0.01);
    // Both targets must be empty after the release, or the next touch would begin with a stone
    // from the finished drag.
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
    EXPECT_EQ(room->getDropTargetNode(), nullptr);
}

TEST_F(NailToolsTest, SavingCapturesTheNailOntoTheHandAndReturnsToTheHandView) {
    drawForReal();
    openCloseUp(3, MakeZhijia::LIST_POLISH);
    tapItem(4);
    paintNail();
    audio->clearCalls();
    tapNode(danzhi()->getChildByName("duihao_lxy"));
    // The panels close: a category tapped now opens nothing that would outlive them.
    tapNode(category(MakeZhijia::LIST_POLISH));
    seconds(0.6f);
    EXPECT_EQ(audioCount("playEffect", "tiedongxi.mp3"), 1u);
    EXPECT_EQ(audioCount("playEffect", "jump.mp3"), 0u);
    EXPECT_EQ(DropMediator::_curListType, MakeZhijia::LIST_NONE);

    GameData* data = GameData::getInstance();
    RenderTarget* nail = data->leftZhijiaRenderVector[3];
    ASSERT_NE(nail, nullptr);
    EXPECT_EQ(nail->getName(), "render");
    EXPECT_EQ(nail->getPixelsWide(), 768);
    EXPECT_EQ(nail->getPixelsHigh(), 1024);
    EXPECT_EQ(data->getLeftZhijia(), -1);
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(data->leftZhijiaRenderVector[i], nullptr);

    // The capture holds the painted nail where the close-up shows it.
    RefPtr<Image> picture = nail->newImage();
    const Vec2 centre = onNail("_zhijia_1_danzhi_kongbai")->getPosition();
    const size_t at = (static_cast<size_t>(1024 - centre.y) * 768 + static_cast<size_t>(centre.x)) * 4;
    EXPECT_EQ(picture->data()[at + 3], 255);
    // Only the nail's own box of the window is stored, and it outlives a lost GPU context.
    const Rect stored = nail->getStoredRect();
    EXPECT_LT(stored.size.width * stored.size.height, 768 * 1024 / 8) << stored.size.width << " x " << stored.size.height;
    loseContext();
    RefPtr<Image> again = nail->newImage();
    EXPECT_TRUE(std::equal(picture->data(), picture->data() + picture->dataLength(), again->data()));

    // On the hand: slot 4 holds it, centred on its nail; the bare nail 4 hides.
    auto* slot = dynamic_cast<Sprite*>(handSlot(4));
    ASSERT_EQ(slot->getChildrenCount(), 1u);
    EXPECT_EQ(slot->getChildren()[0].get(), nail);
    EXPECT_TRUE(showsFile(slot, "touming.png"));
    const Size s = slot->getContentSize();
    const Vec2 reference = room->getCloseUpNail()->getChildren()[0]->getPosition();
    EXPECT_EQ(nail->getPosition(), Vec2(s.width / 2 + 384 - reference.x, s.height / 2 + 512 - reference.y));
    EXPECT_FALSE(handSlot(9)->isVisible());
    EXPECT_TRUE(handSlot(8)->isVisible());

    // The hand view again.
    for (Node* panel : {danzhi(), room->getListPanel(), room->getCategoryPanel()}) EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(layers()->danzhiNode->getChildByName("heidi_lxy")->isVisible());
    EXPECT_TRUE(bottom("changehand")->isVisible());
    EXPECT_TRUE(MenuLayer::backMenuSprite->isVisible());
    EXPECT_FLOAT_EQ(room->getSizeBar()->getPositionX(), MakeZhijia::kSizeBarParkedX);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(category(i)->getColor(), Color3B::white());

    // A touch on the nail paints nothing now.
    Touch t{0, nailCentre(), {}, {}};
    room->onTouchBegan(&t);
    EXPECT_FALSE(room->getIsPainting());
}

// The check mark tapped the moment the finger lifts: the nail saved holds the whole stroke, its
// last stretch too, though no frame came after it.
TEST_F(NailToolsTest, AStrokeTheCheckMarkFollowsAtOnceIsAllOnTheSavedNail) {
    openCloseUp(2, MakeZhijia::LIST_POLISH);
    tapItem(4);
    seconds(0.3f);
    const Vec2 c = nailCentre();
    const Vec2 last = c + Vec2(0, 80);
    finger.down(c + Vec2(0, -80));
    ticks(1);
    finger.move(c);
    ticks(1);
    finger.move(last);
    finger.up(last);
    save();

    openFinger(2);
    Sprite* surface = onNail("cunailpolishoil_kongbai");
    const Image* polish = canvas("zhijiayou_kongbai_lxy.png");
    for (const Vec2& p : {c + Vec2(0, -60), last - Vec2(0, 5)}) {
        const Vec2 at = surface->convertToNodeSpace(p);
        const size_t off =
            (static_cast<size_t>(polish->height() - static_cast<int>(at.y)) * polish->width() + static_cast<size_t>(at.x)) * 4;
        EXPECT_NE(polish->data()[off + 3], 0) << p.x << "," << p.y;
    }
}

// The check mark tapped while a second stone still flies (the first one's landing lets touches in
// again): the nail saved holds both stones, and the stone bar does not stay open over the hand.
TEST_F(NailToolsTest, AStoneStillFlyingWhenTheCheckMarkIsTappedIsOnTheSavedNail) {
    openCloseUp(1, MakeZhijia::LIST_STONE);
    tapItem(0);
    ticks(18);
    tapItem(1);
    ticks(14);
    ASSERT_EQ(room->getPlacedStones().size(), 1u);
    ASSERT_TRUE(room->isTouchEnabled());
    save();
    seconds(1.0f);
    EXPECT_FALSE(room->getStoneBar()->isVisible());
    openFinger(1);
    ASSERT_EQ(room->getPlacedStones().size(), 2u);
    EXPECT_EQ(room->getPlacedStones()[0]->getTag(), 1);
    EXPECT_EQ(room->getPlacedStones()[1]->getTag(), 2);
}

TEST_F(NailToolsTest, SavingAFingerAgainReplacesAndReleasesItsFirstCapture) {
    drawForReal();
    open();
    openFinger(1);
    save();
    GameData* data = GameData::getInstance();
    // This reference keeps the first capture alive after the game state and the hand drop it, so
    // its count and parent can still be read.
    RefPtr<RenderTarget> first(data->leftZhijiaRenderVector[1]);
    ASSERT_TRUE(first);
    const int held = first->referenceCount();

    // The close-up starts bare again: shape 1, no paint, no stones.
    openFinger(1);
    EXPECT_TRUE(showsFile(onNail("_zhijia_1_danzhi_kongbai"), "_zhijia1_1_danzhi.png"));
    EXPECT_TRUE(showsFile(onNail("cunailpolishoil_kongbai"), "zhijiayou_kongbai_lxy.png"));
    save();
    // As the first capture is still held, its address cannot be used again, and a different
    // pointer does mean a new capture.
    EXPECT_NE(data->leftZhijiaRenderVector[1], first.get());
    EXPECT_EQ(first->referenceCount(), held - 2) << "the game state and the hand let go of it";
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(handSlot(2)->getChildren().at(0).get(), data->leftZhijiaRenderVector[1]);
}

TEST_F(NailToolsTest, ADeletedStoneIsLeftOutOfTheCaptureAndAShownOneIsNot) {
    drawForReal();
    // Each nail from bare, as after entering from the room selection.
    const auto capture = [this](bool deleteStone) {
        // A saved nail opens with its saved design, so without this reset the second round would
        // start with the first round's stone.
        GameData::getInstance()->initZhijiaData();
        open();
        openFinger(0);
        openList(MakeZhijia::LIST_STONE);
        chooseItem(0);
        if (deleteStone) tapNode(barButton(5));
        seconds(0.3f);
        save();
        // The picture is taken out here because the next round resets the game state that holds
        // the render target.
        return GameData::getInstance()->leftZhijiaRenderVector[0]->newImage();
    };
    const auto same = [](const RefPtr<Image>& a, const RefPtr<Image>& b) { return samePicture(*a, *b); };
    RefPtr<Image> withStone = capture(false);
    RefPtr<Image> deleted = capture(true);
    GameData::getInstance()->initZhijiaData();
    open();
    openFinger(0);
    save();
    RefPtr<Image> bare = GameData::getInstance()->leftZhijiaRenderVector[0]->newImage();
    EXPECT_GT(paintedPixels(bare), 1000u) << "a bare nail is captured too";
    EXPECT_TRUE(same(deleted, bare));
    // This guards the check before it: captures that left out every stone would also make the
    // deleted one equal the bare one.
    EXPECT_FALSE(same(withStone, bare));
}

// A look at a finished nail keeps it: the close-up opens on the saved nail (shape, paint, stones),
// closing it without a change stores the same picture, and new work adds to what is there.
TEST_F(NailToolsTest, AReopenedNailOpensOnItsSavedDesignAndNewWorkAddsToIt) {
    drawForReal();
    GameData* data = GameData::getInstance();
    const std::string polish = "zhijiayou_kongbai_lxy.png", pattern = "zhijia_huawen_kongbai_lxy.png";
    open();
    openFinger(3);
    openList(MakeZhijia::LIST_SHAPE);
    chooseItem(2);
    openList(MakeZhijia::LIST_POLISH);
    tapItem(1);
    seconds(0.3f);
    paintNail();
    openList(MakeZhijia::LIST_STONE);
    chooseItem(0);
    tapNode(barButton(4));
    tapNode(barButton(1));
    tapNode(barButton(6));
    seconds(0.3f);
    const Vec2 stoneAt = room->getPlacedStones().at(0)->getPosition();
    save();
    RefPtr<Image> first = data->leftZhijiaRenderVector[3]->newImage();
    // The canvas is cloned since the room goes on using it; opening another finger makes it blank
    // again.
    RefPtr<Image> polished = canvas(polish)->clone();
    ASSERT_GT(paintedPixels(polished.get()), 1000u);

    // Used after every return to the finger. It looks at the close-up's nodes and the room's
    // lists, not at the capture, because the nail must come back as parts that can still be
    // edited.
    const auto expectSavedNail = [&] {
        EXPECT_EQ(room->getSelectedShape(), 2);
        EXPECT_TRUE(showsFile(onNail("_zhijia_1_danzhi_kongbai"), "_zhijia3_1_danzhi.png"));
        EXPECT_TRUE(showsFile(onNail("_zhijia_2_danzhi_kongbai"), "_zhijia3_2_danzhi.png"));
        EXPECT_TRUE(samePicture(*canvas(polish), *polished));
        EXPECT_FALSE(showsFile(onNail("cunailpolishoil_kongbai"), polish)) << "the surface shows the paint";
        ASSERT_EQ(room->getPlacedStones().size(), 1u);
        Sprite* stone = room->getPlacedStones()[0];
        EXPECT_EQ(stone->getParent(), room->getCloseUpNail());
        EXPECT_EQ(stone->getTag(), 1);
        EXPECT_EQ(stone->getPosition(), stoneAt);
        EXPECT_FLOAT_EQ(stone->getRotation(), 10);
        EXPECT_FLOAT_EQ(stone->getScale(), 1.1f);
        // The list of scales must be rebuilt with the stones, one entry each; a leftover entry
        // would pair the next stone with the wrong scale.
        EXPECT_EQ(room->getStoneScales(), std::vector<float>{stone->getScale()});
    };
    openFinger(3);
    expectSavedNail();
    save();
    EXPECT_TRUE(samePicture(*first, *data->leftZhijiaRenderVector[3]->newImage())) << "a look changes nothing";

    // A pattern over the polish: both are on the nail.
    openFinger(3);
    openList(MakeZhijia::LIST_PATTERN);
    tapItem(0);
    seconds(0.3f);
    paintNail();
    // Polish and pattern have separate canvases, so painting the pattern must leave the polish
    // canvas exactly as it was.
    EXPECT_TRUE(samePicture(*canvas(polish), *polished));
    RefPtr<Image> patterned = canvas(pattern)->clone();
    EXPECT_GT(paintedPixels(patterned.get()), 1000u);
    save();
    EXPECT_FALSE(samePicture(*first, *data->leftZhijiaRenderVector[3]->newImage()));
    openFinger(3);
    expectSavedNail();
    EXPECT_TRUE(samePicture(*canvas(pattern), *patterned));
    save();

    // Other fingers, and the same finger of the other hand, open bare; switching back finds it again.
    const auto expectBare = [&] {
        EXPECT_EQ(room->getSelectedShape(), 0);
        EXPECT_TRUE(showsFile(onNail("_zhijia_1_danzhi_kongbai"), "_zhijia1_1_danzhi.png"));
        EXPECT_TRUE(showsFile(onNail("cunailpolishoil_kongbai"), polish));
        EXPECT_EQ(paintedPixels(canvas(polish)), paintedPixels(DrawImageManager::getInstance()->getInitImageIcon(
                                                     "zhijiayou_kongbai_lxy.png")));
        EXPECT_TRUE(room->getPlacedStones().empty());
    };
    openFinger(0);
    expectBare();
    save();
    // Hands are switched on the hand view, which is why the close-up is saved first. Finger 3 of
    // the other hand is a separate nail and must not open with this design.
    switchHands();
    openFinger(3);
    expectBare();
    save();
    switchHands();
    openFinger(3);
    expectSavedNail();
}

// The right hand is the left one mirrored. Paint laid on the left half of the nail in the close-up
// shows on the left half of the nail on either hand.
TEST_F(NailToolsTest, ASavedNailShowsItsDesignAsPaintedOnEitherHand) {
    drawForReal();
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right hand" : "left hand");
        GameData::getInstance()->initZhijiaData();
        open();
        if (right) switchHands();
        ASSERT_EQ(GameData::getInstance()->getIsLeftRoot(), !right);
        openFinger(2);
        // The bare nail is saved before the first picture, so both pictures show a capture on the
        // hand and differ by the paint alone.
        save();
        RefPtr<Image> bare = gametest::screenPicture();

        openFinger(2);
        openList(MakeZhijia::LIST_POLISH);
        tapItem(0);
        seconds(0.3f);
        const Vec2 c = nailCentre();
        // The stroke stays 30 to the left of the centre, so a mirrored capture would put it on the
        // other side of the middle.
        stroke({c + Vec2(-30, -60), c + Vec2(-30, 0), c + Vec2(-30, 60)});
        save();
        RefPtr<Image> painted = gametest::screenPicture();

        // Where the two frames differ, over the finger's bare nail (the slot itself is a dot at its middle).
        const Rect nail = handSlot(8)->getWorldBoundingBox();
        const float middle = handSlot(3)->getWorldBoundingBox().midX();
        double sumX = 0;
        size_t changed = 0;
        for (int y = static_cast<int>(nail.minY()); y < static_cast<int>(nail.maxY()); ++y) {
            for (int x = static_cast<int>(nail.minX()); x < static_cast<int>(nail.maxX()); ++x) {
                // The lowest scene row, y = 0, is the last of 1024 picture rows, hence 1023 - y;
                // point (0, 0) is found at byte 1023 * 768 * 4 = 3142656. Only the three colour
                // bytes are compared, not the alpha.
                const size_t at = (static_cast<size_t>(1023 - y) * 768 + static_cast<size_t>(x)) * 4;
                if (!std::equal(bare->data() + at, bare->data() + at + 3, painted->data() + at)) {
                    sumX += x;
                    ++changed;
                }
            }
        }
        // The minimum also keeps the division below away from zero.
        ASSERT_GT(changed, 50u);
        // The mean x of the changed pixels must lie at least 5 left of the middle, so a few stray
        // pixels cannot decide the result.
        EXPECT_LT(sumX / static_cast<double>(changed), middle - 5) << "the paint lies left of the nail's middle";
    }
}

}  // namespace
