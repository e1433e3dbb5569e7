/*
 * Shows a full-window splash picture and then replaces the scene with the start scene. init calls
 * onRun, which hides the banner, adds the picture and starts a timed sequence on the layer; the
 * end of that sequence calls endCallBack.
 */
#include "game/scenes/LogoMediator.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/ADManager.h"
#include "game/scenes/StartScene.h"

engine::RefPtr<LogoMediator> LogoMediator::create() { return engine::makeRef<LogoMediator>(); }

engine::RefPtr<engine::Scene> LogoMediator::createScene() {
    auto scene = engine::Scene::create();
    if (auto logo = create()) scene->addChild(logo);
    return scene;
}

void LogoMediator::onEnter() { engine::Layer::onEnter(); }

void LogoMediator::onExit() { engine::Layer::onExit(); }

bool LogoMediator::init() {
    if (!engine::Layer::init()) return false;
    onRun();
    return true;
}

void LogoMediator::onRun() {
    ADManager::hideBanner();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto splash = engine::Sprite::create("Default.png");
    splash->setPosition(win.width / 2, win.height / 2);
    // The splash is drawn for a 640 x 960 screen and covers the window.
    splash->setScale(std::max(win.width / 640, win.height / 960));
    addChild(splash);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { endCallBack(); })}));
}

void LogoMediator::endCallBack() {
    // Passes false, where the menu's home button passes true to the same function.
    engine::Director::getInstance()->replaceScene(StartScene::createScene(false));
}
