#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ButtonMediator.h"
#include "game/framework/ListIconMediator.h"

// The card room: a greeting card whose colour, pattern, title and picture come from four item
// lists opened by a column of category buttons, and a signature pad (the last button) on which the
// player writes with a pen of twelve colours; saving puts the strokes, scaled, into the card's
// signature box. The menu's back button, shown as a check mark here, finishes the card.
class MakeCard : public ButtonMediator {
public:
    // The live card room (null when none is on stage).
    static MakeCard* makecardInstance;

    // List types: the four card lists and the pen list of the signature pad.
    enum ListType { LIST_COLOUR = 0, LIST_PATTERN = 1, LIST_TITLE = 2, LIST_PICTURE = 3, LIST_PEN = 4 };
    static constexpr int kItems = 12;
    // Tags: the list in its area, a cell's badge and picture.
    static constexpr int kTagList = 100;
    static constexpr int kTagBadge = ListIconMediator::kTagFreeBadge;
    static constexpr int kTagCellPicture = ListIconMediator::kTagPicture;
    // Half the width of a signature stroke.
    static constexpr float kStrokeRadius = 6;

    static engine::RefPtr<MakeCard> create();
    ~MakeCard() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // The room starts no drag; the touch moves draw the signature through onVirtualDropMove.
    void onVirtualDropBegin(engine::Touch* touch) override { (void)touch; }
    void onVirtualDropMove(engine::Touch* touch) override;
    void onVirtualDropEnd(engine::Touch* touch) override { (void)touch; }
    void onListClick(engine::Sprite* icon, int index) override;
    void landPending() override;

    void onRun();
    // A category button under the finger: opens its list (or the signature pad).
    bool buttonTouch(engine::Touch* touch);
    void touchQianming();
    // Puts the signature from the pad onto the card's signature box.
    void decodeSave();
    void touchEnd(engine::Touch* touch);

    void initListContent(engine::Node* button, int type, bool slow);
    void dressFlyUp(engine::Sprite* icon, const std::string& targetName, const std::string& format,
                    int number, bool withSound);
    // True while the open list slides.
    bool judgeListMove() const;
    // Does nothing without a live card room and an open title or picture list.
    static void listRewardIconRefresh();

    // --- for a look from outside ---
    engine::Node* getSignatureLayer() const { return signatureLayer; }
    engine::DrawNode* getSignatureDrawing() const { return signatureDrawing; }
    engine::Node* getSignaturePart() const { return signaturePart; }
    engine::Node* getListArea() const { return listArea; }
    engine::Node* getPenListArea() const { return penListArea; }
    engine::Node* getToolPanel() const { return toolPanel; }
    const engine::Vec2& getPadOrigin() const { return padOrigin; }
    int getPenColourIndex() const { return penColourIndex; }
    const std::vector<engine::Color4F>& getPenColours() const { return penColours; }
    engine::Sprite* getFocusedPen() const { return focusedPen; }
    bool getIsStroking() const { return isStroking; }

protected:
    engine::Node* signatureLayer = nullptr;
    engine::DrawNode* signatureDrawing = nullptr;
    engine::Vec2 subBarHome;
    engine::Vec2 padOrigin;
    engine::Vec2 lastStrokePoint;
    engine::Vec2 strokePoint;
    bool isStroking = false;
    // The pad shows the signature saved before; the first new stroke starts a new one.
    bool signatureOnPadIsSaved = false;
    std::vector<engine::Color4F> penColours;
    int penColourIndex = 0;
    engine::Sprite* focusedPen = nullptr;
    engine::Vec2 focusedPenHome;
    bool listSlidePending = false;
    std::vector<int> titleRewardIndexes;
    std::vector<int> pictureRewardIndexes;
    engine::Node* listArea = nullptr;
    engine::Node* penListArea = nullptr;
    engine::Node* toolPanel = nullptr;
    engine::Node* signaturePart = nullptr;
    engine::Node* signatureFrame = nullptr;

private:
    engine::Node* pad() const;
    engine::Node* subBar() const;
    // The area a list type lives in, and the list open there.
    engine::Node* areaOf(int type) const;
    engine::Node* openList(int type) const;
    // The signature layer back on the pad at scale 1, where the strokes are written.
    void putSignatureOnPad();
    // A new empty drawing on the signature layer, whose origin is the layer's parent's origin.
    void newSignatureDrawing();
    // The player's tap on a badged item: unlocked for a later tap, and a video asked for.
    void unlockItem(engine::Node* cell, int type, int index);
    // The unlock flags and locked items of the title and picture lists (null / empty otherwise).
    std::vector<bool>* unlockFlags(int type) const;
    const std::vector<int>& rewardIndexes(int type) const;
    // A tap on pen `index` of the pen list.
    void raisePen(engine::Sprite* icon, int index);
};
