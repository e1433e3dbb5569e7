// The signature pad: strokes under the finger in the chosen pen's colour, breaking where the finger
// leaves the pad; the wastebasket; saving maps the pad onto the card's signature box; the pad
// takes nothing but its own controls.
#include <cmath>

#include "game/rooms/craft/MakeCardTest.h"

namespace cardtest {
namespace {

using engine::Color3B;
using engine::Vec2;

bool near(const Color3B& a, const Color3B& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

class MakeCardSignatureTest : public MakeCardTest {
protected:
    void SetUp() override {
        MakeCardTest::SetUp();
        ASSERT_NE(open(), nullptr);
        openCategory(4);
        padBox = pad()->getWorldBoundingBox();
    }
    // A horizontal run of finger points across the pad at height v.
    std::vector<Vec2> across(float u0, float u1, float v) const {
        std::vector<Vec2> points;
        for (int i = 0; i <= 10; ++i) points.push_back(onPad(u0 + (u1 - u0) * i / 10, v));
        return points;
    }
    // The pad as the player wrote on it (the pad shrinks away when it is saved).
    engine::Rect padBox;
};

TEST_F(MakeCardSignatureTest, ThePadOpensWithThePenListAndTheFirstPen) {
    EXPECT_TRUE(room->getSignaturePart()->isVisible());
    EXPECT_FLOAT_EQ(room->getSignaturePart()->getScale(), 1.0f);
    EXPECT_NE(list(room->getPenListArea()), nullptr);
    EXPECT_EQ(DropMediator::_curListType, MakeCard::LIST_PEN);
    EXPECT_FLOAT_EQ(item(0)->getChildByTag(MakeCard::kTagCellPicture)->getRotation(), -10.0f);
    EXPECT_EQ(room->getPenColourIndex(), 0);
    ASSERT_NE(room->getSignatureDrawing(), nullptr);
    EXPECT_TRUE(room->getSignatureDrawing()->isEmpty());
    // The sub-bar of the lists stays parked.
    EXPECT_EQ(subBar()->getPosition(), Vec2(0, -700));
}

TEST_F(MakeCardSignatureTest, AStrokeLeavingThePadBreaksAndResumesWithoutAJoin) {
    click(9);  // blue
    std::vector<Vec2> points = across(0.1f, 0.3f, 0.5f);
    points.push_back(onPad(0.5f, 1.2f));  // off the pad, above it
    for (const Vec2& p : across(0.7f, 0.9f, 0.5f)) points.push_back(p);
    stroke(points);
    EXPECT_FALSE(room->getIsStroking());

    engine::RefPtr<engine::Image> shown = screen();
    const Color3B blue(0, 0, 255);
    EXPECT_TRUE(near(at(shown, onPad(0.2f, 0.5f)), blue));
    EXPECT_TRUE(near(at(shown, onPad(0.8f, 0.5f)), blue));
    // Where a joining segment from 0.3 to 0.7 would run, the pad shows through.
    EXPECT_FALSE(near(at(shown, onPad(0.5f, 0.5f)), blue));
    EXPECT_FALSE(near(at(shown, onPad(0.5f, 0.8f)), blue));
}

TEST_F(MakeCardSignatureTest, StrokesFollowTheFingerInTheColourOfThePenChosenThen) {
    const struct {
        int pen;
        Color3B colour;
    } pens[] = {{0, {230, 0, 18}}, {6, {0, 153, 68}}, {11, {255, 255, 0}}};
    float v = 0.2f;
    for (const auto& c : pens) {
        click(c.pen);
        stroke(across(0.2f, 0.8f, v));
        v += 0.3f;
    }
    engine::RefPtr<engine::Image> shown = screen();
    v = 0.2f;
    for (const auto& c : pens) {
        SCOPED_TRACE(c.pen);
        EXPECT_TRUE(near(at(shown, onPad(0.5f, v)), c.colour));
        v += 0.3f;
    }
}

TEST_F(MakeCardSignatureTest, ATouchThatOnlyLandsDrawsNothing) {
    finger.down(onPad(0.5f, 0.5f));
    ticks(1);
    finger.move(onPad(0.5f, 0.5f));
    ticks(1);
    EXPECT_TRUE(room->getSignatureDrawing()->isEmpty());
    finger.move(onPad(0.6f, 0.5f));
    ticks(1);
    EXPECT_FALSE(room->getSignatureDrawing()->isEmpty());
    finger.up(onPad(0.6f, 0.5f));
    ticks(1);
}

TEST_F(MakeCardSignatureTest, TheWastebasketEmptiesThePadAndKeepsThePen) {
    click(3);
    stroke(across(0.2f, 0.8f, 0.5f));
    engine::RefPtr<engine::DrawNode> before(room->getSignatureDrawing());
    ASSERT_FALSE(before->isEmpty());
    const size_t sounds = audioCount("playEffect", "tiedongxi.mp3");

    tapNode(padButton("lajitong_qianming"));
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_TRUE(room->getSignatureDrawing()->isEmpty());
    EXPECT_EQ(room->getPenColourIndex(), 3);
    EXPECT_EQ(audioCount("playEffect", "tiedongxi.mp3"), sounds + 1);
    EXPECT_TRUE(room->getSignaturePart()->isVisible());

    stroke(across(0.2f, 0.8f, 0.5f));
    EXPECT_TRUE(near(at(screen(), onPad(0.5f, 0.5f)), Color3B(255, 107, 35)));
}

// The pad's corners land on the box's corners: the signature keeps its place on the card.
void expectPadMapsOntoTheBox(MakeCard* room, const engine::Rect& from, engine::Node* box) {
    engine::Node* layer = room->getSignatureLayer();
    const engine::Rect to = box->getWorldBoundingBox();
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 0.5f)}) {
        SCOPED_TRACE(testing::Message() << corner.x << "," << corner.y);
        // Where the finger wrote, in the layer's space, at the time of writing (layer at the pad, scale 1).
        const Vec2 written(from.minX() + corner.x * from.size.width - room->getPadOrigin().x,
                           from.minY() + corner.y * from.size.height - room->getPadOrigin().y);
        const Vec2 now = layer->convertToWorldSpace(written);
        EXPECT_NEAR(now.x, to.minX() + corner.x * to.size.width, 0.5f);
        EXPECT_NEAR(now.y, to.minY() + corner.y * to.size.height, 0.5f);
    }
}

