#pragma once
// The dress-up room on the real engine with the asset pack: opened as the room host opens it,
// driven with one finger and 1/60 s ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/GameOther.h"
#include "game/framework/ListIconMediator.h"
#include "game/framework/ListMediator.h"
#include "game/rooms/beauty/DressUpMediator.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameData.h"

namespace dressuptest {

class DressUpRoomTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gametest::useAssetPack();
        DressUpMediator::isFromEgg = false;
        DressUpMediator::isFromDressUp = false;
        DressUpMediator::isState = true;
    }
    void TearDown() override {
        GameTest::TearDown();
        for (engine::RenderTarget* t : held) t->release();
    }

    // Opens the room through the room host; the buttons have flown in when it returns.
    DressUpMediator* open() {
        engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_DRESSUP, true));
        ticks(1);
        room = DressUpMediator::dressupMediatorInstance;
        seconds(3.1f);
        return room;
    }

    // A capture as the other rooms store them: retained once, kept until the test ends.
    engine::RenderTarget* capture(int w, int h) {
        engine::RefPtr<engine::RenderTarget> t = engine::RenderTarget::create(w, h);
        t->retain();
        held.push_back(t.get());
        return t.get();
    }
    // A painted egg as the egg room leaves it in the room host's list.
    engine::RenderTarget* addEgg() {
        engine::RenderTarget* egg = capture(379, 524);
        egg->retain();  // the list's own reference, as the egg room gives it
        GameScene::eggVector.push_back(egg);
        return egg;
    }

    engine::Node* girl() const { return room->getPlayerNode()->getChildByName("girl_kongbai_dressup"); }
    engine::Sprite* onGirl(const std::string& name) const { return girl()->getChildByName<engine::Sprite>(name); }
    engine::Node* button(const std::string& name) const { return room->getButtonColumn()->getChildByName(name); }
    ListMediator* list() const {
        return dynamic_cast<ListMediator*>(room->getListRegion()->getChildByTag(DressUpMediator::kTagList));
    }
    static engine::Node* cell(int index) { return GameData::getInstance()->listIconVector.at(index); }
    static bool badged(int index) { return cell(index)->getChildByTag(DressUpMediator::kTagBadge) != nullptr; }

    void tap(const engine::Vec2& p) { finger.tap(p); }
    void tapNode(engine::Node* node) { tap(gametest::centreOf(node)); }
    // Taps a category button and waits until its list has slid in and played its hint.
    void openList(const std::string& name) {
        tapNode(button(name));
        seconds(0.8f);
    }
    void tapCell(int index) { tapNode(cell(index)->getChildByTag(ListIconMediator::kTagPicture)); }

    DressUpMediator* room = nullptr;
    gametest::Finger finger;
    std::vector<engine::RenderTarget*> held;
};

}  // namespace dressuptest
