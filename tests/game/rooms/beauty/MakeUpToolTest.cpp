#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/rooms/beauty/MakeUpTool.h"

using namespace engine;

namespace {

struct ToolCase {
    const char* name;
    MakeUpTool::Kind kind;
    const char* canvas;
    const char* canvasFile;
    const char* picture;
    int radius;
};

TEST(MakeUpToolTest, NamesChooseCanvasPictureAndRadius) {
    const ToolCase cases[] = {
        {"browbrush3", MakeUpTool::LASH, "brow_kongbai", "brow_kongbai.png", "brow3.png", 15},
        {"eye_shadow_brush2", MakeUpTool::EYE_SHADOW, "eye_shadow_kongbai", "eye_shadow_kongbai.png",
         "eye_shadow2.png", 15},
        {"blush_brush6", MakeUpTool::BLUSH, "blush_kongbai", "blush_kongbai.png", "blush6.png", 30},
        {"lipstick5", MakeUpTool::LIPSTICK, "mouth_makeup", "mouth_makeup.png", "mouth5.png", 10},
        // The number stands after the longer word; what follows the digits is ignored.
        {"lipstickshua4", MakeUpTool::LIPSTICK, "mouth_makeup", "mouth_makeup.png", "mouth4.png", 10},
        {"huawen_brush11_2", MakeUpTool::PATTERN, "quyu_huawen11_makeup", "quyu_huawen11_makeup.png",
         "huawen11_makeup.png", 30},
        {"eyeliner_pencil1", MakeUpTool::EYELINER_PENCIL, "eyeliner_kongbai", "eyeliner_kongbai.png",
         "eyeliner1.png", 10},
        {"eyebrow_pencil2", MakeUpTool::EYEBROW_PENCIL, "brow_makeup", "brow_makeup.png", "eyebrow2.png", 10},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MakeUpTool> tool = MakeUpTool::find(c.name);
        ASSERT_TRUE(tool.has_value());
        EXPECT_EQ(tool->kind, c.kind);
        EXPECT_EQ(tool->canvasName, c.canvas);
        EXPECT_EQ(tool->canvasFile, c.canvasFile);
        EXPECT_EQ(tool->picture, c.picture);
        EXPECT_EQ(tool->radius, c.radius);
    }
    EXPECT_FALSE(MakeUpTool::find("hairbox_makeup").has_value());
    EXPECT_FALSE(MakeUpTool::find("haimian").has_value());
}

class MakeUpToolTipTest : public gametest::GameTest {};

// The dragged copy: 80 x 200, held at (0.5, 0.2), 1.5 times on a window of small scale 2, so
// the window-scale (10 g, 5 g) and copy-scale (5 s, 20 s) corrections differ.
TEST_F(MakeUpToolTipTest, EachToolPaintsAtItsOwnTipOfTheLeaningCopy) {
    setWindow(1536, 2048);
    gametest::FakePictures pictures;
    pictures.add("tip_icon.png", 80, 200);
    RefPtr<Sprite> icon = Sprite::create("tip_icon.png");
    icon->setAnchorPoint({0.5f, 0.2f});
    icon->setScale(1.5f);
    icon->setRotation(-30);  // under the finger and leaning, as a dragged copy is
    const Vec2 touch(400, 300);
    icon->setPosition(touch);
    scene->addChild(icon);

    struct TipCase {
        const char* name;
        float dx, dy;
    };
    // From the grip 160 points of the copy reach its top: 240 points at scale 1.5.
    const TipCase cases[] = {
        {"browbrush1", -(120 - 20), 207.84610f - 10},  // lash: -(h..0.5 sx - 10 g), +(h..0.866 sy - 5 g)
        {"eye_shadow_brush1", -(120 - 20), 207.84610f - 10},  // the same tip as the lash brush
        {"blush_brush5", -(120 - 7.5f), 207.84610f - 30},     // -(.. - 5 s), +(.. - 20 s)
        {"huawen_brush4", -(120 - 7.5f), 207.84610f - 30},
        {"blush_brush6", -120, 60},  // h ay sy: no correction, the grip's own height
        {"blush_brush12", -120, 60},
        {"lipstick2", -120, 207.84610f},
        // The pencils draw with their point, the top of the leaning copy.
        {"eyeliner_pencil1", -120, 207.84610f},
        {"eyebrow_pencil1", -120, 207.84610f},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 tip = MakeUpTool::find(c.name)->tip(touch, icon);
        EXPECT_NEAR(tip.x, touch.x + c.dx, 1e-3);
        EXPECT_NEAR(tip.y, touch.y + c.dy, 1e-3);
    }
}

}  // namespace