TEST_F(MakeCardSignatureTest, SavingPutsTheSignatureIntoTheCardsBoxAndClosesThePad) {
    // The layer of a fresh pad maps window points one to one.
    const Vec2 p = onPad(0.25f, 0.75f);
    EXPECT_EQ(
        room->getSignatureLayer()->convertToWorldSpace(room->getSignatureLayer()->convertToNodeSpace(p)), p);
    stroke(across(0.2f, 0.8f, 0.5f));
    engine::DrawNode* drawing = room->getSignatureDrawing();
    const size_t sounds = audioCount("playEffect", "tiedongxi.mp3");

    tapNode(padButton("baocun_qianming"));
    seconds(0.3f);
    EXPECT_TRUE(room->getSignaturePart()->isVisible());
    EXPECT_LT(room->getSignaturePart()->getScale(), 1.0f);
    seconds(0.8f);

    EXPECT_FALSE(room->getSignaturePart()->isVisible());
    EXPECT_EQ(list(room->getPenListArea()), nullptr);
    EXPECT_EQ(room->getSignatureDrawing(), drawing);
    EXPECT_FALSE(drawing->isEmpty());
    EXPECT_EQ(audioCount("playEffect", "tiedongxi.mp3"), sounds + 1);
    engine::Node* box = card("qianmingkuang_card");
    EXPECT_FLOAT_EQ(room->getSignatureLayer()->getScaleX(),
                    box->getContentSize().width / pad()->getContentSize().width);
    EXPECT_FLOAT_EQ(room->getSignatureLayer()->getScaleY(),
                    box->getContentSize().height / pad()->getContentSize().height);
    expectPadMapsOntoTheBox(room, padBox, box);

    // The strokes show in the box, in the pen's colour.
    const engine::Rect b = box->getWorldBoundingBox();
    EXPECT_TRUE(near(at(screen(), {b.midX(), b.midY()}), Color3B(230, 0, 18)));
}

