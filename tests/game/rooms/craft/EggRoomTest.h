#pragma once
// The egg room on the real engine with the asset pack: opened as the room host opens it, driven
// with one finger and 1/60 s ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/image/Image.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/GameOther.h"
#include "game/framework/ListIconMediator.h"
#include "game/framework/ListMediator.h"
#include "game/painting/DrawImageManager.h"
#include "game/rooms/craft/MakeEgg.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameData.h"

namespace eggtest {

class EggRoomTest : public gametest::PackRoomTest {
protected:

    // Opens the room through the room host and lets the menu settle.
    MakeEgg* open() {
        engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_EGG, true));
        ticks(1);
        room = MakeEgg::makeeggInstance;
        seconds(1.2f);
        return room;
    }
    // A room change back into the egg room, as the menu's refresh button makes it.
    MakeEgg* reopen() {
        GameScene::setLoading(GameScene::gameScene, HOUSE_EGG, 0);
        seconds(0.5f);
        room = MakeEgg::makeeggInstance;
        return room;
    }

    engine::Node* egg() const { return room->getEgg(); }
    engine::Sprite* onEgg(const std::string& name) const {
        return egg()->getChildByName<engine::Sprite>(name);
    }
    engine::Node* categoryButton(int i) const {
        return room->getToolPanel()->getChildByName("zhugongjukuang")->getChildren().at(i);
    }
    ListMediator* list() const {
        return dynamic_cast<ListMediator*>(room->getListArea()->getChildByTag(MakeEgg::kTagList));
    }
    static engine::Node* cell(int index) { return GameData::getInstance()->listIconVector.at(index); }
    static engine::Sprite* cellPicture(int index) {
        return cell(index)->getChildByTag<engine::Sprite>(ListIconMediator::kTagPicture);
    }
    static bool badged(int index) {
        return cell(index)->getChildByTag(ListIconMediator::kTagFreeBadge) != nullptr;
    }

    void tap(const engine::Vec2& p) { finger.tap(p); }
    void tapNode(engine::Node* node) { tap(gametest::centreOf(node)); }
    // Category button i (1..4) and the list it opens, slid in and scrollable.
    void openList(int button) {
        tapNode(categoryButton(button));
        seconds(1.1f);
    }
    // Scrolls the list so that item `index` starts at its left edge (or as near as it goes).
    void showCell(int index) {
        float x = 0;
        for (int j = 0; j < index; ++j) x += list()->getIconSize(j).width;
        list()->getTableView()->setContentOffset(
            engine::Vec2(std::max(-x, list()->getListMinContentOffset().x), 0), false);
        ticks(1);
    }
    void tapCell(int index) {
        showCell(index);
        tapNode(cellPicture(index));
    }
    // A finger stroke through the points, then the painter's updates.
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

    // The painting engine's canvas of the egg.
    static engine::Image* canvas() {
        return DrawImageManager::getInstance()->getInitImageIcon("caidantouming.png");
    }
    static bool samePixels(const engine::Image* a, const engine::Image* b) {
        return a->dataLength() == b->dataLength() &&
               std::equal(a->data(), a->data() + a->dataLength(), b->data());
    }
    static bool canvasPristine() {
        engine::RefPtr<engine::Image> fresh = engine::Image::createFromFile("caidantouming.png");
        return samePixels(fresh.get(), canvas());
    }
    // RGBA at (x, y) of an image, rows counted from the top.
    static std::vector<uint8_t> pixel(const engine::Image* image, int x, int y) {
        const size_t off = (static_cast<size_t>(y) * image->width() + x) * 4;
        return {image->data()[off], image->data()[off + 1], image->data()[off + 2], image->data()[off + 3]};
    }

    MakeEgg* room = nullptr;
    gametest::Finger finger;
};

}  // namespace eggtest
