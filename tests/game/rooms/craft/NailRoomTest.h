#pragma once
// The nail room on the real engine with the asset pack, opened as the room host opens it and
// driven with one finger and 1/60 s ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/TableView.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/GameOther.h"
#include "game/framework/ListIconMediator.h"
#include "game/framework/ListMediator.h"
#include "game/painting/DrawImageManager.h"
#include "game/rooms/craft/MakeZhijia.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

namespace nailtest {

class NailRoomTest : public gametest::PackRoomTest {
protected:

    // A new room host with the nail room, as after the room selection opened it.
    MakeZhijia* open() {
        engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_NAIL, false));
        ticks(1);
        room = MakeZhijia::makeeggInstance;
        return room;
    }
    // The hand switch: the room is built anew for the other hand.
    MakeZhijia* switchHands() {
        engine::Node* hands = bottom("changehand");
        engine::Node* button = hands->getChildByName("youshou_button");
        if (!button->isVisible()) button = hands->getChildByName("zuoshou_button");
        tapNode(button);
        seconds(0.5f);
        room = MakeZhijia::makeeggInstance;
        return room;
    }

    static GameMain* layers() { return GameMain::gameMainInstance; }
    static engine::Node* bottom(const std::string& name) { return layers()->bottomNode->getChildByName(name); }
    engine::Node* main(const std::string& name) const { return room->getReaderUINode()->getChildByName(name); }
    static engine::Node* danzhi() { return layers()->danzhiNode->getChildByName("danzhi"); }
    engine::Sprite* onNail(const std::string& name) const {
        return room->getCloseUpNail()->getChildByName<engine::Sprite>(name);
    }
    engine::Node* handSlot(int child) const { return main("quanshou")->getChildren().at(child); }
    engine::Node* category(int type) const { return room->getCategoryPanel()->getChildren().at(type); }
    engine::Node* barButton(int n) const {
        return room->getStoneBar()->getChildByName("zuan_tiaozhengkuang")->getChildByName(
            "_tzanniu" + std::to_string(n) + "_lxy");
    }

    void tap(const engine::Vec2& p) { finger.tap(p); }
    void tapNode(engine::Node* node) { tap(gametest::centreOf(node)); }

    // Opens finger i's close-up and lets it grow.
    void openFinger(int i) {
        tapNode(main("zhijia")->getChildren().at(i));
        seconds(0.6f);
    }
    // Opens a list and lets it slide in.
    void openList(int type) {
        tapNode(category(type));
        seconds(1.1f);
    }
    static engine::Node* cell(int index) { return GameData::getInstance()->listIconVector.at(index); }
    static engine::Sprite* picture(int index) {
        return cell(index)->getChildByTag<engine::Sprite>(ListIconMediator::kTagPicture);
    }
    static bool badged(int index) { return cell(index)->getChildByTag(ListIconMediator::kTagFreeBadge) != nullptr; }
    // Taps an item of the open list where it is on screen (the first six show).
    void tapItem(int index) { tapNode(picture(index)); }
    // Chooses an item and lets it fly to the nail.
    void chooseItem(int index) {
        tapItem(index);
        seconds(0.6f);
    }
    // A stroke through the given window points; the painter gets time to paint it all.
    void stroke(const std::vector<engine::Vec2>& points) {
        finger.down(points.front());
        ticks(1);
        for (size_t i = 1; i < points.size(); ++i) {
            finger.move(points[i]);
            ticks(1);
        }
        finger.up(points.back());
        seconds(0.5f);
    }
    // The nail's centre on screen (the close-up grown).
    engine::Vec2 nailCentre() const { return gametest::centreOf(onNail("_zhijia_1_danzhi_kongbai")); }

    static engine::Image* canvas(const std::string& file) {
        return DrawImageManager::getInstance()->getInitImageIcon(file);
    }
    static size_t paintedPixels(const engine::Image* image) {
        size_t n = 0;
        for (size_t i = 3; i < image->dataLength(); i += 4) n += image->data()[i] != 0;
        return n;
    }
    static bool samePicture(const engine::Image& a, const engine::Image& b) {
        return a.dataLength() == b.dataLength() && std::equal(a.data(), a.data() + a.dataLength(), b.data());
    }
    static bool showsFile(engine::Sprite* sprite, const std::string& file) {
        return sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }

    MakeZhijia* room = nullptr;
    gametest::Finger finger;
};

}  // namespace nailtest
