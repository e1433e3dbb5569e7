// Finishing the card: the check mark (the menu's back button in this room) takes the card's picture
// into the album, the first time straight on to the room selection, later with the album's choice.
#include "game/app/PrintScreenManager.h"
#include "game/framework/GameOther.h"
#include "game/rooms/craft/CraftListItem.h"
#include "game/rooms/craft/MakeCardTest.h"

namespace cardtest {
namespace {

class MakeCardAlbumTest : public MakeCardTest {
protected:
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    engine::Node* album() const { return running()->getChildByTag(GameScene::kTagAlbum); }
    engine::Node* albumButton(const std::string& name) const {
        return GameOther::seekNodeByName(album(), name);
    }
    // Decorates the card a little and taps the check mark.
    void finish() {
        openCategory(0);
        click(4);
        tapNode(MenuLayer::backMenuSprite);
    }
    // A room change into the card room, as the room selection makes it.
    void reopen() {
        GameScene::setLoading(GameScene::gameScene, HOUSE_CARD, 0);
        seconds(0.5f);
        room = MakeCard::makecardInstance;
        seconds(1.1f);
    }
};

TEST_F(MakeCardAlbumTest, TheFirstCardIsKeptAtOnceAndTheRoomSelectionFollows) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(showsFile(MenuLayer::backMenuSprite, "duihao_card.png"));
    finish();
    EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), 1u);
    ASSERT_NE(album(), nullptr);
    EXPECT_FALSE(MenuLayer::backMenuSprite->isVisible());
    seconds(2.4f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_EQ(MakeCard::makecardInstance, nullptr);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(GameData::getInstance()->printScreenTypeVector, std::vector<int>{0});
    EXPECT_EQ(GameData::getInstance()->printScreenVector.size(), 1u);
    EXPECT_TRUE(GameScene::isNewPic);
}

// A colour picked, then the check mark before its tile has landed: the album's picture shows the
// card in the new colour, with no tile caught in mid-flight.
TEST_F(MakeCardAlbumTest, AnItemPickedJustBeforeTheCheckMarkIsOnTheCardsPicture) {
    ASSERT_NE(open(), nullptr);
    openCategory(0);
    room->onListClick(itemPicture(4), 4);
    seconds(0.2f);
    const auto flying = [this] {
        std::vector<engine::Node*> found;
        for (const auto& child : room->getChildren())
            if (child->getActionByTag(CraftListItem::kTagFlight)) found.push_back(child.get());
        return found;
    };
    ASSERT_EQ(flying().size(), 1u);
    const engine::Vec2 tile = gametest::centreOf(flying()[0]);
    tapNode(MenuLayer::backMenuSprite);
    EXPECT_TRUE(showsFile(card("yanse_card"), "yanse5_card.png"));
    EXPECT_TRUE(flying().empty());

    // The picture taken is the room as it stands once the tile has landed.
    engine::RenderTarget* taken = PrintScreenManager::getInstance()->getScreen();
    ASSERT_NE(taken, nullptr);
    engine::RefPtr<engine::Image> picture = taken->newImage();
    album()->setVisible(false);
    engine::RefPtr<engine::Image> now = screen();
    for (const engine::Vec2& p : {gametest::centreOf(card("yanse_card")), tile})
        EXPECT_EQ(at(picture.get(), p), at(now.get(), p)) << p.x << "," << p.y;
}

TEST_F(MakeCardAlbumTest, ASecondCardOffersTheChoiceAndBackReturnsToAWorkingRoom) {
    ASSERT_NE(open(), nullptr);
    finish();
    seconds(2.4f);
    engine::RenderTarget* first = GameData::getInstance()->printScreenVector.at(0);

    reopen();
    ASSERT_NE(room, nullptr);
    finish();
    seconds(0.6f);
    ASSERT_NE(album(), nullptr);
    ASSERT_NE(albumButton("print_back"), nullptr);
    tapNode(albumButton("print_back"));
    seconds(0.6f);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_CARD);
    EXPECT_EQ(MakeCard::makecardInstance, room);
    EXPECT_TRUE(MenuLayer::backMenuSprite->isVisible());
    EXPECT_EQ(GameData::getInstance()->printScreenVector.at(0), first);
    // The room goes on where the player left it.
    EXPECT_TRUE(showsFile(card("yanse_card"), "yanse5_card.png"));
    openCategory(2);
    EXPECT_EQ(DropMediator::_curListType, MakeCard::LIST_TITLE);

    tapNode(MenuLayer::backMenuSprite);
    seconds(0.6f);
    ASSERT_NE(albumButton("print_photos1"), nullptr);
    tapNode(albumButton("print_photos1"));
    seconds(1.8f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_EQ(GameData::getInstance()->printScreenTypeVector, std::vector<int>{0});
    ASSERT_EQ(GameData::getInstance()->printScreenVector.size(), 1u);
    EXPECT_NE(GameData::getInstance()->printScreenVector.at(0), first);
}

}  // namespace
}  // namespace cardtest
