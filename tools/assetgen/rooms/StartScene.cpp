// The start scene's title skeleton "kaichang": intro "kaichangkaishi", loop "kaichangchixu",
// the start button in slot "anjian" on bone "bone33" (the code spins that bone when pressed).
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Girl.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Skeleton.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

void addStartScene(AssetPack& pack) {
    Skeleton s("kaichang");
    s.region("bg", 768, 1024, [](Canvas& c) {
        Scenery::sky(c, 0, 1024, Palette::sky.darker(0.05), Palette::blush.lighter(0.4));
        for (int i = 0; i < 16; ++i) {
            c.save();
            c.translate(384, 700);
            c.rotate(i * 22.5);
            c.polygon({{-50, 0}, {50, 0}, {0, -1200}});
            c.fill(Rgba(1, 1, 1, 0.14));
            c.restore();
        }
        Scenery::hill(c, 120, 640, 420, 1024, Palette::grass);
        Scenery::hill(c, 640, 680, 400, 1024, Palette::mint.darker(0.12));
        Scenery::grass(c, 880, 1024, 768, 7);
        for (int i = 0; i < 9; ++i) Scenery::tulip(c, 30 + i * 88, 960 + (i % 2) * 20, 70, Palette::item(i, 9, 0.6, 1));
        Scenery::bunting(c, -10, 60, 778, 60, 90, 11);
    });
    s.region("cloud", 220, 110, [](Canvas& c) { Scenery::cloud(c, 110, 60, 200); });
    s.region("title", 700, 200, [](Canvas& c) {
        Art::logo(c, 350, 98, 124);
        Scenery::sparkles(c, 10, 10, 680, 180, 8, 4, Palette::white);
    });
    s.region("girl", 400, 560, [](Canvas& c) {
        c.scale(400.0 / Girl::kHairW, 400.0 / Girl::kHairW);
        Girl::portrait(c, 2, Palette::teal, Palette::rose.lighter(0.2), Palette::pink);
    });
    for (int i = 0; i < 4; ++i) {
        s.region("egg" + std::to_string(i + 1), 110, 140, [i](Canvas& c) {
            c.groundShadow(55, 128, 40, 8, 0.25);
            Art::paintEgg(c, 55, 66, 46, 60, Palette::item(i * 2 + 1, 8), i * 3 + 1, Palette::white);
        });
    }
    s.region("anjian", 200, 200, [](Canvas& c) {
        Art::roundButton(c, 100, 96, 88, Palette::rose, Art::Glyph::None);
        c.polygon({{80, 56}, {140, 96}, {80, 136}});
        c.soft(Palette::white, 4, 0);
    });

    s.bone("root");
    s.bone("bg", "root");
    s.bone("cloud1", "root", 150, 880);
    s.bone("cloud2", "root", 620, 820);
    s.bone("girl", "root", 384, 742);
    s.bone("title", "root", 384, 545);
    const double eggX[4] = {120, 250, 520, 650};
    for (int i = 0; i < 4; ++i) s.bone("egg" + std::to_string(i + 1), "root", eggX[i], 190 + (i % 2) * 30);
    s.bone("bone33", "root", 376, 378);

    s.slot("bg", "bg", "bg", 384, 512);
    s.slot("cloud1", "cloud1", "cloud", 0, 0);
    s.slot("cloud2", "cloud2", "cloud", 0, 0);
    s.slot("girl", "girl", "girl", 0, 0);
    s.slot("title", "title", "title", 0, 0);
    for (int i = 0; i < 4; ++i) s.slot("egg" + std::to_string(i + 1), "egg" + std::to_string(i + 1), "egg" + std::to_string(i + 1), 0, 60);
    s.slot("anjian", "bone33", "anjian", 0, 0);

    auto& intro = s.animation("kaichangkaishi", 1.6);
    intro.bones["title"].translate = {{0, 0, 500}, {0.5, 0, -20}, {0.65, 0, 10}, {0.8, 0, 0}};
    intro.bones["title"].scale = {{0, 0.6, 0.6}, {0.5, 1.1, 0.9}, {0.8, 1, 1}};
    intro.bones["girl"].translate = {{0, 0, -700}, {0.3, 0, -700}, {0.8, 0, 20}, {1.0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const double t0 = 0.6 + i * 0.12;
        intro.bones["egg" + std::to_string(i + 1)].scale = {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.2, 1.2, 1.2}, {t0 + 0.32, 1, 1}};
    }
    intro.bones["bone33"].scale = {{0, 0, 0}, {1.1, 0, 0}, {1.35, 1.2, 1.2}, {1.5, 1, 1}};
    intro.bones["cloud1"].translate = {{0, -300, 0}, {1.6, 0, 0}};
    intro.bones["cloud2"].translate = {{0, 300, 0}, {1.6, 0, 0}};

    auto& loop = s.animation("kaichangchixu", 2.4);
    Skeleton::bob(loop.bones["title"], 2.4, 0, 10);
    Skeleton::bob(loop.bones["girl"], 2.4, 0, 6, 1, 0.25);
    for (int i = 0; i < 4; ++i) Skeleton::wobble(loop.bones["egg" + std::to_string(i + 1)], 2.4, 8, 2, i * 0.2);
    Skeleton::pulse(loop.bones["bone33"], 2.4, 1.1, 1.1, 2);
    Skeleton::bob(loop.bones["cloud1"], 2.4, 30, 0);
    Skeleton::bob(loop.bones["cloud2"], 2.4, -26, 0);
    addSkeleton(pack, s);
}

}  // namespace assetgen
