/*
 * Loads the layouts of the current room and keeps plain pointers to them for the code that runs
 * the room. The room is read from GameScene once, in init, so it must be set before this layer is
 * made. Which pointers are filled depends on the room; the others stay null. The nail room also
 * needs the active hand from GameData, which decides the mirroring and the switch button.
 */
#include "game/scenes/GameMain.h"

#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameData.h"

GameMain* GameMain::gameMainInstance = nullptr;

engine::RefPtr<GameMain> GameMain::create() { return engine::makeRef<GameMain>(); }

// Clears the shared pointer only if it still names this layer, so a replacement built earlier
// stays reachable.
GameMain::~GameMain() {
    if (gameMainInstance == this) gameMainInstance = nullptr;
}

bool GameMain::onTouchBegan(engine::Touch*) { return false; }

// The returned pointer is not an owner: the layout lives as long as it remains a child of this
// layer.
engine::Node* GameMain::addLayout(const char* file, const char* placement, int scaleMode) {
    auto layout = GameReaderManager::getNodeReaderFile(file, placement, scaleMode);
    addChild(layout);
    return layout.get();
}

bool GameMain::init() {
    if (!engine::Layer::init()) return false;
    houseIndex = GameScene::_houseIndex;
    switch (houseIndex) {
        case HOUSE_CARD:
            mainNode = addLayout("card.csb", "center", 0);
            uiNode = addLayout("card_ui.csb", "center", 0);
            uiNode2 = addLayout("card_jiazi.csb", "center", 0);
            break;
        case HOUSE_MAKEUP: mainNode = addLayout("makeup.csb", "center", 0); break;
        case HOUSE_MASK: mainNode = addLayout("mask.csb", "center", 0); break;
        // Both rooms use the same character layout, so a change to dressup.csb shows in each of
        // them.
        case HOUSE_DRESSUP:
        case HOUSE_SHOW: mainNode = addLayout("dressup.csb", "center", 1); break;
        case HOUSE_EGG:
            mainNode = addLayout("caidan.csb", "center", 0);
            uiNode = addLayout("caidan_ui.csb", "bottom", 0);
            break;
        case HOUSE_NAIL: {
            mainNode = addLayout("meijia.csb", "center", 0);
            danzhiNode = addLayout("meijia_danzhi.csb", "center", 0);
            // The room stands still under the close-up's dimmer: drawn once, not every frame.
            if (engine::Node* dimmer = GameReaderManager::getNodeFromParent(danzhiNode, "heidi_lxy")) dimmer->setVeil(true);
            bottomNode = addLayout("meijia_ui5.csb", "bottom", 0);
            // Holds the addresses of the member pointers, so the loop fills the members
            // themselves: i = 0 loads meijia_ui1.csb into uiNode, i = 3 loads meijia_ui4.csb into
            // uiNode4. All four start hidden.
            engine::Node** panels[] = {&uiNode, &uiNode2, &uiNode3, &uiNode4};
            const char* files[] = {"meijia_ui1.csb", "meijia_ui2.csb", "meijia_ui3.csb", "meijia_ui4.csb"};
            for (int i = 0; i < 4; ++i) {
                *panels[i] = addLayout(files[i], "center", 0);
                (*panels[i])->setVisible(false);
            }
            // The button shown is the one leading to the other hand: with the left hand active
            // youshou_button is visible and zuoshou_button hidden, and the reverse for the right.
            const bool left = GameData::getInstance()->getIsLeftRoot();
            engine::Node* hands = GameReaderManager::getNodeFromParent(bottomNode, "changehand");
            if (engine::Node* toRight = GameReaderManager::getNodeFromParent(hands, "youshou_button")) {
                toRight->setVisible(left);
            }
            if (engine::Node* toLeft = GameReaderManager::getNodeFromParent(hands, "zuoshou_button")) {
                toLeft->setVisible(!left);
            }
            // The right hand is the left one mirrored.
            if (!left) mainNode->setScaleX(-mainNode->getScaleX());
            break;
        }
        default: break;
    }
    // Set last, so whoever reaches the layer through this pointer finds its layouts already
    // loaded.
    gameMainInstance = this;
    return true;
}

// A layout without a biyan_mask node is left as it is, so the call does nothing there.
void GameMain::Renwuzhengyan() {
    if (engine::Node* mask = GameReaderManager::getNodeFromParent(mainNode, "biyan_mask"))
        mask->setVisible(false);
}

void GameMain::RenwuBiyan() {
    if (engine::Node* mask = GameReaderManager::getNodeFromParent(mainNode, "biyan_mask"))
        mask->setVisible(true);
}
