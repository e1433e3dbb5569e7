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

// Window point (x, y up) of a capture, as RGBA.
std::vector<uint8_t> at(RenderTarget* target, int x, int y) {
    RefPtr<Image> image = target->newImage();
    const size_t off = (static_cast<size_t>(image->height() - 1 - y) * image->width() + x) * 4;
    return {image->data()[off], image->data()[off + 1], image->data()[off + 2], image->data()[off + 3]};
}

TEST_F(EggSaveTest, CaptureHoldsThePaintedDecoratedEggWithoutItsShadow) {
    drawForReal();
    ASSERT_NE(open(), nullptr);
    openList(1);
    tapCell(3);
    stroke({{300, 512}, {384, 512}, {470, 512}});
    openList(4);
    tapCell(1);
    seconds(0.7f);

    // Where the shadow lies below the egg's tip, as the screen shows it.
    const Vec2 besideTip(300, 312);
    RefPtr<RenderTarget> control = RenderTarget::create(768, 1024);
    control->visitNode(egg());
    ASSERT_GT(at(control, besideTip.x, besideTip.y)[3], 0) << "the shadow shows there on screen";

    room->decodeSave();
    ASSERT_EQ(GameScene::eggVector.size(), 1u);
    RenderTarget* captured = GameScene::eggVector[0];
    EXPECT_EQ(captured->getPixelsWide(), 768);
    EXPECT_EQ(captured->getPixelsHigh(), 1024);
    // Held by the list alone, off stage.
    EXPECT_EQ(captured->referenceCount(), 1);
    EXPECT_EQ(captured->getParent(), nullptr);
    EXPECT_EQ(at(captured, besideTip.x, besideTip.y)[3], 0);
    EXPECT_EQ(at(captured, 20, 20)[3], 0);
    // The egg is where it stands in the room, painted: the middle is the fourth colour.
    const std::vector<uint8_t> middle = at(captured, 384, 512);
    EXPECT_EQ(middle[3], 255);
    EXPECT_EQ(middle, at(control, 384, 512));
    EXPECT_NE(middle, std::vector<uint8_t>({255, 255, 255, 255}));
    // The crown of the second decoration sits on top of the egg.
    EXPECT_EQ(at(captured, 384, 700), at(control, 384, 700));
    EXPECT_TRUE(onEgg("touying_caidan")->isVisible());

    // Each capture is one more egg; the first is kept.
    room->decodeSave();
    ASSERT_EQ(GameScene::eggVector.size(), 2u);
    EXPECT_EQ(GameScene::eggVector[0], captured);
    EXPECT_NE(GameScene::eggVector[1], captured);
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

    // Back to the room: the egg already kept stays kept, and leaving again keeps one more.
    tapNode(album()->backButton);
    seconds(1.0f);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(MakeEgg::makeeggInstance, room);
    EXPECT_TRUE(MenuLayer::backMenuSprite->isVisible());
    EXPECT_EQ(GameScene::eggVector.size(), 2u);
    back();
    seconds(0.5f);
    EXPECT_EQ(GameScene::eggVector.size(), 3u);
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

}  // namespace
