#pragma once
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "game/state/HouseType.h"

namespace engine {
class RenderTarget;
class Scene;
}  // namespace engine

class GameBGLayer;
class MenuLayer;

// The room host: one layer that keeps the scene and rebuilds its five content layers for each
// room behind a short loading picture, and decides where a finished room leads.
class GameScene : public engine::Layer {
public:
    // Tags of the room host's children (the album is a child of the parent scene).
    static constexpr int kTagBackground = 1110;
    static constexpr int kTagMediator = 1111;
    static constexpr int kTagMain = 1112;
    static constexpr int kTagMenu = 1113;
    static constexpr int kTagEffect = 1114;
    static constexpr int kTagAlbum = 1115;

    static engine::RefPtr<GameScene> create();
    // Sets the room and refresh flag, builds a room host in a new scene; the caller runs it.
    static engine::RefPtr<engine::Scene> createScene(int house, bool isrefresh);

    ~GameScene() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onKeyReleased(int keyCode);

    void initRoomContent();
    void createMenuLayer(bool menuFlag, bool menuHasBack);

    // A room change: after `delay` the loading picture, 0.2 s later the new room. A second call
    // before the first has run replaces it.
    static void setLoading(engine::Node* node, int house, float delay);
    static void delayUpdate(float dt);
    // True from a setLoading until the new room is built.
    bool isLoading() const;
    void replaceUpdate(float dt);
    void replaceLayer();

    // Before a picture of the room is taken or the room goes: an item still on its way lands and
    // the paint still queued is painted.
    static void settleRoom();
    // Leaves a finished room through the photo album.
    void backToSelectScene();
    // On to the room selection, removing the album now (delay 0) or after `delay` seconds.
    void backToSelectScene1(float delay);
    void setMenuButtonVisiable(bool visible);

    engine::Node* loadingNode = nullptr;
    GameBGLayer* bgLayer = nullptr;
    bool isZhijiaGuide = true;
    int selectHouse = 1;
    bool menuFlag = false;
    bool menuHasBack = false;
    MenuLayer* menuLayer = nullptr;

    // The current room host (null when none is alive).
    static GameScene* gameScene;
    static int _houseIndex;
    static bool isrefresh;
    static bool isNewPic;
    static float menuOffY;
    // Painted eggs, oldest first; each retained once. The list lives as long as the process (it is
    // never destroyed at exit, so the eggs it holds stay reachable to the end). Each is a
    // window-sized capture, so the list keeps at most kEggsKept: as many as the dress-up room's
    // egg list shows at once beside its plus item.
    static std::vector<engine::RenderTarget*>& eggVector;
    static constexpr size_t kEggsKept = 3;
    // Appends a painted egg (retaining it). Past kEggsKept the oldest egg she does not hold is let
    // go, and the game state's index of the held egg follows it.
    static void keepEgg(engine::RenderTarget* egg);
    // Puts `fresh` (retained) where `old` is in the list, letting the old one go; false, and
    // nothing changed, when the list no longer holds `old`.
    static bool replaceEgg(engine::RenderTarget* old, engine::RenderTarget* fresh);

private:
    void addListeners();
    bool listenersAdded_ = false;
};
