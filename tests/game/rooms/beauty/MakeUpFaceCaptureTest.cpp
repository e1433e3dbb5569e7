// Leaving the makeup room: the face captured into the game state, the album, and the way back.
#include <algorithm>
#include <utility>

#include "engine/scene/RenderTarget.h"
#include "game/app/PrintScreenManager.h"
#include "game/scenes/MenuLayer.h"
#include "game/show/PrintScreenAlbum.h"
#include "tests/game/rooms/beauty/MakeUpRoomTest.h"

using namespace engine;
using makeuptest::MakeUpRoomTest;

namespace {

// Leaves the makeup room by its back button and checks the two pictures, eyes and face, that this
// stores in GameData. The press also swaps the live face for a clone of the same name, stops the
// blinking and opens the album, which goes on to the room selection by itself for a first picture
// and otherwise offers a way back to the face. Real drawing is switched on before the room opens,
// as the tests read pixels back. After a press face() still means the hidden live face, and
// faceClone() finds the copy.
class MakeUpFaceCaptureTest : public MakeUpRoomTest {
protected:
    void SetUp() override {
        MakeUpRoomTest::SetUp();
        drawForReal();
    }
    void pressBack() { tapNode(MenuLayer::backMenuSprite); }
    // Looks the album up by tag each time, so null means that it has closed or was never opened.
    PrintScreenAlbum* album() const {
        return dynamic_cast<PrintScreenAlbum*>(
            Director::getInstance()->getRunningScene()->getChildByTag(GameScene::kTagAlbum));
    }
    static size_t opaquePixels(RenderTarget* target) {
        RefPtr<Image> image = target->newImage();
        return paintedPixels(image);
    }
    // The clone bears the live face's name, so the two are told apart by pointer; null means that
    // no clone is there.
    Node* faceClone() const {
        for (const auto& child : player()->getChildren())
            if (child->getName() == "face_kongbai_makeup" && child.get() != face()) return child;
        return nullptr;
    }
};

TEST_F(MakeUpFaceCaptureTest, TheBackButtonStoresEyesAndFaceAndOpensTheAlbum) {
    open();
    Sprite* eyes = onFace("eye_kongbai");
    const Vec2 facePosition = face()->getPosition();
    const Vec2 eyesPosition = eyes->getPosition();
    audio->clearCalls();
    pressBack();

    GameData* data = GameData::getInstance();
    RenderTarget* eyePicture = data->getEyeRender();
    RenderTarget* facePicture = data->getMakeUpRender();
    ASSERT_TRUE(eyePicture && facePicture);
    EXPECT_EQ(eyePicture->getPixelsWide(), static_cast<int>(eyes->getContentSize().width));
    EXPECT_EQ(eyePicture->getPixelsHigh(), static_cast<int>(eyes->getContentSize().height));
    EXPECT_EQ(facePicture->getPixelsWide(), static_cast<int>(face()->getContentSize().width));
    EXPECT_EQ(facePicture->getPixelsHigh(), static_cast<int>(face()->getContentSize().height));
    EXPECT_GT(opaquePixels(eyePicture), 0u);
    EXPECT_GT(opaquePixels(facePicture), 0u);

    // The clones keep the look while the face and eyes themselves are hidden.
    EXPECT_FALSE(face()->isVisible());
    EXPECT_FALSE(eyes->isVisible());
    Node* clone = faceClone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getPosition(), facePosition);
    Node* eyeClone = clone->getChildren().back();
    EXPECT_EQ(eyeClone->getName(), "eye_kongbai");
    EXPECT_TRUE(eyeClone->isVisible());
    EXPECT_EQ(eyeClone->getPosition(), eyesPosition);
    EXPECT_EQ(eyeClone->getChildrenCount(), 3u);  // eye colour, eyeliner and lashes
    // Hair and earrings get rising orders, so the first hair lies under the chosen one and the
    // earrings on top of both.
    EXPECT_EQ(player()->getChildByName("chushihair_makeup")->getLocalZOrder(), 1);
    EXPECT_EQ(player()->getChildByName("hair1_makeup")->getLocalZOrder(), 2);
    EXPECT_EQ(player()->getChildByName("earring")->getLocalZOrder(), 3);

    EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), 1u);
    ASSERT_NE(album(), nullptr);
    // New because no makeup picture was stored before; a new one leads on to the room selection
    // without a tap.
    EXPECT_TRUE(album()->isNewPicture);
    EXPECT_EQ(data->printScreenTypeVector, (std::vector<int>{PIC_MAKEUP}));
    seconds(2.3f);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    // The pictures outlive the room for the dress-up and show rooms.
    EXPECT_EQ(data->getEyeRender(), eyePicture);
    EXPECT_EQ(data->getMakeUpRender(), facePicture);
}

