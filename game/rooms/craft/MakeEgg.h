#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ButtonMediator.h"
#include "game/painting/DRAWTYPE.h"

// The egg room: four category buttons open one item list at a time. With a colour chosen the
// finger paints the egg; pattern, picture and decoration items fly onto the egg and replace the
// matching layer. Leaving through the menu's back button captures the egg into
// GameScene::eggVector for the dress-up and show rooms.
class MakeEgg : public ButtonMediator {
public:
    // The list types, one per category button.
    enum ListType { LIST_COLOUR = 0, LIST_PATTERN = 1, LIST_PICTURE = 2, LIST_DECORATION = 3 };
    // The list's tag in the list area.
    static constexpr int kTagList = 100;
    // The tag of the ring on the chosen category button.
    static constexpr int kTagChosenRing = 101;

    // The live egg room (null when none is on stage).
    static MakeEgg* makeeggInstance;

    static engine::RefPtr<MakeEgg> create();
    // The room host's maker: copies its refresh flag into the room.
    static engine::RefPtr<ButtonMediator> createRoom(bool isrefresh);
    ~MakeEgg() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onVirtualDropMove(engine::Touch* touch) override;
    void onListClick(engine::Sprite* icon, int index) override;
    void onMenuBackSave() override { decodeSave(); }
    void landPending() override;

    void setIsRefresh(bool value) { isRefresh = value; }
    bool getIsRefresh() const { return isRefresh; }

    void onRun();
    void refresh();
    // Wipes the paint off the egg.
    void cleardan();
    // Captures the egg without its shadow and appends it to GameScene::eggVector.
    void decodeSave();

    bool buttonTouch(engine::Touch* touch);
    // A category button as chosen (white, in its ring) or not (white, no ring).
    static void showChosen(engine::Node* button, bool chosen);
    void initListContent(engine::Node* button, int type, bool slow);
    void dressFlyUp(engine::Sprite* icon, const std::string& targetName, const std::string& imageFormat,
                    int number, bool withSound);
    bool judgeListMove() const;
    // The host's reward callback: badges the open picture or decoration list (nothing otherwise).
    static void listRewardIconRefresh();
    // Registers the surface with the painting engine and starts a stroke at the touch.
    void initMianmo(const std::string& surfaceName, const std::string& initImage,
                    const std::string& drawImage, DRAWTYPE type, int radius, bool isAuto,
                    const std::string& loopSound, engine::Touch* touch);
    // Touch end and cancel: the stroke is over.
    void touchEnd(engine::Touch* touch);

    // --- for a look from outside ---
    int getColourIndex() const { return colourIndex; }
    engine::Sprite* getFocusedColour() const { return focusedColour; }
    const std::vector<int>& getEggPictureRewardIndexes() const { return eggPictureRewardIndexes; }
    const std::vector<int>& getDecorationRewardIndexes() const { return decorationRewardIndexes; }
    engine::Node* getToolPanel() const { return toolPanel; }
    engine::Node* getListArea() const { return listArea; }
    // The egg ("caidan" of the egg layout), or null.
    engine::Node* getEgg() const;

protected:
    int colourIndex = 0;
    engine::Sprite* focusedColour = nullptr;
    engine::Vec2 focusedColourHome;
    bool listSlidePending = false;
    std::vector<int> eggPictureRewardIndexes;
    std::vector<int> decorationRewardIndexes;
    engine::Node* toolPanel = nullptr;
    engine::Node* listArea = nullptr;
    bool isRefresh = false;
    // The egg this visit's painting has kept (one per painting).
    engine::RefPtr<engine::RenderTarget> keptEgg;

private:
    // The reward indexes and unlock flags of a list (null for lists without locks).
    const std::vector<int>* rewardIndexes(int type) const;
    static std::vector<bool>* unlockFlags(int type);
};
