#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ButtonMediator.h"

// The dress-up room: the girl with the face from the makeup room and the nails from the nail
// room, dressed from five lists (hat, hair, dress, shoes, a painted egg to hold) that slide in
// from the right when a button of the left-hand column is tapped. No tray and no dragging; the
// egg list's first item leads to the egg room and back.
class DressUpMediator : public ButtonMediator {
public:
    // The live dress-up room (null when none is on stage).
    static DressUpMediator* dressupMediatorInstance;
    // The egg list's plus picture while that list is open, else null.
    static engine::Sprite* jiahaoNode;
    // The plus picture grows while true and shrinks while false.
    static bool isState;
    // Set by the menu when the egg room returns here: the egg list opens by itself.
    static bool isFromEgg;
    // Set here on the way to the egg room; the menu reads and clears it.
    static bool isFromDressUp;

    // Tags: the list in the list region, the panel's slide, a list cell's badge.
    static constexpr int kTagList = 100;
    static constexpr int kTagPanelSlide = 99;
    static constexpr int kTagBadge = 1221;
    // A category button's slide home (the only action of a button that a new slide replaces).
    static constexpr int kTagButtonSlide = 98;

    // The list kinds (the values the category buttons open).
    enum ListKind { LIST_HAT = 0, LIST_HAIR = 1, LIST_DRESS = 3, LIST_SHOES = 4, LIST_EGG = 6 };

    static engine::RefPtr<DressUpMediator> create();
    ~DressUpMediator() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onListClick(engine::Sprite* icon, int index) override;

    // The menu folds out / in: the category buttons go away / fly back.
    void onMenuFoldOut() override { funcButtonHide(); }
    void onMenuFoldIn() override { funcButtonShow(); }

    // --- set-up ---
    void onRun();
    void initData();
    void autoOpenList();
    void addFace();
    void addJewel();
    void onAddZhijia();
    // Kind 0: the blink's closed eyes, played once with the picture restored; others: a 0.3 s pause.
    engine::RefPtr<engine::Animate> createAnimation(int kind);

    // --- lists and dressing ---
    void initListContent(int kind);
    // Gives the girl's child `name` the picture `format` with `number`; with `sound` the click is
    // heard (and a dress sets off the fireworks); `icon`, when given, loses its gray tint.
    void dressUp(engine::Sprite* icon, const std::string& name, const std::string& format, int number, bool sound);

    // --- the side panel ---
    void jiaziMoveIn();
    bool jiaziMoveOut(engine::Touch* touch);
    bool judgeListMove();

    // --- the category buttons and the plus picture's pulse ---
    bool buttonTouch(const engine::Vec2& point, bool panelOpen);
    void touchDownButton(engine::Node* button);
    void refreshButton();
    void funcButtonShow();
    void funcButtonHide();
    void updateJiahao(float dt);

    // Does nothing unless a dress-up room is live with its panel shown (the host's reward callback).
    static void listRewardIconRefresh();

    // The room's own reader UI node (unused by the room).
    virtual engine::Node* getReaderUINode() const { return dressReaderUINode; }
    virtual void setReaderUINode(engine::Node* node) { dressReaderUINode = node; }

    // --- for a look from outside ---
    engine::Node* getSidePanel() const { return sidePanel; }
    engine::Node* getLeftPanel() const { return leftPanel; }
    engine::Node* getListRegion() const { return listRegion; }
    engine::Node* getButtonColumn() const;
    bool isPanelIn() const { return panelIn; }
    bool isPanelClosed() const { return panelClosed; }
    bool isListHintDone() const { return listHintDone; }
    const std::vector<std::string>& getButtonNames() const { return buttonNames; }
    const std::vector<std::string>& getButtonPictures() const { return buttonPictures; }

protected:
    std::vector<int> rewardHairItems;
    std::vector<int> rewardDressItems;
    std::vector<int> rewardShoseItems;
    std::vector<std::string> buttonPictures;
    std::vector<std::string> buttonNames;
    engine::Node* listRegion = nullptr;
    bool listHintPending = false;
    bool listHintDone = false;
    bool panelIn = false;
    bool panelClosed = true;
    engine::Node* leftPanel = nullptr;
    engine::Node* sidePanel = nullptr;
    engine::Node* dressReaderUINode = nullptr;
    // Where the column's buttons sit in the layout, so a fly-in always ends there even when it
    // starts while an earlier one is still under way.
    std::unordered_map<engine::Node*, engine::Vec2> buttonHomes;

private:
    engine::Node* girl() const;
    // The egg of caidanIndex in her hand, at the size the room shows it.
    void holdEgg();
    engine::Node* onGirl(const std::string& name) const;
    // The reward items and unlock flags of a list kind (null flags for lists without locks).
    const std::vector<int>* rewardItems(int kind) const;
    static std::vector<bool>* rewardFlags(int kind);
    bool isLocked(int kind, int index) const;
    engine::Vec2 homeOf(engine::Node* button) const;
    // The button starts left of the column and slides home in `duration`; its tint goes on.
    void slideButtonHome(engine::Node* button, float duration);
};
