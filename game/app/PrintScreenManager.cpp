#include "game/app/PrintScreenManager.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameScene.h"
#include "game/state/HouseType.h"
#include "game/app/HostBridge.h"

PrintScreenManager* PrintScreenManager::getInstance() {
    static PrintScreenManager* instance = new PrintScreenManager();
    return instance;
}

engine::RenderTarget* PrintScreenManager::printScreen() {
    saved = false;
    if (!screen) {
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        screen = engine::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!screen) return nullptr;
    }
    GameScene* host = GameScene::gameScene;
    if (!host) return screen.get();
    engine::Node* menu = host->getChildByTag(GameScene::kTagMenu);
    engine::Node* ui = GameMain::gameMainInstance ? GameMain::gameMainInstance->uiNode : nullptr;
    screen->begin();
    if (menu) menu->setVisible(false);
    if (GameScene::_houseIndex == HOUSE_EGG && ui) ui->setVisible(false);
    screen->visitNode(host);
    screen->end();
    if ((GameScene::_houseIndex == HOUSE_EGG || GameScene::_houseIndex == HOUSE_CARD) && ui)
        ui->setVisible(true);
    if (menu) menu->setVisible(true);
    return screen.get();
}

void PrintScreenManager::savePrintScreen() {
    mode = PRINT_SAVE;
    beginSavePrintScreen();
}

void PrintScreenManager::sharePrintScreen() {
    mode = PRINT_SHARE;
    beginSavePrintScreen();
}

void PrintScreenManager::sendEmailPrintScreen() {
    mode = PRINT_EMAIL;
    beginSavePrintScreen();
}

void PrintScreenManager::beginSavePrintScreen() {
    // No capture (its render target could not be made): there is no picture for the host to
    // save, share or mail, so it is not asked.
    if (!screen) {
        engine::Log::warning("screen capture: no picture to save, share or mail");
        return;
    }
    if (!saved) {
        HostBridge* bridge = HostBridge::get();
        const auto path = bridge ? bridge->callStaticString("helper", "getSDPictures", "()Ljava/lang/String;")
                                 : std::nullopt;
        // No method, or no path to write to: nothing is written, the host is still asked.
        // A write that failed (a full disk) is another matter: the host would save, share or mail
        // a picture that is not there, so it is not asked, and the next request writes again.
        if (path && !path->empty() && !screen->saveToFile(*path)) return;
    }
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        // Each request keeps its own operation: a share asked for within 0.2 s of a save must
        // not turn the save into a second share.
        const int requested = mode;
        scene->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.2f), engine::CallFunc::create([this, requested] {
                 mode = requested;
                 savePrintScreening();
             })}));
    }
    saved = true;
}

void PrintScreenManager::savePrintScreening() {
    HostBridge* bridge = HostBridge::get();
    if (!bridge) return;
    switch (mode) {
        case PRINT_SAVE: bridge->callStaticVoid("helper", "savePrintScreen", "()V"); break;
        case PRINT_SHARE: bridge->callStaticVoid("helper", "sharePrintScreen", "()V"); break;
        case PRINT_EMAIL: bridge->callStaticVoid("helper", "sendEmailPrintScreen", "()V"); break;
        default: break;
    }
}
