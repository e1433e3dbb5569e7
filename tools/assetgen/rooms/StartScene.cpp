// The start scene's title skeleton "kaichang": intro "kaichangkaishi", loop "kaichangchixu",
// the start button in slot "anjian" on bone "bone33" (the code spins that bone when pressed).
#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Girl.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Skeleton.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {
// The portrait, the blink picture and the blink's offset all use this one scale. If they differed,
// the closed lids would no longer lie over the painted eyes.
constexpr double kPortrait = 400.0 / Girl::kHairW;  // the portrait region's scale of the hair box
}  // namespace

// Builds the skeleton in steps that lean on each other by name: regions are the pictures, bones
// the moving points, slots hang a region on a bone, and the animations key those bones and slots.
// Regions are drawn y down, while bones and slots are placed y up.
void addStartScene(AssetPack& pack) {
    Skeleton s("kaichang");
    s.region("bg", 768, 1024, [](Canvas& c) {
        Scenery::sky(c, 0, 1024, Palette::sky.darker(0.05), Palette::blush.lighter(0.4));
        // Sixteen rays 22.5 degrees apart close the full circle. Each restores the canvas, or the
        // turns would add up.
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
    s.region("cloud", 220, 110, [](Canvas& c) { Scenery::cloud(c, 110, 62, 150); });
    s.region("title", 700, 200, [](Canvas& c) {
        Art::logo(c, 350, 98, 124);
        Scenery::sparkles(c, 10, 10, 680, 180, 8, 4, Palette::white);
    });
    s.region("girl", 400, 560, [](Canvas& c) {
        // Her portrait in an arched frame: the frame's foot goes behind the title, so she is
        // never cut straight across, and her pink top no longer meets the pink title.
        cairo_t* cr = c.cr();
        auto arch = [cr](double inset) {
            // The radius shrinks by the same amount as the sides move in, so the arc starts at 200
            // - r = 16 + inset, exactly where the straight side ends.
            const double r = 184 - inset;
            cairo_new_path(cr);
            cairo_move_to(cr, 16 + inset, 510 - inset);
            cairo_line_to(cr, 16 + inset, 200);
            cairo_arc(cr, 200, 200, r, M_PI, 2 * M_PI);
            cairo_line_to(cr, 384 - inset, 510 - inset);
            cairo_close_path(cr);
        };
        arch(0);
        c.radial(200, 250, 20, 330, {{0, Palette::white}, {0.7, Palette::lilac.lighter(0.55)}, {1, Palette::lilac.lighter(0.3)}});
        c.save();
        // The clip's edge lies under the gold band, which is 14 wide round inset 4 and so reaches
        // from -3 to 11. The portrait's cut edge is thus hidden.
        arch(6);
        c.clip();
        c.save();
        c.scale(kPortrait, kPortrait);
        Girl::portrait(c, 2, Palette::teal, Palette::rose.lighter(0.2), Palette::pink);
        c.restore();
        // Lifts the clip as well as the scale. With the clip still on, the outer part of the frame
        // would be cut away.
        c.restore();
        arch(4);
        c.stroke(Palette::gold.darker(0.25), 14);
        arch(4);
        c.stroke(Palette::gold.lighter(0.3), 9);
        arch(11);
        c.stroke(Palette::white.withAlpha(0.85), 3);
        for (int i = 0; i < 5; ++i) {
            // The angles 198, 234, 270, 306 and 342 degrees all lie over the top, as y runs down
            // here. Radius 180 is that of arch(4), so the hearts sit on the gold band.
            const double a = M_PI * (1.1 + 0.2 * i);
            c.heart(200 + std::cos(a) * 180, 200 + std::sin(a) * 180, 22);
            c.soft(Palette::rose.lighter(0.15), 2, 0.4);
        }
    });
    for (int i = 0; i < 4; ++i) {
        s.region("egg" + std::to_string(i + 1), 110, 140, [i](Canvas& c) {
            c.groundShadow(55, 128, 40, 8, 0.25);
            Art::paintEgg(c, 55, 66, 46, 60, Palette::item(i * 2 + 1, 8), i * 3 + 1, Palette::white);
        });
    }
    // Her blink, laid over the portrait's eyes (the portrait is the hair box at 400 / 640).
    s.region("blink", 200, 100, [](Canvas& c) {
        // Picture centre = the eye group's centre, drawn in the eye group's own space.
        c.translate(100 - Girl::kEyesW / 2.0 * kPortrait, 50 - Girl::kEyesH / 2.0 * kPortrait);
        c.scale(kPortrait, kPortrait);
        for (double x : {78.0, 222.0}) {
            c.ellipse(x, 82, 56, 64);
            c.fill(Palette::skin.lighter(0.12));
        }
        Girl::closedEyes(c);
    });
    s.region("twinkle", 48, 48, [](Canvas& c) {
        Art::sparkle(c, 24, 24, 22, Palette::gold.lighter(0.35));
        Art::sparkle(c, 24, 24, 11, Palette::white);
    });
    s.region("anjian", 200, 200, [](Canvas& c) {
        Art::roundButton(c, 100, 96, 88, Palette::rose, Art::Glyph::None);
        // The triangle's centre of gravity is (100, 96), the button's own centre, so it looks
        // centred although its box is not.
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

    // Slots are drawn in the order they are added, so the title covers the foot of the girl's
    // frame and the stars come in front of everything.
    s.slot("bg", "bg", "bg", 384, 512);
    s.slot("cloud1", "cloud1", "cloud", 0, 0);
    s.slot("cloud2", "cloud2", "cloud", 0, 0);
    s.slot("girl", "girl", "girl", 0, 0);
    s.slot("title", "title", "title", 0, 0);
    // Lifting the picture by 60 puts the bone 10 above its lower edge, near the foot of the egg.
    // Eggs therefore grow from the ground and rock on their base.
    for (int i = 0; i < 4; ++i) s.slot("egg" + std::to_string(i + 1), "egg" + std::to_string(i + 1), "egg" + std::to_string(i + 1), 0, 60);
    s.slot("anjian", "bone33", "anjian", 0, 0);
    // The eye group's centre, from the portrait's centre (y up).
    constexpr double kBlinkY = 280 - (Girl::kHairFaceY + Girl::kEyesY + Girl::kEyesH / 2.0) * kPortrait;
    // Hanging on the girl's bone, the lids follow the portrait through its rise and its bobbing.
    s.slot("blink", "girl", "blink", 0, kBlinkY).attachment = "";
    const Pt twinkles[6] = {{70, 760}, {300, 930}, {470, 980}, {700, 700}, {600, 940}, {130, 600}};
    for (int i = 0; i < 6; ++i) {
        const std::string b = "twinkle" + std::to_string(i + 1);
        s.bone(b, "root", twinkles[i].x, twinkles[i].y);
        // Alpha 0 keeps the stars unseen through the intro, which has no keys for them.
        s.slot(b, b, "twinkle", 0, 0).color = {255, 255, 255, 0};
    }

    // Keys are offsets from the bones' resting places. Every track ends at offset 0 or scale 1 by
    // 1.6 seconds, so all the parts have settled when the intro is over.
    auto& intro = s.animation("kaichangkaishi", 1.6);
    intro.bones["title"].translate = {{0, 0, 500}, {0.5, 0, -20}, {0.65, 0, 10}, {0.8, 0, 0}};
    intro.bones["title"].scale = {{0, 0.6, 0.6}, {0.5, 1.1, 0.9}, {0.8, 1, 1}};
    intro.bones["girl"].translate = {{0, 0, -700}, {0.3, 0, -700}, {0.8, 0, 20}, {1.0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        // The eggs pop up 0.12 apart, from 0.6 to 0.96. The second zero key holds each at nothing
        // until its turn; without it the egg would swell slowly from the start.
        const double t0 = 0.6 + i * 0.12;
        intro.bones["egg" + std::to_string(i + 1)].scale = {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.2, 1.2, 1.2}, {t0 + 0.32, 1, 1}};
    }
    intro.bones["bone33"].scale = {{0, 0, 0}, {1.1, 0, 0}, {1.35, 1.2, 1.2}, {1.5, 1, 1}};
    // The clouds start outside the screen: 150 - 300 puts the first one's centre at -150, and with
    // a half width of 110 its right edge is at -40.
    intro.bones["cloud1"].translate = {{0, -300, 0}, {1.6, 0, 0}};
    intro.bones["cloud2"].translate = {{0, 300, 0}, {1.6, 0, 0}};

    // The bob, wobble, pulse and twinkle calls below repeat this length of 2.4, so a new length
    // has to be changed in each of them too.
    auto& loop = s.animation("kaichangchixu", 2.4);
    Skeleton::bob(loop.bones["title"], 2.4, 0, 10);
    Skeleton::bob(loop.bones["girl"], 2.4, 0, 6, 1, 0.25);
    for (int i = 0; i < 4; ++i) Skeleton::wobble(loop.bones["egg" + std::to_string(i + 1)], 2.4, 8, 2, i * 0.2);
    Skeleton::pulse(loop.bones["bone33"], 2.4, 1.1, 1.1, 2);
    Skeleton::bob(loop.bones["cloud1"], 2.4, 30, 0);
    Skeleton::bob(loop.bones["cloud2"], 2.4, -26, 0);
    // Life while she waits: a blink, and stars twinkling in turn round the title.
    Skeleton::flash(loop.slots["blink"], "blink", 1.7, 0.12);
    for (int i = 0; i < 6; ++i) {
        const std::string b = "twinkle" + std::to_string(i + 1);
        Skeleton::twinkle(loop.bones[b], loop.slots[b], 2.4, 1, i / 6.0);
    }
    addSkeleton(pack, s);
}

}  // namespace assetgen
