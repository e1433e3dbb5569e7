// The screenshot overlay's pictures and the photo album's layout "printscreen.csb".
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {
void frame(Canvas& c, double w, double h) {
    // A scalloped photo frame with a ribbon bow on top; the middle is left clear for the capture.
    c.roundedRect(6, 6, w - 12, h - 12, 34);
    c.soft(Palette::pink, 4, 0.35);
    c.roundedRect(26, 26, w - 52, h - 52, 22);
    c.fill(Palette::white);
    for (double x = 40; x < w - 30; x += 40) {
        c.circle(x, 14, 8);
        c.circle(x, h - 14, 8);
    }
    for (double y = 40; y < h - 30; y += 40) {
        c.circle(14, y, 8);
        c.circle(w - 14, y, 8);
    }
    c.fill(Palette::white.withAlpha(0.7));
    c.roundedRect(44, 44, w - 88, h - 88, 10);
    c.erase();
    const double bx = w / 2;
    c.polygon({{bx, 30}, {bx - 70, -6 + 20}, {bx - 70, 62}});
    c.polygon({{bx, 30}, {bx + 70, -6 + 20}, {bx + 70, 62}});
    c.soft(Palette::rose, 3);
    c.circle(bx, 30, 16);
    c.soft(Palette::rose.darker(0.1), 3);
}

// The screenshot overlay's wooden frame, drawn as nine parts (PhotoFrame in the game): corners
// kFrameCut pixels square as they are, edges stretched along their length, the middle clear. So
// each side is the same all along its middle: lengthwise grain only, the mitres inside the
// corners. A transparent rim of kFrameRim keeps the wood off the picture's edge.
constexpr int kFrameSize = 160, kFrameCut = 44, kFrameRim = 4, kFrameWood = kFrameCut - kFrameRim;
void woodFrame(Canvas& c) {
    const double n = kFrameSize, r = kFrameRim, in = kFrameCut;
    const Rgba wood = Palette::wood.lighter(0.18);
    // One mitred side at a time, from the outer edge (o) to the inner one (i), lit from the top
    // left: the top and left sides lighter, the bottom and right ones darker.
    struct Side {
        Pt o0, o1, i1, i0;
        double shade;
    };
    const Side sides[4] = {
        {{r, r}, {n - r, r}, {n - in, in}, {in, in}, 0.12},              // top
        {{r, n - r}, {r, r}, {in, in}, {in, n - in}, 0.06},              // left
        {{n - r, n - r}, {r, n - r}, {in, n - in}, {n - in, n - in}, -0.1},  // bottom
        {{n - r, r}, {n - r, n - r}, {n - in, n - in}, {n - in, in}, -0.05},  // right
    };
    c.save();
    c.roundedRect(r, r, n - 2 * r, n - 2 * r, 6);
    c.clip();
    for (const Side& side : sides) {
        const Rgba base = side.shade > 0 ? wood.lighter(side.shade) : wood.darker(-side.shade);
        c.save();
        c.polygon({side.o0, side.o1, side.i1, side.i0});
        c.clip();
        // Across the side: a rounded moulding, bright along its crown.
        const Pt om{(side.o0.x + side.o1.x) / 2, (side.o0.y + side.o1.y) / 2};
        const Pt im{(side.i0.x + side.i1.x) / 2, (side.i0.y + side.i1.y) / 2};
        c.rect(0, 0, n, n);
        c.linear(om.x, om.y, im.x, im.y,
                 {{0, base.darker(0.12)}, {0.3, base.lighter(0.22)}, {0.55, base}, {1, base.darker(0.2)}});
        // Grain: lines along the side at fixed depths, the same all along its middle.
        for (int k = 0; k < 7; ++k) {
            const double t = 0.12 + k * 0.125 + (k % 3) * 0.02;
            const Pt a{side.o0.x + (side.i0.x - side.o0.x) * t, side.o0.y + (side.i0.y - side.o0.y) * t};
            const Pt b{side.o1.x + (side.i1.x - side.o1.x) * t, side.o1.y + (side.i1.y - side.o1.y) * t};
            c.polygon({a, b});
            c.stroke(Palette::wood.darker(0.35).withAlpha(k % 2 ? 0.12 : 0.2), k % 3 ? 1.2 : 2);
        }
        c.restore();
        // The mitre joints.
        c.polygon({side.o0, side.i0});
        c.stroke(Palette::wood.darker(0.4).withAlpha(0.35), 1.2);
    }
    c.restore();
    // The outer edge and the lip round the picture, a thin gold bead on it.
    c.roundedRect(r + 0.75, r + 0.75, n - 2 * r - 1.5, n - 2 * r - 1.5, 6);
    c.stroke(Palette::wood.darker(0.45), 1.5);
    c.rect(in - 3, in - 3, n - 2 * in + 6, n - 2 * in + 6);
    c.stroke(Palette::gold.lighter(0.1), 3);
    c.rect(in - 0.75, in - 0.75, n - 2 * in + 1.5, n - 2 * in + 1.5);
    c.stroke(Palette::wood.darker(0.5), 1.5);
    c.rect(in, in, n - 2 * in, n - 2 * in);
    c.erase();
    // A little painted flower in each corner (the corners are never stretched).
    const Pt corners[4] = {{r + kFrameWood / 2.0, r + kFrameWood / 2.0}, {n - r - kFrameWood / 2.0, r + kFrameWood / 2.0},
                           {r + kFrameWood / 2.0, n - r - kFrameWood / 2.0}, {n - r - kFrameWood / 2.0, n - r - kFrameWood / 2.0}};
    const Rgba petals[4] = {Palette::pink, Palette::lilac, Palette::sky, Palette::lemon};
    for (int i = 0; i < 4; ++i) Scenery::daisy(c, corners[i].x, corners[i].y, 9, petals[i]);
}

// The frame's soft shadow, nine parts as well: dark in the middle, fading out over the
// kShadowCut pixels of each edge.
constexpr int kShadowSize = 96, kShadowCut = 40;
void softShadow(Canvas& c) {
    // Rings laid one inside the other, each as dark as makes the total follow a smooth step from
    // nothing at the edge to kDark (a straight ramp would show its start as a line).
    // The innermost ring and its rounded corners stay inside the cut, so the middle is even.
    constexpr int kRings = kShadowCut - 8;
    constexpr double kDark = 0.5;
    double before = 0;
    for (int i = 0; i < kRings; ++i) {
        const double t = (i + 1.0) / kRings, total = kDark * t * t * (3 - 2 * t);
        c.roundedRect(2 + i, 2 + i, kShadowSize - 4 - 2 * i, kShadowSize - 4 - 2 * i, 6);
        c.fill(Palette::ink.withAlpha(1 - (1 - total) / (1 - before)));
        before = total;
    }
}
}  // namespace

