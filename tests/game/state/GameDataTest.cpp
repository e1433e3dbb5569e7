/*
 * Pins down the rules of the single shared GameData object: its values at launch, the settings
 * file that overrides built-in ones, the album of pictures and what each reset clears. State goes
 * in through setters or straight into public vectors. Reference counts are checked because stored
 * eye and nail pictures are raw pointers: whoever stores one retains it first and the reset
 * releases it, while the album list holds references of its own.
 */
#include <gtest/gtest.h>

#include "engine/scene/RenderTarget.h"
#include "game/state/GameData.h"
#include "game/state/HouseType.h"
#include "tests/game/GameTestSupport.h"

namespace {

class GameDataTest : public gametest::GameTest {};

// Hair and egg start at -1 because 0 is a valid choice for them. The dress starts at 5 and the
// remaining indices at 0.
TEST_F(GameDataTest, FreshInstanceHasLaunchValues) {
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data, GameData::getInstance());
    EXPECT_EQ(data->getDressIndex(), 5);
    EXPECT_EQ(data->getHairIndex(), -1);
    EXPECT_EQ(data->getCaidanIndex(), -1);
    EXPECT_EQ(data->getHatIndex(), 0);
    EXPECT_EQ(data->getShoseIndex(), 0);
    EXPECT_EQ(data->getNecklaceIndex(), 0);
    EXPECT_EQ(data->getWaitaoIndex(), 0);
    EXPECT_TRUE(data->getIsLeftRoot());
    EXPECT_EQ(data->getEyeRender(), nullptr);
    EXPECT_EQ(data->getMakeUpRender(), nullptr);
    EXPECT_EQ(data->leftZhijiaRenderVector, std::vector<engine::RenderTarget*>(5, nullptr));
    EXPECT_EQ(data->rightZhijiaRenderVector, std::vector<engine::RenderTarget*>(5, nullptr));
    EXPECT_TRUE(data->printScreenVector.empty());
    EXPECT_TRUE(data->printScreenTypeVector.empty());

    const std::vector<bool> none(50, false);
    EXPECT_EQ(data->gethuazhuangADVector(), none);
    for (const auto* flags :
         {&data->cardBiaotiADVector, &data->cardTuanADVector, &data->eggTuanADVector,
          &data->eggZhuangshiADVector, &data->zhijiaHuawenADVector, &data->zhijiaShuizuanADVector,
          &data->hairADVector, &data->dressADVector, &data->shoseADVector}) {
        EXPECT_EQ(*flags, none);
    }
}

TEST_F(GameDataTest, SettingsHaveTheirFormsAndComeFromTheSettingsFile) {
    GameData* defaults = GameData::getInstance();
    EXPECT_EQ(defaults->getappname(), "Vexorine");
    EXPECT_EQ(defaults->getapppicname(), "vexorine");
    EXPECT_EQ(defaults->getappurl().rfind("https://", 0), 0u);
    EXPECT_EQ(defaults->getcbid().size(), 24u);
    EXPECT_EQ(defaults->getcbsig().size(), 40u);
    EXPECT_EQ(defaults->getmobilecoreid().size(), 29u);
    EXPECT_EQ(defaults->getUACode().size(), 14u);    // "UA-" 8 digits "-" 2 digits
    EXPECT_EQ(defaults->getbannerid().size(), 38u);  // "ca-app-pub-" 16 digits "/" 10 digits

    // The file must be in place before refreshInstance(), since the settings are read for the new
    // start. Values are judged one by one, so the number given for cbid does not spoil the banner
    // id beside it.
    writeAsset(GameData::kSettingsFile,
               R"({"bannerid": "ca-app-pub-1234567890123456/1234567890", "cbid": 7})");
    GameData::refreshInstance();
    GameData* configured = GameData::getInstance();
    EXPECT_EQ(configured->getbannerid(), "ca-app-pub-1234567890123456/1234567890");
    EXPECT_EQ(configured->getcbid(), defaults->getcbid());  // a value of the wrong type is ignored

    writeAsset(GameData::kSettingsFile, "not json");
    GameData::refreshInstance();
    EXPECT_EQ(GameData::getInstance()->getbannerid(), defaults->getbannerid());
}

// Changing the returned vector leaves the stored flags alone until the setter is called. The
// public vectors have no such step: writing to one of them changes the state at once.
TEST_F(GameDataTest, GettersHandOutCopies) {
    GameData* data = GameData::getInstance();
    auto flags = data->gethuazhuangADVector();
    flags[3] = true;
    EXPECT_FALSE(data->gethuazhuangADVector()[3]);
    data->sethuazhuangADVector(flags);
    EXPECT_TRUE(data->gethuazhuangADVector()[3]);
}

// The size is arbitrary, as only identity and reference counts matter here. The caller gets the
// sole reference, which the counts below build on.
engine::RefPtr<engine::RenderTarget> picture() { return engine::RenderTarget::create(4, 4); }