TEST_F(MakeCardSignatureTest, ASecondTapOnSaveWhileThePadShrinksChangesNothing) {
    stroke(across(0.2f, 0.8f, 0.5f));
    tapNode(padButton("baocun_qianming"));
    seconds(0.2f);
    // The button is still under the finger while the pad shrinks.
    finger.down(gametest::centreOf(padButton("baocun_qianming")));
    ticks(1);
    finger.up(gametest::centreOf(padButton("baocun_qianming")));
    seconds(1.2f);
    EXPECT_FALSE(room->getSignaturePart()->isVisible());
    expectPadMapsOntoTheBox(room, padBox, card("qianmingkuang_card"));
    EXPECT_EQ(audioCount("playEffect", "tiedongxi.mp3"), 1u);
}

TEST_F(MakeCardSignatureTest, WhileThePadIsOpenTheCardControlsTakeNoTouch) {
    // The category buttons and the check mark lie outside the pad and its buttons.
    tapNode(categoryButton(1));
    seconds(0.6f);
    EXPECT_EQ(DropMediator::_curListType, MakeCard::LIST_PEN);
    EXPECT_EQ(list(room->getListArea()), nullptr);
    tapNode(MenuLayer::backMenuSprite);
    seconds(0.5f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(GameScene::kTagAlbum),
              nullptr);
    EXPECT_TRUE(room->getSignaturePart()->isVisible());
}

TEST_F(MakeCardSignatureTest, OpeningThePadAgainKeepsTheSavedSignatureUntilTheFirstNewStroke) {
    const Color3B red(230, 0, 18);
    const auto saveAndSettle = [this] {
        tapNode(padButton("baocun_qianming"));
        seconds(1.2f);
    };
    stroke(across(0.2f, 0.8f, 0.5f));
    saveAndSettle();
    engine::RefPtr<engine::DrawNode> saved(room->getSignatureDrawing());
    ASSERT_FALSE(saved->isEmpty());

    // A look at the pad: the signature is back on it as it was written.
    openCategory(4);
    EXPECT_EQ(room->getSignatureDrawing(), saved.get());
    EXPECT_EQ(saved->getParent(), room->getSignatureLayer());
    EXPECT_EQ(room->getSignatureLayer()->getPosition(), room->getPadOrigin());
    EXPECT_FLOAT_EQ(room->getSignatureLayer()->getScaleX(), 1.0f);
    EXPECT_NE(list(room->getPenListArea()), nullptr);
    EXPECT_FLOAT_EQ(room->getPenListArea()->getScale(), 1.0f);
    EXPECT_TRUE(near(at(screen(), onPad(0.5f, 0.5f)), red));
    // A touch that only lands writes nothing and keeps it; saving puts it back on the card.
    tap(onPad(0.5f, 0.2f));
    saveAndSettle();
    EXPECT_EQ(room->getSignatureDrawing(), saved.get());
    expectPadMapsOntoTheBox(room, padBox, card("qianmingkuang_card"));
    const engine::Rect box = card("qianmingkuang_card")->getWorldBoundingBox();
    EXPECT_TRUE(near(at(screen(), {box.midX(), box.midY()}), red));

    // The first new stroke starts a new signature.
    openCategory(4);
    stroke(across(0.2f, 0.8f, 0.2f));
    EXPECT_EQ(saved->getParent(), nullptr);
    EXPECT_FALSE(room->getSignatureDrawing()->isEmpty());
    EXPECT_FALSE(near(at(screen(), onPad(0.5f, 0.5f)), red));
    EXPECT_TRUE(near(at(screen(), onPad(0.5f, 0.2f)), red));

    // The wastebasket empties a pad that shows the saved signature.
    saveAndSettle();
    saved = room->getSignatureDrawing();
    openCategory(4);
    tapNode(padButton("lajitong_qianming"));
    EXPECT_EQ(saved->getParent(), nullptr);
    EXPECT_TRUE(room->getSignatureDrawing()->isEmpty());
}

}  // namespace
}  // namespace cardtest