// On a taller, denser window the pictures are taken at the density the face is shown at, so they
// stay sharp, and they outlive a lost GPU context.
TEST_F(MakeUpFaceCaptureTest, OnADenserWindowThePicturesKeepItsDensityAndOutliveALostContext) {
    // Must come before open(), because the scales measured below are those of a room laid out for
    // this window.
    setWindow(1080, 1920);
    open();
    Sprite* eyes = onFace("eye_kongbai");
    const Vec2 density = GameOther::getNodeToParentScale(face()->getParent());
    // Guards the test itself: at a density of 1 the size checks below would pass without any
    // scaling.
    ASSERT_GT(density.x, 1.3f);
    pressBack();
    GameData* data = GameData::getInstance();
    RenderTarget* eyePicture = data->getEyeRender();
    RenderTarget* facePicture = data->getMakeUpRender();
    ASSERT_TRUE(eyePicture && facePicture);
    const Vec2 eyeDensity = GameOther::getNodeToParentScale(eyes->getParent());
    // The product is cut to whole pixels: a face 301 wide at density 1.5 would give 451.
    EXPECT_EQ(facePicture->getPixelsWide(), static_cast<int>(face()->getContentSize().width * density.x));
    EXPECT_EQ(facePicture->getPixelsHigh(), static_cast<int>(face()->getContentSize().height * density.y));
    EXPECT_EQ(eyePicture->getPixelsWide(), static_cast<int>(eyes->getContentSize().width * eyeDensity.x));
    EXPECT_EQ(eyePicture->getPixelsHigh(), static_cast<int>(eyes->getContentSize().height * eyeDensity.y));
    EXPECT_FLOAT_EQ(face()->getScaleX(), 1.0f) << "the face's own scale is given back";

    const RefPtr<Image> faceBefore = facePicture->newImage(), eyesBefore = eyePicture->newImage();
    // Two blank pictures would also compare equal, so the face must hold something before the
    // context goes.
    EXPECT_GT(paintedPixels(faceBefore.get()), 0u);
    loseContext();
    for (const auto& [picture, before] : {std::pair{facePicture, faceBefore}, std::pair{eyePicture, eyesBefore}}) {
        const RefPtr<Image> after = picture->newImage();
        EXPECT_TRUE(std::equal(before->data(), before->data() + before->dataLength(), after->data()));
    }
}

TEST_F(MakeUpFaceCaptureTest, TheRoomLooksTheSameThroughTheClonesEarringsAndAll) {
    open();
    goToPage(9);
    tapNode(tool("earring_box_makeup"));
    seconds(0.8f);
    tapNode(GameData::getInstance()->listIconVector.at(2)->getChildByTag(111));
    tapNode(face());  // the panel slides away
    // Long enough for the panel to leave and for the new earrings to finish fading in; otherwise
    // the two frames would differ for that reason.
    seconds(1.2f);
    const auto capture = [] {
        RefPtr<Image> image = PrintScreenManager::getInstance()->printScreen()->newImage();
        return std::vector<uint8_t>(image->data(), image->data() + image->dataLength());
    };
    const std::vector<uint8_t> before = capture();
    pressBack();
    const std::vector<uint8_t> after = capture();
    ASSERT_EQ(before.size(), after.size());
    size_t differing = 0;
    // Steps through four bytes per pixel and counts a pixel once if its red, green or blue
    // differs; the fourth byte is left out.
    for (size_t i = 0; i < before.size(); i += 4)
        differing += before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2];
    EXPECT_EQ(differing, 0u);
}

TEST_F(MakeUpFaceCaptureTest, ACaptureInMidBlinkKeepsOpenEyes) {
    open();
    Sprite* eyes = onFace("eye_kongbai");
    auto* closed = onFace("biyan1_makeup");
    // At most 140 ticks, about 2.33 s, which covers one blink period of 2.1 s.
    for (int i = 0; i < 140 && eyes->isVisible(); ++i) ticks(1);
    ASSERT_FALSE(eyes->isVisible());
    ASSERT_EQ(closed->getFileName(), "biyan3_makeup.png");
    pressBack();
    // The eye group was hidden when the press came, so it has to be shown for the capture or the
    // picture would be empty.
    EXPECT_GT(opaquePixels(GameData::getInstance()->getEyeRender()), 0u);
    EXPECT_EQ(closed->getFileName(), "biyan1_makeup.png");
    EXPECT_EQ(closed->getNumberOfRunningActions(), 0u);
}

TEST_F(MakeUpFaceCaptureTest, TheNextVisitForgetsTheLastPictures) {
    open();
    pressBack();
    // This reference keeps the picture alive after the game state drops it; a final count of 1 is
    // this one alone.
    RefPtr<RenderTarget> eyePicture = GameData::getInstance()->getEyeRender();
    seconds(2.5f);
    GameScene::setLoading(GameScene::gameScene, HOUSE_MAKEUP, 0);
    seconds(0.5f);
    EXPECT_EQ(GameData::getInstance()->getEyeRender(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getMakeUpRender(), nullptr);
    EXPECT_EQ(eyePicture->referenceCount(), 1);  // let go by the game state
}

TEST_F(MakeUpFaceCaptureTest, BackFromTheAlbumShowsTheLiveFaceAgain) {
    open();
    pressBack();
    seconds(2.5f);
    GameScene::setLoading(GameScene::gameScene, HOUSE_MAKEUP, 0);
    seconds(3.5f);
    // The second visit has its own room object, and face() and the other helpers go through this
    // pointer.
    room = MakeUpMediator::makeupMediatorInstance;
    const Vec2 facePosition = face()->getPosition();
    const Vec2 faceAnchor = face()->getAnchorPoint();
    pressBack();
    ASSERT_NE(album(), nullptr);
    // The first press already stored PIC_MAKEUP, so this album is not new and its back button
    // returns to the room.
    ASSERT_FALSE(album()->isNewPicture);
    tapNode(album()->backButton);
    seconds(0.6f);
    EXPECT_EQ(album(), nullptr);

    EXPECT_TRUE(face()->isVisible());
    EXPECT_EQ(face()->getPosition(), facePosition);
    EXPECT_EQ(face()->getAnchorPoint(), faceAnchor);
    EXPECT_TRUE(onFace("eye_kongbai")->isVisible());
    EXPECT_EQ(faceClone(), nullptr);
    EXPECT_EQ(onFace("biyan1_makeup")->getNumberOfRunningActions(), 1u);  // blinking again

    // The face is live: a second leave captures it afresh.
    pressBack();
    EXPECT_GT(opaquePixels(GameData::getInstance()->getEyeRender()), 0u);
    EXPECT_FALSE(face()->isVisible());
}

}  // namespace