void addPhotos(AssetPack& pack) {
    // Screenshot overlay
    pack.picture("print_bg.png", 384, 512, [](Canvas& c) {
        c.rect(0, 0, 384, 512);
        c.linear(0, 0, 0, 512, {{0, Palette::lilac}, {1, Palette::blush}});
        Scenery::wallpaper(c, 0, 0, 384, 512, Rgba(1, 1, 1, 0), 1);
        Scenery::sparkles(c, 0, 0, 384, 512, 20, 31, Rgba(1, 1, 1, 0.8));
    });
    pack.picture("print_white.png", 1, 1, [](Canvas& c) { c.paint(Palette::white); });
    pack.picture("print_frame.png", kFrameSize, kFrameSize, woodFrame);
    pack.picture("print_shadow.png", kShadowSize, kShadowSize, softShadow);
    pack.picture("print_close.png", 96, 96, [](Canvas& c) { Art::roundButton(c, 48, 44, 40, Palette::rose, Art::Glyph::Close); });
    pack.picture("print_email.png", 200, 96, [](Canvas& c) { Art::boxButton(c, 6, 8, 188, 80, Palette::blue.lighter(0.2), Art::Glyph::Envelope); });
    pack.picture("print_photos.png", 200, 96, [](Canvas& c) { Art::boxButton(c, 6, 8, 188, 80, Palette::leaf, Art::Glyph::Save); });

    // Album
    pack.picture("print_bg1.png", 640, 860, [](Canvas& c) { frame(c, 640, 860); });
    pack.picture("print_close1.png", 110, 110, [](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::rose, Art::Glyph::Trash); });
    pack.picture("print_photos1.png", 110, 110, [](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::leaf, Art::Glyph::Tick); });
    pack.picture("print_email1.png", 110, 110, [](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::blue.lighter(0.2), Art::Glyph::Envelope); });
    pack.picture("print_back.png", 110, 110, [](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::orange, Art::Glyph::Left); });
    addLayout(pack, "printscreen.csb", [] {
        LNode root = LNode::node("printscreen");
        root.add(LNode::sprite("print_bg1", "print_bg1.png").at(384, 540));
        // The capture fills this area (3:4 like the design window).
        root.add(LNode::node("jietu_quyu", 552, 736).anchor(0.5, 0.5).at(384, 540));
        root.add(LNode::sprite("print_close1", "print_close1.png").at(150, 70));
        root.add(LNode::sprite("print_email1", "print_email1.png").at(300, 70));
        root.add(LNode::sprite("print_photos1", "print_photos1.png").at(468, 70));
        root.add(LNode::sprite("print_back", "print_back.png").at(618, 70));
        return root;
    });
}

}  // namespace assetgen
