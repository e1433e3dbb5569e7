#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ButtonMediator.h"
#include "game/painting/DRAWTYPE.h"

namespace engine {
class RenderTarget;
}
class GameScene;
class ListMediator;
class MenuLayer;
struct NailDesign;

// The nail room: one hand of the character. A tapped finger opens a close-up of its nail, where
// the player picks a shape, paints polish, glitter and patterns in three brush sizes, places and
// adjusts rhinestones, and saves the nail with the check mark: the nail is captured into the game
// state per hand and finger and put back on the hand. A button switches hands.
class MakeZhijia : public ButtonMediator {
public:
    // The live nail room (null when none is on stage).
    static MakeZhijia* makeeggInstance;

    // List types; after a save there is no list (-1).
    enum ListType { LIST_NONE = -1, LIST_SHAPE = 0, LIST_POLISH = 1, LIST_GLITTER = 2, LIST_PATTERN = 3, LIST_STONE = 4 };
    static constexpr int kTagList = 100;
    static constexpr int kMaxStones = 12;
    // Where the size bar waits while no painting tool is chosen.
    static constexpr float kSizeBarParkedX = 868;
    // The tag of the stone bar's way out (it hides at the end).
    static constexpr int kTagStoneBarParking = 0x5ba7;

    static engine::RefPtr<MakeZhijia> create();
    ~MakeZhijia() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onVirtualDropBegin(engine::Touch* touch) override;
    void onVirtualDropMove(engine::Touch* touch) override;
    void onVirtualDropEnd(engine::Touch* touch) override;
    void onListClick(engine::Sprite* icon, int index) override;

    // --- set-up and the hand view ---
    void onRun();
    void guide();
    void cancleguide();
    int changeFoot(engine::Touch* touch);
    int zhijiaTouch(const engine::Vec2& point);
    void initDanzhi();
    // The host's reward callback: badges the open pattern or rhinestone list at once.
    static void listRewardIconRefresh();

    // --- lists ---
    int danzhiTouch(const engine::Vec2& point);
    void initListContent(engine::Node* button, int type, bool slow);
    int judgeListMove();
    void dressFlyUp(engine::Sprite* icon, const char* targetName, const char* format, int number, bool withSound);

    // --- painting ---
    void setFocus(engine::Sprite* icon);
    int drawPointScaleTouch(engine::Touch* touch);
    int tumoBegan(engine::Touch* touch);
    void initMianmo(const std::string& surfaceName, const std::string& initImage, const std::string& drawImage,
                    const std::string& rangeImage, DRAWTYPE type, int radius, bool isAuto,
                    const std::string& loopSound, engine::Touch* touch);
    // The room's own end of a touch: ends a stroke, drops a dragged stone.
    void touchEnd(engine::Touch* touch);

    // --- rhinestones ---
    int zuanTouch(engine::Touch* touch);
    int toolsBarTouch(engine::Touch* touch);
    void toolsbarFunc(engine::Node* button);
    void createToolsbar(const engine::Vec2& position, engine::Sprite* stone, bool show);
    void toolsBarSetIcon(engine::Sprite* stone);
    void lockZuan(bool close);

    // --- saving ---
    int saveTouch(engine::Touch* touch);
    void onSaveZhi();
    void onAddZhijia();

    // --- for a look from outside ---
    bool isTouchEnabled() const { return touchEnabled; }
    bool getIsPainting() const { return isPainting; }
    int getSelectedFinger() const { return selectedFinger; }
    int getSelectedShape() const { return selectedShape; }
    int getSelectedTool() const { return selectedTool; }
    int getBrushSizeIndex() const { return brushSizeIndex; }
    int getBrushRadius() const { return brushRadius; }
    engine::Sprite* getFocusedTool() const { return focusedTool.get(); }
    float getSizeBarHomeX() const { return sizeBarHomeX; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getPlacedStones() const { return placedStones; }
    const std::vector<float>& getStoneScales() const { return stoneScales; }
    engine::Sprite* getSelectedStone() const { return selectedStone.get(); }
    float getStoneScaleDelta() const { return stoneScaleDelta; }
    float getStoneBaseScale() const { return stoneBaseScale; }
    const std::vector<int>& getPatternRewardIndexes() const { return patternRewardIndexes; }
    const std::vector<int>& getStoneRewardIndexes() const { return stoneRewardIndexes; }
    engine::Node* getListPanel() const { return listPanel; }
    engine::Node* getCategoryPanel() const { return categoryPanel; }
    engine::Node* getStoneBar() const { return stoneBar; }
    engine::Node* getSizeBar() const;
    engine::Sprite* getCloseUpNail() const { return closeUpNail; }
    engine::Node* getListArea() const { return listArea; }
    ListMediator* getList() const;

protected:
    bool touchEnabled = true;
    bool isPainting = false;
    int selectedFinger = 0;
    int selectedShape = 0;
    int selectedTool = 0;
    int brushSizeIndex = 2;
    int brushRadius = 20;
    engine::RefPtr<engine::Sprite> focusedTool;
    engine::Vec2 focusedToolHome;
    float sizeBarHomeX = 0;
    // Held, so a stone removed from the nail is never reached through a stale pointer.
    std::vector<engine::RefPtr<engine::Sprite>> placedStones;
    std::vector<float> stoneScales;
    engine::RefPtr<engine::Sprite> selectedStone;
    float stoneScaleDelta = 0;
    float stoneBaseScale = 1;
    bool listSlidePending = false;
    std::vector<int> patternRewardIndexes;
    std::vector<int> stoneRewardIndexes;
    // Which of the three surfaces hold paint in the open close-up (polish, glitter, pattern).
    std::array<bool, 3> surfacePainted{};

    engine::Node* listPanel = nullptr;
    engine::Node* categoryPanel = nullptr;
    engine::Node* stoneBar = nullptr;
    engine::Node* sizeBarRoot = nullptr;
    engine::Sprite* closeUpNail = nullptr;
    engine::Node* listArea = nullptr;
    engine::Node* danzhiPanel = nullptr;

private:
    GameScene* host() const;
    MenuLayer* menu() const;
    engine::Node* handNode() const;
    engine::Node* changeHand() const;
    // The blank paint surfaces and the painter's cached canvases of them, wiped.
    void wipeSurfaces();
    void removeStones();
    // The tray's hint shows while the tray holds no list.
    void showTrayHint();
    // A chosen item arrives on the nail as what it is: a shape of list `kind` 0, a stone of 4.
    void landFlight(int kind, engine::Node* target, const std::string& image, int number);
    // Puts a saved nail on finger i of the hand.
    void putNailOnHand(engine::RenderTarget* target, int finger);
    // The designs of the active hand's saved nails, one per finger.
    std::vector<std::unique_ptr<NailDesign>>& savedDesigns() const;
    // The close-up shows the nail saved on the selected finger, ready for more work.
    void openSavedDesign();
    // What the close-up nail is made of now.
    std::unique_ptr<NailDesign> currentDesign() const;
    // The bar slides off to the right of the window at height y and hides.
    void parkStoneBar(float y);
};
