// Leaving the egg room: the menu's back button captures the egg (without its shadow) into the
// room host's egg list, then goes on through the album or back to the dress-up room.
#include "engine/scene/RenderTarget.h"
#include "game/scenes/MenuLayer.h"
#include "game/show/PrintScreenAlbum.h"
#include "tests/game/rooms/craft/EggRoomTest.h"

using namespace engine;
using eggtest::EggRoomTest;

namespace {

class EggSaveTest : public EggRoomTest {
protected:
    void TearDown() override {
        MenuLayer::registerDressUpFlags(nullptr, nullptr);
        EggRoomTest::TearDown();
    }
    void back() {
        ASSERT_NE(MenuLayer::backMenuSprite, nullptr);
        tapNode(MenuLayer::backMenuSprite);
    }
    PrintScreenAlbum* album() const {
        Node* parent = GameScene::gameScene ? GameScene::gameScene->getParent() : nullptr;
        return parent ? parent->getChildByTag<PrintScreenAlbum>(GameScene::kTagAlbum) : nullptr;
    }
    // The room's picture kinds in the album, newest first.
    static std::vector<int> kinds() { return GameData::getInstance()->printScreenTypeVector; }
};

// The layout drawn now, as the window shows it.
RefPtr<Image> layoutNow(Node* layout, int w, int h) {
    RefPtr<RenderTarget> target = RenderTarget::create(w, h);
    target->visitNode(layout);
    return target->newImage();
}

// Window point (x, y up) of a capture, as RGBA.
std::vector<uint8_t> at(RenderTarget* target, float fx, float fy) {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    RefPtr<Image> image = target->newImage();
    const size_t off = (static_cast<size_t>(image->height() - 1 - y) * image->width() + x) * 4;
    return {image->data()[off], image->data()[off + 1], image->data()[off + 2], image->data()[off + 3]};
}

struct WindowCase {
    float width, height;
};

class EggCaptureTest : public EggSaveTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EggCaptureTest, CaptureIsTheEggAsTheWindowShowsItWithoutItsShadow) {
    const WindowCase w = GetParam();
    setWindow(w.width, w.height);
    drawForReal();
    ASSERT_NE(open(), nullptr);
    openList(1);
    tapCell(3);
    // Across the egg's middle, in the egg's own points.
    std::vector<Vec2> across;
    for (float x = 60; x <= 260; x += 40) across.push_back(egg()->convertToWorldSpace({x, 210}));
    stroke(across);
    openList(4);
    tapCell(1);
    seconds(0.7f);

    // The screen's view of the egg: its layout drawn as it stands in the window.
    Node* layout = egg()->getParent();
    Node* shadow = onEgg("touying_caidan");
    const int W = static_cast<int>(w.width), H = static_cast<int>(w.height);
    RefPtr<RenderTarget> withShadow = RenderTarget::create(W, H);
    withShadow->visitNode(layout);
    shadow->setVisible(false);
    RefPtr<RenderTarget> withoutShadow = RenderTarget::create(W, H);
    withoutShadow->visitNode(layout);
    shadow->setVisible(true);
    const Vec2 belowTip = egg()->convertToWorldSpace({80, 10});
    ASSERT_GT(at(withShadow, belowTip.x, belowTip.y)[3], 0) << "the shadow shows there on screen";

    room->decodeSave();
    ASSERT_EQ(GameScene::eggVector.size(), 1u);
    RenderTarget* captured = GameScene::eggVector[0];
    EXPECT_EQ(captured->getPixelsWide(), W);
    EXPECT_EQ(captured->getPixelsHigh(), H);
    // Held by the list, and by the room while it lasts (to know its painting's egg), off stage.
    EXPECT_EQ(captured->referenceCount(), 2);
    EXPECT_EQ(captured->getParent(), nullptr);
    EXPECT_TRUE(samePixels(captured->newImage().get(), withoutShadow->newImage().get()));
    EXPECT_EQ(at(captured, belowTip.x, belowTip.y)[3], 0);
    // Painted in the middle, the egg back where it stands, its shadow shown again.
    const Vec2 middle = egg()->convertToWorldSpace({160, 210});
    EXPECT_EQ(at(captured, middle.x, middle.y)[3], 255);
    EXPECT_NE(at(captured, middle.x, middle.y),
              at(captured, middle.x, middle.y + 150 * GameOther::getWindowSmallScale()));
    EXPECT_TRUE(samePixels(layoutNow(layout, W, H).get(), withShadow->newImage().get()));
    EXPECT_TRUE(shadow->isVisible());

