#pragma once
#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ButtonMediator.h"
#include "game/painting/DRAWTYPE.h"

class ListMediator;

// The makeup room: a face made up with brushes dragged out of a nine-page tray (lashes, eye
// shadow, blush, lipstick, face patterns), eye colour, hair, earrings and necklace chosen from
// lists in a side panel that slides in from the right, a sponge that wipes the patterns of the
// page shown, and the face captured into the game state when the room is left.
class MakeUpMediator : public ButtonMediator {
public:
    // The live makeup room (null when none is on stage).
    static MakeUpMediator* makeupMediatorInstance;
    // The tray container ("page" of the bottom panel), nine pages side by side.
    static engine::Node* _node;

    // Tags: the list in the list region, the panel's slide, a list cell's badge and picture.
    static constexpr int kTagList = 100;
    static constexpr int kTagPanelSlide = 99;
    static constexpr int kTagBadge = 1221;
    static constexpr int kTagCellPicture = 111;

    static engine::RefPtr<MakeUpMediator> create();
    ~MakeUpMediator() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onVirtualDropBegin(engine::Touch* touch) override;
    void onVirtualDropMove(engine::Touch* touch) override;
    void onVirtualDropEnd(engine::Touch* touch) override;
    void onListClick(engine::Sprite* icon, int index) override;
    void onVirtualEnd(engine::Touch* touch, const std::string& name) override;
    void onVirtualPage() override;

    // --- what the tray and the menu call in this room ---
    bool decodeJiaziMove(engine::Touch* touch) override;
    void huawenShow(engine::Node* tool) override;
    void huawenHide() override;
    void xiangpica() override;
    bool isTrayRewardRoom() const override { return true; }
    void onMenuBackSave() override { decodePrintScreenFace(); }

    // The room host's refresh flag, copied in at set-up: wipe the face when the room opens.
    void setIsRefresh(bool value) { isRefresh = value; }
    bool getIsRefresh() const { return isRefresh; }

    // --- set-up and reward locks ---
    void onRun();
    void initRewardNode();
    // Both do nothing without a live makeup room (the host's reward callback calls them).
    static void addRewardIcon();
    static void listRewardIconRefresh();
    // Kind 0: the blink's closed eyes; played once, the sprite's picture comes back at the end.
    engine::RefPtr<engine::Animate> createAnimation(int kind);

    // --- item lists and the side panel ---
    void initListContent(int kind);
    void jiaziMoveIn();
    bool jiaziMoveOut(engine::Touch* touch);

    // --- the sponge ---
    void xiangpiMoveIn();
    void xiangpiMoveOut();

    // --- wiping ---
    void clearhuawen();
    void clearEye();
    void clearMeimao() {}
    void cleaMouth();
    void refresh();

    // A tap on a tool that did not become a drag (index -1).
    void touchEndFunc(engine::Touch* touch, const std::string& name, int index);
    // Captures the eyes and the face without eyes into the game state; clones keep the look.
    void decodePrintScreenFace();

    // --- painting tools ---
    // Registers the canvas sprite with the painting engine and starts a stroke at the touch.
    void initMianmo(const std::string& canvasName, const std::string& canvasFile, const std::string& picture,
                    DRAWTYPE type, int radius, bool isAuto, const std::string& loopSound,
                    engine::Touch* touch);
    void decodeGameEffect(engine::Touch* touch);
    void toolsFuncJiemao(engine::Touch* touch);
    void toolsFuncYanying(engine::Touch* touch);
    void toolsFuncSaihong(engine::Touch* touch);
    void toolsFuncChuncai(engine::Touch* touch);
    void toolsFuncHuawen(engine::Touch* touch);
    void toolsFuncYanxian(engine::Touch* touch);
    void toolsFuncYanmei(engine::Touch* touch);

    // --- for a look from outside ---
    engine::Node* getSidePanel() const { return sidePanel; }
    engine::Node* getListRegion() const { return listRegion; }
    engine::Node* getBottomPanel() const { return bottomPanel; }
    bool isPanelIn() const { return panelIn; }
    bool isPanelClosed() const { return panelClosed; }
    bool isSpongeIn() const { return spongeIn; }
    bool isListHintDone() const { return listHintDone; }
    int getShownPatternHint() const { return shownPatternHint; }
    const std::vector<int>& getRewardHairItems() const { return rewardHairItems; }

protected:
    std::vector<int> rewardHairItems;
    engine::Vec2 spongeHome;
    engine::Node* listRegion = nullptr;
    engine::Node* bottomPanel = nullptr;
    int shownPatternHint = -1;
    bool listHintPending = false;
    bool listHintDone = false;
    bool panelClosed = false;
    bool spongeIn = false;
    bool panelIn = false;
    engine::Node* sidePanel = nullptr;
    bool isRefresh = false;

private:
    engine::Sprite* face() const;
    engine::Node* sponge() const;
    // Paints at the dragged tool's tip (every move of a painting tool).
    void paintAtTip(engine::Touch* touch);
    // The canvas sprite of that name, in the eye group or on the face; null when missing.
    engine::Sprite* canvasSprite(const std::string& canvasName) const;
    // Every canvas the painting engine keeps from an earlier visit is shown on its sprite.
    void showKeptPaint();
    // A canvas back to its blank picture, in the sprite and in the painting engine's cache.
    static void wipeCanvas(engine::Sprite* canvas, const std::string& file);
    void wipePattern(int n);
    void startBlink();
    // The player came back from the album: the live face replaces the clones again.
    void restoreFace();

    // The face capture: the clone shown in the face's place and where the face and eyes were.
    engine::Node* faceClone = nullptr;
    engine::Vec2 faceAnchor, facePosition, eyesAnchor, eyesPosition;
};