TEST_F(GameDataTest, StoreRuleKeepsOnePicturePerKindNewestFirst) {
    GameData* data = GameData::getInstance();
    auto card1 = picture(), egg = picture(), nail = picture(), card2 = picture();
    data->addPrintScreen(HOUSE_CARD, card1);
    data->addPrintScreen(HOUSE_EGG, egg);
    data->addPrintScreen(HOUSE_NAIL, nail);
    EXPECT_EQ(data->printScreenTypeVector, (std::vector<int>{PIC_NAIL, PIC_EGG, PIC_CARD}));

    // This is read after card1 was stored, so it includes the list's reference. Adding card2 takes
    // the old card out from the end and puts the new one in front, turning nail, egg, card into
    // card, nail, egg.
    const int heldBefore = card1->referenceCount();
    data->addPrintScreen(HOUSE_CARD, card2);
    EXPECT_EQ(data->printScreenTypeVector, (std::vector<int>{PIC_CARD, PIC_NAIL, PIC_EGG}));
    ASSERT_EQ(data->printScreenVector.size(), 3u);
    EXPECT_EQ(data->printScreenVector[0].get(), card2.get());
    EXPECT_EQ(data->printScreenVector[1].get(), nail.get());
    EXPECT_EQ(data->printScreenVector[2].get(), egg.get());
    EXPECT_EQ(card1->referenceCount(), heldBefore - 1);  // the older card was let go
    EXPECT_EQ(card2->referenceCount(), 2);               // the test and the album list
}

TEST_F(GameDataTest, EveryPictureRoomMapsToItsKindAndOthersStoreNothing) {
    const std::pair<int, int> rooms[] = {
        {HOUSE_CARD, PIC_CARD}, {HOUSE_MAKEUP, PIC_MAKEUP}, {HOUSE_SHOW, PIC_SHOW},
        {HOUSE_EGG, PIC_EGG},   {HOUSE_NAIL, PIC_NAIL},     {HOUSE_MASK, -1},
        {HOUSE_DRESSUP, -1},    {HOUSE_SELECT, -1},         {0, -1}};
    GameData* data = GameData::getInstance();
    for (const auto& [house, kind] : rooms) {
        EXPECT_EQ(GameData::getPrintScreenType(house), kind) << house;
        // The temporary is released at the end of this statement, so afterwards a picture lives on
        // only if the list took it.
        data->addPrintScreen(house, picture());
        if (kind >= 0) {
            EXPECT_TRUE(data->hasPrintScreen(kind));
            EXPECT_EQ(data->printScreenTypeVector.front(), kind);
        }
    }
    // Five of the nine rows map to a kind, all different, so a size of five means that the four
    // rows with -1 added nothing.
    EXPECT_EQ(data->printScreenTypeVector.size(), 5u);
    EXPECT_EQ(data->printScreenVector.size(), 5u);
}

TEST_F(GameDataTest, ResetGroupsTouchOnlyTheirFields) {
    GameData* data = GameData::getInstance();
    // Every field gets a value other than its launch value, so a reset shows, and so does a field
    // wrongly left out or included.
    data->setHatIndex(3);
    data->setDressIndex(2);
    data->setShoseIndex(4);
    data->setCaidanIndex(1);
    data->setHairIndex(7);
    data->setIsLeftRoot(false);

    data->initDressupData();
    EXPECT_EQ(data->getHatIndex(), 0);
    EXPECT_EQ(data->getDressIndex(), 5);
    EXPECT_EQ(data->getShoseIndex(), 0);
    EXPECT_EQ(data->getCaidanIndex(), -1);
    EXPECT_EQ(data->getHairIndex(), 7);  // hair belongs to the makeup group
    EXPECT_FALSE(data->getIsLeftRoot());

    auto eye = picture();
    eye->retain();  // as the makeup room does when it stores it
    data->setEyeRender(eye);
    // With the test's reference and the stored one the count is 2 here. The reset must release the
    // stored one as well as clear the pointer, or the picture would leak.
    data->initMakeupData();
    EXPECT_EQ(data->getHairIndex(), -1);
    EXPECT_EQ(data->getEyeRender(), nullptr);
    EXPECT_EQ(eye->referenceCount(), 1);  // only the test holds it now
}

TEST_F(GameDataTest, NailRefreshEmptiesBothHandsAndActivatesTheLeft) {
    GameData* data = GameData::getInstance();
    auto nail = picture();
    nail->retain();
    data->rightZhijiaRenderVector[2] = nail;
    // This makes the left list six long, so the reset has to restore the length of five and not
    // merely null the entries it finds.
    data->leftZhijiaRenderVector.push_back(nullptr);  // whatever shape the lists had
    data->setIsLeftRoot(false);

    data->initZhijiaData();
    EXPECT_TRUE(data->getIsLeftRoot());
    EXPECT_EQ(data->leftZhijiaRenderVector, std::vector<engine::RenderTarget*>(5, nullptr));
    EXPECT_EQ(data->rightZhijiaRenderVector, std::vector<engine::RenderTarget*>(5, nullptr));
    EXPECT_EQ(nail->referenceCount(), 1);
}

TEST_F(GameDataTest, HairUnlocksAreSharedByBothRooms) {
    // One vector serves the makeup and the dress-up hair lists.
    GameData::getInstance()->hairADVector[3] = true;
    EXPECT_TRUE(GameData::getInstance()->hairADVector[3]);
    // Both resets run, as either could be taken for the owner of hair. The makeup one clears the
    // chosen hair index but must leave the unlocks alone.
    GameData::getInstance()->initDressupData();
    GameData::getInstance()->initMakeupData();
    EXPECT_TRUE(GameData::getInstance()->hairADVector[3]);  // flags are never reset
}

}  // namespace
