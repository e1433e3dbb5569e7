#pragma once
// The makeup room on the real engine with the asset pack: opened as the room host opens it,
// driven with one finger and 1/60 s ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/GameOther.h"
#include "game/painting/DrawImageManager.h"
#include "game/rooms/beauty/MakeUpMediator.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameData.h"

namespace makeuptest {

class MakeUpRoomTest : public gametest::PackRoomTest {
protected:

    // Opens the room through the room host; the tray has settled on page 1 when it returns.
    MakeUpMediator* open(bool isrefresh = false) {
        engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_MAKEUP, isrefresh));
        ticks(1);
        room = MakeUpMediator::makeupMediatorInstance;
        seconds(3.1f);
        return room;
    }
    // A room change back into the makeup room, as the menu's refresh button makes it.
    MakeUpMediator* reopen() {
        GameScene::setLoading(GameScene::gameScene, HOUSE_MAKEUP, 0);
        seconds(0.5f);
        room = MakeUpMediator::makeupMediatorInstance;
        seconds(3.1f);
        return room;
    }

    engine::Node* player() const { return room->getPlayerNode(); }
    engine::Sprite* face() const { return player()->getChildByName<engine::Sprite>("face_kongbai_makeup"); }
    engine::Sprite* onFace(const std::string& name) const {
        return face()->getChildByName<engine::Sprite>(name);
    }
    engine::Sprite* lashCanvas() const {
        return face()->getChildByName("eye_kongbai")->getChildByName<engine::Sprite>("brow_kongbai");
    }
    engine::Node* tool(const std::string& name) const {
        return GameOther::seekNodeByName(room->getBottomPanel(), name);
    }
    engine::Node* tray() const { return MakeUpMediator::_node; }

    void tap(const engine::Vec2& p) { finger.tap(p); }
    void tapNode(engine::Node* node) { tap(gametest::centreOf(node)); }

    // One swipe from a tool of the page shown, a page onwards (or back).
    void turnPage(bool onwards = true) {
        engine::Node* page = tray()->getChildren()[room->getCurrentPage()];
        engine::Node* start = nullptr;
        for (const auto& t : page->getChildren())
            if (t->getName()[0] != '_' && t->isVisible()) start = t;
        ASSERT_NE(start, nullptr);
        const engine::Vec2 from = gametest::centreOf(start);
        finger.down(from);
        ticks(1);
        for (int i = 1; i <= 10; ++i) {
            finger.move({from.x + (onwards ? -25.0f : 25.0f) * i, from.y - i});
            ticks(1);
        }
        finger.up({from.x + (onwards ? -250.0f : 250.0f), from.y - 10});
        seconds(0.3f);
    }
    // Pages are counted from 1, as the player sees them.
    void goToPage(int page) {
        while (room->getCurrentPage() + 1 < page) turnPage(true);
        while (room->getCurrentPage() + 1 > page) turnPage(false);
    }

    // Holds a tool until its floating copy is picked up and leaning (the pulse and tilt are over).
    void pickUp(engine::Node* t) {
        finger.down(gametest::centreOf(t));
        seconds(0.5f);
    }
    // Moves the finger so that the tool's tip goes through the given window points, then lets go
    // and waits for the strokes to be painted and the copy to fly home.
    void paintThrough(const std::vector<engine::Vec2>& tips);

    // The painting engine's cached canvas of that file.
    static engine::Image* canvas(const std::string& file) {
        return DrawImageManager::getInstance()->getInitImageIcon(file);
    }
    static size_t paintedPixels(engine::Image* image) {
        size_t n = 0;
        for (size_t i = 3; i < image->dataLength(); i += 4) n += image->data()[i] != 0;
        return n;
    }
    // The canvas holds its file's picture untouched.
    static bool pristine(const std::string& file) {
        engine::RefPtr<engine::Image> fresh = engine::Image::createFromFile(file);
        engine::Image* now = canvas(file);
        return fresh->dataLength() == now->dataLength() &&
               std::equal(fresh->data(), fresh->data() + fresh->dataLength(), now->data());
    }
    // The sprite shows its file (not a painted canvas).
    static bool showsFile(engine::Sprite* sprite, const std::string& file) {
        return sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }
    // RGBA of canvas point (x, y), y up from the bottom edge as the painting engine counts.
    static std::vector<uint8_t> pixel(engine::Image* image, int x, int y) {
        const size_t off = (static_cast<size_t>(image->height() - y) * image->width() + x) * 4;
        return {image->data()[off], image->data()[off + 1], image->data()[off + 2], image->data()[off + 3]};
    }

    MakeUpMediator* room = nullptr;
    gametest::Finger finger;
};

}  // namespace makeuptest

#include "game/rooms/beauty/MakeUpTool.h"

namespace makeuptest {

inline void MakeUpRoomTest::paintThrough(const std::vector<engine::Vec2>& tips) {
    engine::Node* source = room->getDropTargetNode();
    ASSERT_NE(source, nullptr) << "no tool is being dragged";
    const std::optional<MakeUpTool> t = MakeUpTool::find(source->getName());
    ASSERT_TRUE(t.has_value());
    // The tip is the finger plus a fixed offset while the copy keeps its lean and size (the
    // copy is under the finger, which the pencils' tip follows).
    engine::Sprite* icon = room->getDropIcon();
    const engine::Vec2 offset = t->tip(icon->getPosition(), icon) - icon->getPosition();
    engine::Vec2 last;
    for (const engine::Vec2& tip : tips) {
        last = tip - offset;
        finger.move(last);
        ticks(1);
    }
    finger.up(last);
    seconds(1.0f);
}

}  // namespace makeuptest
