#pragma once
// The card room on the real engine with the asset pack and a renderer (the signature is checked in
// rendered pixels, and the album captures the card): opened as the room host opens it, driven with
// one finger and 1/60 s ticks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/ListIconMediator.h"
#include "game/framework/ListMediator.h"
#include "game/rooms/craft/MakeCard.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

namespace cardtest {

class MakeCardTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gametest::useAssetPack();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer = engine::SdlRenderer::createHidden(768, 1024);
        ASSERT_TRUE(renderer);
        engine::Director::getInstance()->setRenderer(renderer.get());
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
    }

    // Opens the room through the room host, as the room selection does.
    MakeCard* open() {
        engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_CARD, false));
        ticks(1);
        room = MakeCard::makecardInstance;
        seconds(1.1f);
        return room;
    }

    engine::Node* card(const std::string& name) const {
        return room->getReaderUINode()->getChildByName(name);
    }
    engine::Node* categoryButton(int i) const {
        return room->getToolPanel()->getChildByName("gongjulan")->getChildren()[i];
    }
    engine::Node* subBar() const { return room->getToolPanel()->getChildByName("zigongjulan"); }
    engine::Node* pad() const { return room->getSignaturePart()->getChildByName("kuangdi_card"); }
    engine::Node* padButton(const std::string& name) const {
        return room->getSignaturePart()->getChildByName(name);
    }
    ListMediator* list(engine::Node* area) const {
        return area ? dynamic_cast<ListMediator*>(area->getChildByTag(MakeCard::kTagList)) : nullptr;
    }
    // The item of the open list with that index (its cell), as the game state keeps it.
    engine::Node* item(int index) const { return GameData::getInstance()->listIconVector.at(index); }
    engine::Sprite* itemPicture(int index) const {
        return static_cast<engine::Sprite*>(item(index)->getChildByTag(MakeCard::kTagCellPicture));
    }
    bool hasBadge(int index) const { return item(index)->getChildByTag(MakeCard::kTagBadge) != nullptr; }

    void tap(const engine::Vec2& p) { finger.tap(p); }
    void tapNode(engine::Node* node) { tap(gametest::centreOf(node)); }
    // A category button, then the time its list needs to settle (the pad's list is slower).
    void openCategory(int i) {
        tapNode(categoryButton(i));
        seconds(i == 4 ? 1.5f : 0.6f);
    }
    // Clicks an item of the open list, as the list reports a click.
    void click(int index) {
        room->onListClick(itemPicture(index), index);
        seconds(0.6f);
    }
    // A stroke through the given window points, with the finger down on the first.
    void stroke(const std::vector<engine::Vec2>& points) {
        finger.down(points.front());
        ticks(1);
        for (const engine::Vec2& p : points) {
            finger.move(p);
            ticks(1);
        }
        finger.up(points.back());
        ticks(1);
    }
    // A point of the pad, (u, v) from its bottom-left to its top-right corner.
    engine::Vec2 onPad(float u, float v) const {
        const engine::Rect box = pad()->getWorldBoundingBox();
        return {box.minX() + u * box.size.width, box.minY() + v * box.size.height};
    }

    // The frame as the player sees it, and one window point of it (y up).
    engine::RefPtr<engine::Image> screen() { return gametest::screenPicture(); }
    static engine::Color3B at(engine::Image* image, const engine::Vec2& p) {
        const int x = static_cast<int>(p.x), y = image->height() - 1 - static_cast<int>(p.y);
        const uint8_t* px = image->data() + (static_cast<size_t>(y) * image->width() + x) * 4;
        return {px[0], px[1], px[2]};
    }
    static bool showsFile(engine::Node* node, const std::string& file) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }

    MakeCard* room = nullptr;
    gametest::Finger finger;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

}  // namespace cardtest