    // The same painting captured again replaces its egg: one egg per painting.
    RefPtr<RenderTarget> first(captured);
    room->decodeSave();
    ASSERT_EQ(GameScene::eggVector.size(), 1u);
    EXPECT_NE(GameScene::eggVector[0], first.get());
    EXPECT_EQ(first->referenceCount(), 1) << "let go by the list";
    EXPECT_TRUE(samePixels(GameScene::eggVector[0]->newImage().get(), first->newImage().get()));
}

INSTANTIATE_TEST_SUITE_P(Windows, EggCaptureTest,
                         ::testing::Values(WindowCase{768, 1024}, WindowCase{1536, 2048},
                                           WindowCase{1024, 1024}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// A child scribbles as fast as a finger goes and taps back at once: the egg kept holds every
// stroke, the last one too, though it came after the last frame.
TEST_F(EggSaveTest, AFastScribbleRightBeforeBackIsAllOnTheKeptEgg) {
    drawForReal();
    ASSERT_NE(open(), nullptr);
    openList(1);
    tapCell(3);
    Sprite* surface = onEgg("caidantouming");
    const Size size = surface->getContentSize();
    Node* layout = egg()->getParent();
    Node* shadow = onEgg("touying_caidan");
    shadow->setVisible(false);
    RefPtr<Image> bare = layoutNow(layout, 768, 1024);
    shadow->setVisible(true);

    // Back and forth across the egg from its foot up, a row a frame: about 10,000 points a second.
    const auto onSurface = [&](float u, float v) { return surface->convertToWorldSpace({u * size.width, v * size.height}); };
    finger.down(onSurface(0.25f, 0.15f));
    ticks(1);
    for (int frame = 0; frame < 40; ++frame) {
        finger.move(onSurface(frame % 2 ? 0.25f : 0.75f, 0.15f + 0.015f * static_cast<float>(frame)));
        ticks(1);
    }
    const Vec2 last = onSurface(0.75f, 0.8f);
    finger.move(onSurface(0.25f, 0.8f));
    finger.move(last);
    finger.up(last);
    back();
    ASSERT_EQ(GameScene::eggVector.size(), 1u);
    RenderTarget* kept = GameScene::eggVector[0];

    // The egg as it ends once everything is painted.
    DrawImageManager::getInstance()->flush();
    shadow->setVisible(false);
    RefPtr<Image> painted = layoutNow(layout, 768, 1024);
    shadow->setVisible(true);
    const auto windowPixel = [](const Image* image, const Vec2& p) {
        return pixel(image, static_cast<int>(p.x), image->height() - 1 - static_cast<int>(p.y));
    };
    RefPtr<Image> keptImage = kept->newImage();
    for (const Vec2& p : {onSurface(0.5f, 0.2f), onSurface(0.5f, 0.6f), onSurface(0.5f, 0.8f)}) {
        ASSERT_NE(windowPixel(painted.get(), p), windowPixel(bare.get(), p)) << p.x << "," << p.y;
        EXPECT_EQ(windowPixel(keptImage.get(), p), windowPixel(painted.get(), p)) << p.x << "," << p.y;
    }
}

// A pattern picked, then back before it has landed: the egg kept wears the pattern.
TEST_F(EggSaveTest, APatternPickedJustBeforeBackIsOnTheKeptEgg) {
    drawForReal();
    ASSERT_NE(open(), nullptr);
    Node* layout = egg()->getParent();
    Node* shadow = onEgg("touying_caidan");
    shadow->setVisible(false);
    RefPtr<Image> plain = layoutNow(layout, 768, 1024);
    shadow->setVisible(true);
    openList(2);
    tapCell(3);
    seconds(0.2f);
    back();
    ASSERT_EQ(GameScene::eggVector.size(), 1u);
    EXPECT_EQ(onEgg("huawen_caidan")->getFileName(), "huawen4_caidan.png");
    shadow->setVisible(false);
    RefPtr<Image> patterned = layoutNow(layout, 768, 1024);
    ASSERT_FALSE(samePixels(patterned.get(), plain.get()));
    EXPECT_TRUE(samePixels(GameScene::eggVector[0]->newImage().get(), patterned.get()));
}

TEST_F(EggSaveTest, BackButtonKeepsTheEggAndLeavesThroughTheAlbum) {
    ASSERT_NE(open(), nullptr);
    audio->clearCalls();
    back();
    EXPECT_EQ(GameScene::eggVector.size(), 1u);
    EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), 1u);
    ASSERT_NE(album(), nullptr);
    EXPECT_TRUE(album()->isNewPicture);
    seconds(2.5f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_EQ(kinds(), std::vector<int>{1});
    EXPECT_EQ(album(), nullptr);

    // A second visit finds an egg picture: the album waits for the player.
    GameScene::setLoading(GameScene::gameScene, HOUSE_EGG, 0);
    seconds(1.5f);
    room = MakeEgg::makeeggInstance;
    ASSERT_NE(room, nullptr);
    back();
    seconds(0.5f);
    EXPECT_EQ(GameScene::eggVector.size(), 2u);
    ASSERT_NE(album(), nullptr);
    EXPECT_FALSE(album()->isNewPicture);

    // Back to the room: the egg already kept stays kept, and leaving again keeps the same
    // painting once, as it is now, in the same place.
    RefPtr<RenderTarget> second(GameScene::eggVector[1]);
    tapNode(album()->backButton);
    seconds(1.0f);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(MakeEgg::makeeggInstance, room);
    EXPECT_TRUE(MenuLayer::backMenuSprite->isVisible());
    EXPECT_EQ(GameScene::eggVector.size(), 2u);
    back();
    seconds(0.5f);
    ASSERT_EQ(GameScene::eggVector.size(), 2u);
    EXPECT_NE(GameScene::eggVector[1], second.get());
    // Back to the room and leaving once more: still one egg of this painting.
    tapNode(album()->backButton);
    seconds(1.0f);
    back();
    seconds(0.5f);
    EXPECT_EQ(GameScene::eggVector.size(), 2u);
    ASSERT_NE(album(), nullptr);
    tapNode(album()->photosButton);
    seconds(2.0f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_EQ(kinds(), std::vector<int>{1});
    EXPECT_EQ(GameData::getInstance()->printScreenVector.size(), 1u);
}

TEST_F(EggSaveTest, BackButtonAfterTheDressUpRoomKeepsTheEggAndReturnsThereWithoutTheAlbum) {
    bool fromDressUp = true, fromEgg = false;
    MenuLayer::registerDressUpFlags(&fromDressUp, &fromEgg);
    ASSERT_NE(open(), nullptr);
    back();
    EXPECT_EQ(GameScene::eggVector.size(), 1u);
    EXPECT_FALSE(fromDressUp);
    EXPECT_TRUE(fromEgg);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_DRESSUP);
    EXPECT_TRUE(kinds().empty());
}

// Each kept egg is a window-sized picture: past what the dress-up room's egg list shows at once,
// a new egg lets the oldest go (released), except the one she holds, whose index follows it.
TEST_F(EggSaveTest, KeptEggsStopAtWhatTheDressUpListShows) {
    ASSERT_NE(open(), nullptr);
    std::vector<RefPtr<RenderTarget>> made;
    // Each egg a painting of its own: the room is entered anew for each.
    auto save = [&] {
        reopen();
        room->decodeSave();
        made.push_back(GameScene::eggVector.back());
    };
    auto kept = [] { return std::vector<RenderTarget*>(GameScene::eggVector.begin(), GameScene::eggVector.end()); };
    for (size_t i = 0; i < GameScene::kEggsKept + 2; ++i) save();
    EXPECT_EQ(kept(), (std::vector<RenderTarget*>{made[2].get(), made[3].get(), made[4].get()}));
    EXPECT_EQ(made[0]->referenceCount(), 1);  // only this test holds the first two now
    EXPECT_EQ(made[1]->referenceCount(), 1);

    // She holds the oldest: it stays, the next one goes.
    GameData::getInstance()->setCaidanIndex(0);
    save();
    EXPECT_EQ(kept(), (std::vector<RenderTarget*>{made[2].get(), made[4].get(), made[5].get()}));
    EXPECT_EQ(GameData::getInstance()->getCaidanIndex(), 0);
    // She holds a newer one: the oldest goes and her index moves with her egg.
    GameData::getInstance()->setCaidanIndex(2);
    save();
    EXPECT_EQ(kept(), (std::vector<RenderTarget*>{made[4].get(), made[5].get(), made[6].get()}));
    EXPECT_EQ(GameScene::eggVector[GameData::getInstance()->getCaidanIndex()], made[5].get());
}

}  // namespace
