#pragma once
// The spa room on the real engine with the asset pack: opened as the room host opens it, driven
// with one finger and 1/60 s ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameOther.h"
#include "game/painting/DrawImageManager.h"
#include "game/rooms/beauty/MaskMediator.h"
#include "game/rooms/beauty/MaskToolTip.h"
#include "game/scenes/GameScene.h"

namespace masktest {

// Where a tool acts for the finger at a point, with its dragged copy.
using TipRule = std::function<engine::Vec2(const engine::Vec2&, engine::Sprite*)>;
// The tools that act under the finger itself.
inline engine::Vec2 underFinger(const engine::Vec2& touch, engine::Sprite*) {
    return touch;
}

class MaskRoomTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gametest::useAssetPack();
        // The sound front outlives a test; no loop of an earlier one may still count as on.
        GameSoundManager::getInstance()->stopAllEffect();
        logListener = engine::Log::addListener([this](engine::Log::Level, const std::string& line) {
            if (line.rfind("missing", 0) == 0) warnings.push_back(line);
        });
    }
    // The pack has every file and node the room asks for.
    void TearDown() override {
        engine::Log::removeListener(logListener);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        GameTest::TearDown();
    }

    // Opens the room through the room host; the tray has slid in to page 1 when it returns.
    MaskMediator* open(bool isrefresh = false) {
        engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_MASK, isrefresh));
        ticks(1);
        room = MaskMediator::makeupMediatorInstance;
        seconds(3.1f);
        return room;
    }

    engine::Node* onFace(const std::string& name) const {
        return room->getPlayerNode()->getChildByName(name);
    }
    engine::Sprite* maskLayer() const {
        return room->getPlayerNode()->getChildByName<engine::Sprite>("mianmo_kongbai");
    }
    engine::Node* tool(const std::string& name) const {
        return GameOther::seekNodeByName(MaskMediator::_node, name);
    }
    bool eyesClosed() const { return onFace("biyan_mask")->isVisible(); }

    // Swipes the tray from one of its visible tools until the page (counted from 1) shows.
    void goToPage(int page) {
        while (room->getCurrentPage() + 1 != page) {
            const bool onwards = room->getCurrentPage() + 1 < page;
            engine::Node* shown = MaskMediator::_node->getChildren()[room->getCurrentPage()];
            engine::Node* start = nullptr;
            for (const auto& t : shown->getChildren())
                if (t->isVisible() && t->getName()[0] != '_' && t->getContentSize().width > 0) start = t;
            ASSERT_NE(start, nullptr);
            const engine::Vec2 from = gametest::centreOf(start);
            const engine::Vec2 to(from.x + (onwards ? -300.0f : 300.0f), from.y - 10);
            finger.down(from);
            ticks(1);
            finger.move(to);
            ticks(1);
            finger.up(to);
            seconds(0.3f);
        }
    }

    // The page that holds a tool, wherever the layout puts it.
    void goToPageOf(const std::string& name) {
        const auto& pages = MaskMediator::_node->getChildren();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].get() == tool(name)->getParent()) goToPage(static_cast<int>(i) + 1);
    }

    // Holds a tool until its copy is picked up, has pulsed and leans.
    void pickUp(const std::string& name) {
        finger.down(gametest::centreOf(tool(name)));
        seconds(0.6f);
        ASSERT_NE(room->getDropIcon(), nullptr) << name << " was not picked up";
    }
    // Moves the finger so that the tool's tip (by `rule`) goes through the window points.
    engine::Vec2 moveTipThrough(const std::vector<engine::Vec2>& tips, const TipRule& rule) {
        const engine::Vec2 offset = rule({0, 0}, room->getDropIcon());
        engine::Vec2 last;
        for (const engine::Vec2& tip : tips) {
            last = tip - offset;
            finger.move(last);
            ticks(1);
        }
        return last;
    }
    // Drags a tool's tip through the points, lets go and waits for the copy to fly home.
    void useTool(const std::string& name, const std::vector<engine::Vec2>& tips, const TipRule& rule) {
        pickUp(name);
        finger.up(moveTipThrough(tips, rule));
        seconds(0.5f);
    }
    // The finger at the point with a short wiggle (a tool that acts under the finger itself).
    void wiggleAt(const engine::Vec2& p) {
        for (float dx : {-6.0f, 6.0f, 0.0f}) {
            finger.move({p.x + dx, p.y + dx * 0.5f});
            ticks(1);
        }
    }

    // Window points across the middle of the mask layer.
    std::vector<engine::Vec2> acrossFace() const {
        const engine::Rect box = maskLayer()->getWorldBoundingBox();
        std::vector<engine::Vec2> points;
        for (int i = 0; i <= 10; ++i)
            points.emplace_back(box.minX() + box.size.width * (0.2f + 0.06f * i), box.midY() + 40);
        return points;
    }

    static bool looping(const std::string& name) {
        const auto& names = GameSoundManager::getInstance()->getLoopEffectNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // The emitters among a node's children made from a particle definition.
    static std::vector<engine::ParticleSystem*> emittersOf(engine::Node* parent, const std::string& file) {
        std::vector<engine::ParticleSystem*> out;
        for (const auto& child : parent->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get()); p && p->getFileName() == file)
                out.push_back(p);
        return out;
    }
    // The sprite shows its file (not a painted canvas).
    static bool showsFile(engine::Sprite* sprite, const std::string& file) {
        return sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }

    static engine::Image* maskCanvas() {
        return DrawImageManager::getInstance()->getInitImageIcon("mianmo_kongbai.png");
    }
    static size_t paintedPixels(engine::Image* image) {
        size_t n = 0;
        for (size_t i = 3; i < image->dataLength(); i += 4) n += image->data()[i] != 0;
        return n;
    }

    // RGBA of the mask canvas under a window point (the canvas counts rows from its top).
    std::vector<uint8_t> maskPixel(const engine::Vec2& world) const { return pixelOf(maskCanvas(), world); }
    // The same pixel of a picture of the mask layer's size.
    std::vector<uint8_t> pixelOf(engine::Image* image, const engine::Vec2& world) const {
        const engine::Vec2 p = maskLayer()->convertToNodeSpace(world);
        const size_t off = (static_cast<size_t>(image->height() - static_cast<int>(p.y)) * image->width() +
                            static_cast<int>(p.x)) *
                           4;
        return {image->data()[off], image->data()[off + 1], image->data()[off + 2], image->data()[off + 3]};
    }

    MaskMediator* room = nullptr;
    gametest::Finger finger;
    std::vector<std::string> warnings;
    int logListener = 0;
};

}  // namespace masktest
