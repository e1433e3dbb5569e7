// The nail room: the hand "meijia.csb", the close-up "meijia_danzhi.csb" (its nail centred on
// (384, 573.5), the point the dress-up and show rooms expect), the list, category, rhinestone,
// brush-size and hand-switch panels, and every shape, polish, glitter, pattern and stone.
// Shapes, paint surfaces and painted pictures share one size; the first shape layer is opaque
// exactly on the nail, so paint stays on it.
#include <cmath>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/rooms/HandParts.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

using H = HandParts;
// These counts set the loops in addNail and also divide the hue range below, so raising one adds
// pictures and at the same time recolours the existing ones. A new pattern also needs its own case
// in nailPattern, because numbers past 19 fall into the default.
constexpr int kShapes = 12, kPolishes = 12, kGlitters = 13, kPatterns = 20, kStones = 12;
constexpr double kHandX = 384, kHandY = 540;  // the hand's centre in the main layout

// Both arguments are scaled by five, so the ratio is still n / kPolishes: polish 3 asks for 15 of
// 60.
Rgba polish(int n) { return Palette::item(n * 5, kPolishes * 5, 0.75, 0.95); }
// The added 3 shifts the glitters by three sevenths of a step, so glitter 1 asks for 10 of 91
// instead of 7 of 91.
Rgba glitter(int n) { return Palette::item(n * 7 + 3, kGlitters * 7, 0.55, 1); }

// Paints pattern n (1 to 20) over the whole nail-sized rectangle without clipping to a nail. The
// list icon clips it itself, while the close-up picture stays rectangular so that one picture
// serves every shape. Picture y runs downwards: the fingertip is at y = 0 and the cuticle at y =
// h.
void nailPattern(Canvas& c, int n) {
    const double w = H::kNailW, h = H::kNailH;
    const Rgba a = Palette::item(n * 3, kPatterns * 3, 0.7, 0.95), b = Palette::white;
    // Numbers 1 to 12 map to motifs 0 to 11. The rows cover 0.18 h to 0.44 h and 0.55 h to 0.81 h,
    // and the second swaps the two colours.
    if (n <= 12) {
        // Bands of the shared motifs, two rows.
        Art::motif(c, n - 1, 0, h * 0.18, w, h * 0.26, a, b);
        Art::motif(c, n - 1, 0, h * 0.55, w, h * 0.26, b, a);
        return;
    }
    switch (n) {
        case 13:  // French tip
            c.rect(0, 0, w, h * 0.28);
            c.fill(b);
            break;
        case 14:  // half moon
            c.ellipse(w / 2, h, w * 0.45, h * 0.3);
            c.fill(a);
            break;
        case 15:  // big heart
            c.heart(w / 2, h * 0.5, w * 0.75);
            c.soft(a, 2);
            break;
        case 16:  // daisy
            Scenery::daisy(c, w / 2, h * 0.45, w * 0.32, b);
            break;
        case 17:  // painted egg
            Art::paintEgg(c, w / 2, h * 0.5, w * 0.28, h * 0.26, a, 4, b);
            break;
        case 18:  // ombre to white
            c.rect(0, 0, w, h);
            // The gradient starts fully transparent, so the polish underneath shows at the tip and
            // fades into white at the cuticle.
            c.linear(0, 0, 0, h, {{0, a.withAlpha(0)}, {1, b}});
            break;
        case 19:  // diagonal stripes
            // Stripes start every 36 pixels and lean right by 0.6 h on the way down, so the loop
            // begins at -4 (x = -144) to fill the lower left corner as well. The colour test works
            // for negative i too: -3 % 2 is -1, which counts as true, so the colours keep
            // alternating through zero.
            for (int i = -4; i < 8; ++i) {
                c.polygon({{i * 36.0, 0}, {i * 36.0 + 16, 0}, {i * 36.0 + 16 + h * 0.6, h}, {i * 36.0 + h * 0.6, h}});
                c.fill(i % 2 ? a : b);
            }
            break;
        default:  // starry night
            Scenery::sparkles(c, 0, 0, w, h, 14, 77, Palette::gold);
            c.circle(w * 0.65, h * 0.3, 20);
            c.fill(Palette::lemon);
            break;
    }
}

// The flat fill comes first and the radial light goes over it along the same outline, which is
// laid again for the second pass. Keep both passes opaque: a see-through spot here would also thin
// the paint laid on it.
void nailShapeBase(Canvas& c, int s) {
    // Opaque exactly on the nail: this picture is the range of every paint stroke.
    H::nailPath(c, s);
    c.fill(Rgba::hex(0xFFDCE3));
    H::nailPath(c, s);
    c.radial(H::kNailW * 0.4, H::kNailH * 0.35, 10, H::kNailH * 0.7,
             {{0, Rgba::hex(0xFFEEF1)}, {1, Rgba::hex(0xFFC9D3)}});
}

void nailShapeGloss(Canvas& c, int s) {
    // Drawn over the paint: a soft shade just inside the edge (polish pools there), the long
    // shine of a wet coat, a small second glint, the cuticle curve and the outline.
    const double w = H::kNailW, h = H::kNailH;
    // A stroke is centred on its path, so under this clip only the inner halves of the two shade
    // strokes show, 11 and 4.5 pixels wide. Where they overlap at the edge the shade is deepest.
    c.save();
    H::nailPath(c, s);
    c.clip();
    H::nailPath(c, s);
    c.stroke(Rgba(0.45, 0.15, 0.3, 0.10), 22);
    H::nailPath(c, s);
    c.stroke(Rgba(0.45, 0.15, 0.3, 0.12), 9);
    c.roundedRect(w * 0.22, h * 0.12, w * 0.13, h * 0.5, w * 0.065);
    // The shine fades in two steps: from 0.8 at the top to 0.35 at 0.42 h (60 % of the way down),
    // then to nothing at 0.62 h.
    c.linear(0, h * 0.12, 0, h * 0.62, {{0, Rgba(1, 1, 1, 0.8)}, {0.6, Rgba(1, 1, 1, 0.35)}, {1, Rgba(1, 1, 1, 0)}});
    c.ellipse(w * 0.64, h * 0.2, w * 0.06, h * 0.05);
    c.fill(Rgba(1, 1, 1, 0.6));
    c.roundedRect(w * 0.6, h * 0.3, w * 0.05, h * 0.22, w * 0.025);
    c.fill(Rgba(1, 1, 1, 0.22));
    // The cuticle light is a flat arch: its ends lie 20 pixels above the lower edge and its middle
    // 41, since the control points at 48 pull the curve three quarters of the way.
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), w * 0.12, h - 20);
    cairo_curve_to(c.cr(), w * 0.3, h - 48, w * 0.7, h - 48, w * 0.88, h - 20);
    c.stroke(Rgba(1, 1, 1, 0.35), 5);
    // The clip has to go before the outline is drawn, otherwise its outer half would be cut off
    // and the 3.5 pixel line would look half as wide.
    c.restore();
    H::nailPath(c, s);
    c.stroke(Rgba::hex(0xD98C9C), 3.5);
}

// The close-up finger, painted in a 300 x 980 space and squeezed into its 840-pixel picture:
// the layout stretches it back, so the finger reaches the bottom of a tall screen too.
constexpr double kFingerStretch = 980.0 / 840.0;

// Rows of the finger picture that the close-up's tray covers (design y 200 down to 110 with the
// finger's sprite centred at design y 300): the finger fades out there, so on a tall window no
// bare column of finger runs on below the tray.
constexpr double kFingerFadeTop = 420 + 100 / kFingerStretch, kFingerFadeEnd = 420 + 190 / kFingerStretch;

void finger(Canvas& c, double w, bool thumb) {
    const double cx = 150, top = 26, r = w / 2;
    const double nailY = 216.5;  // the close-up nail's centre in this space
    cairo_push_group(c.cr());
    c.save();
    c.scale(1, 1 / kFingerStretch);
    auto outline = [&](Canvas& d) {
        cairo_t* cr = d.cr();
        cairo_new_path(cr);
        cairo_arc(cr, cx, top + r, r, 3.14159265358979323846, 2 * 3.14159265358979323846);
        cairo_curve_to(cr, cx + r, top + r + 300, cx + r * 1.1, 700, cx + r * 1.12, 1000);
        cairo_line_to(cr, cx - r * 1.12, 1000);
        cairo_curve_to(cr, cx - r * 1.1, 700, cx - r, top + r + 300, cx - r, top + r);
        cairo_close_path(cr);
    };
    outline(c);
    c.fill(Palette::skin);
    // Round like a finger: light down the left, shade along both sides.
    c.save();
    outline(c);
    c.clip();
    c.rect(0, 0, 300, 1000);
    c.linear(cx - r * 1.1, 0, cx + r * 1.1, 0,
             {{0, Palette::skinShade.withAlpha(0.7)}, {0.3, Rgba(1, 1, 1, 0.18)}, {0.55, Rgba(1, 1, 1, 0)},
              {1, Palette::skinShade.withAlpha(0.85)}});
    // The fold of skin the nail sits in.
    c.ellipse(cx, nailY + 6, H::kNailW * 0.42, H::kNailH * 0.54);
    c.fill(Palette::skinShade.withAlpha(0.5));
    c.ellipse(cx, nailY + 10, H::kNailW * 0.4, H::kNailH * 0.52);
    c.fill(Rgba::hex(0xF9C9BC, 0.6));
    // Joint creases.
    auto crease = [&](double y, double half, double alpha) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), cx - half, y);
        cairo_curve_to(c.cr(), cx - half * 0.4, y + 12, cx + half * 0.4, y + 12, cx + half, y);
        c.stroke(Palette::skinShade.darker(0.15).withAlpha(alpha), 4);
    };
    const double joint = thumb ? 560 : 520;
    crease(joint, r * 0.55, 0.8);
    crease(joint + 22, r * 0.4, 0.55);
    crease(joint + 40, r * 0.25, 0.4);
    if (!thumb) {
        crease(860, r * 0.5, 0.6);
        crease(880, r * 0.35, 0.4);
    }
    c.glint(cx - r * 0.45, top + r * 0.9, r * 0.12, r * 0.3, 0.35);
    c.restore();
    outline(c);
    c.stroke(Palette::skinShade.darker(0.3), 5);
    c.restore();
    cairo_pop_group_to_source(c.cr());
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, kFingerFadeTop, 0, kFingerFadeEnd);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(c.cr(), fade);
    cairo_pattern_destroy(fade);
}

// A bowl of cotton balls.
void cottonJar(Canvas& c, double cx, double bottom) {
    c.groundShadow(cx + 6, bottom, 58, 10, 0.25);
    for (int i = 0; i < 5; ++i) {
        c.circle(cx - 34 + i * 17, bottom - 86 - (i % 2) * 10, 20);
        c.soft(Palette::white, 2, 0.1);
    }
    c.roundedRect(cx - 50, bottom - 86, 100, 86, 26);
    c.soft(Palette::sky.lighter(0.5).withAlpha(0.75), 3, 0.4);
    c.glint(cx - 30, bottom - 50, 7, 22, 0.5);
    c.roundedRect(cx - 54, bottom - 92, 108, 14, 7);
    c.soft(Palette::sky.darker(0.05), 2);
}

// A nail file lying on the table.
void nailFile(Canvas& c, double cx, double cy, double angle) {
    c.save();
    c.translate(cx, cy);
    c.rotate(angle);
    c.roundedRect(-80, -9, 160, 18, 9);
    c.soft(Palette::rose.lighter(0.35), 2.5);
    for (int i = 0; i < 14; ++i) {
        c.circle(-64 + i * 9, 0, 2);
        c.fill(Palette::rose.darker(0.1).withAlpha(0.5));
    }
    c.restore();
}

// Tulips in a little vase.
void flowerVase(Canvas& c, double cx, double bottom) {
    c.groundShadow(cx + 6, bottom, 48, 9, 0.25);
    Scenery::tulip(c, cx - 22, bottom - 70, 90, Palette::rose);
    Scenery::tulip(c, cx + 2, bottom - 70, 120, Palette::gold);
    Scenery::tulip(c, cx + 24, bottom - 70, 84, Palette::violet.lighter(0.2));
    c.smooth({{cx - 30, bottom - 84}, {cx + 30, bottom - 84}, {cx + 40, bottom - 30}, {cx + 26, bottom}, {cx - 26, bottom},
              {cx - 40, bottom - 30}});
    c.soft(Palette::teal.lighter(0.35), 3, 0.4);
    c.glint(cx - 20, bottom - 50, 6, 16, 0.5);
}

// A folded towel for the hand to rest on.
void towel(Canvas& c, double cx, double top, double w, double h) {
    c.groundShadow(cx, top + h, w * 0.52, 14, 0.3);
    c.roundedRect(cx - w / 2, top, w, h, 26);
    c.soft(Palette::lilac.lighter(0.3), 3, 0.3);
    for (int i = 0; i < 2; ++i) {
        c.rect(cx - w / 2 + 3, top + h * (0.3 + i * 0.3), w - 6, 10);
        c.fill(Palette::violet.lighter(0.45).withAlpha(0.8));
    }
    c.roundedRect(cx - w / 2 + 12, top + 8, w - 24, 12, 6);
    c.fill(Rgba(1, 1, 1, 0.45));
}

// The manicure table: a light top, its front edge, a pleated skirt with a bow.
void salonTable(Canvas& c) {
    const double top = 690, edge = 840;
    c.rect(0, edge, 768, 1024 - edge);
    c.fill(Palette::pink.lighter(0.35));
    for (int i = 0; i < 17; ++i) {
        c.rect(i * 48.0 + 20, edge, 10, 1024 - edge);
        c.fill(Palette::pink.withAlpha(0.35));
    }
    // The circles sit 48 apart with a radius of 26, so neighbours overlap and form an unbroken
    // scalloped hem; their lower halves fall outside the picture.
    for (int i = 0; i < 17; ++i) c.circle(i * 48.0, 1024, 26);
    c.fill(Palette::white.withAlpha(0.55));
    // The top is wider than the picture by 20 on both sides, which keeps its rounded corners out
    // of sight, and its lower end at 864 disappears under the edge band.
    c.roundedRect(-20, top, 808, edge - top + 24, 24);
    c.soft(Rgba::hex(0xFFF4F6), 3.5, 0.4);
    c.rect(-20, edge - 6, 808, 30);
    c.soft(Palette::pink.lighter(0.15), 3, 0.3);
    for (int i = 0; i < 16; ++i) {
        c.circle(24 + i * 48.0, edge + 30, 18);
        c.soft(Palette::pink.lighter(0.15), 2, 0.2);
    }
    // The band is painted a second time, down to 868, to cover the upper halves of the scallops
    // centred at 870. What remains is a row of half circles hanging from the edge.
    c.rect(-20, edge - 6, 808, 34);
    c.fill(Palette::pink.lighter(0.15));
    // The bow in the middle of the skirt, where even a tall screen shows it.
    const double bx = 384, by = 930;
    for (int s = -1; s <= 1; s += 2) {
        c.polygon({{bx, by}, {bx + s * 60, by - 30}, {bx + s * 66, by + 30}});
        c.soft(Palette::rose.lighter(0.2), 3, 0.3);
    }
    c.polygon({{bx - 8, by + 6}, {bx - 30, by + 70}, {bx - 12, by + 64}});
    c.polygon({{bx + 8, by + 6}, {bx + 30, by + 70}, {bx + 12, by + 64}});
    c.soft(Palette::rose, 2.5);
    // The knot goes on last because it hides where loops and tails meet: the tails start about 10
    // pixels from its centre, inside its radius of 14.
    c.circle(bx, by, 14);
    c.soft(Palette::rose.darker(0.05), 2.5, 0.4);
}

// Builds the whole-hand view: the hand, a 100 x 120 area centred on each of the five nails, and a
// hidden arrow over each. Areas and arrows share the index order of H::nailX and H::nailY, so
// number k means the same finger in both.
LNode mainLayout() {
    LNode root = LNode::node("center");
    root.add(H::hand("quanshou", kHandX, kHandY, 1.0));
    // H::nailX and H::nailY count from the hand picture's lower left corner; adding that corner
    // turns them into layout positions, where y runs upwards.
    const double left = kHandX - H::kHandW / 2.0, bottom = kHandY - H::kHandH / 2.0;
    LNode& zhijia = root.add(LNode::node("zhijia"));
    for (int i = 0; i < 5; ++i)
        zhijia.add(LNode::node(format("zhijia%d", i + 1), 100, 120).anchor(0.5, 0.5).at(left + H::nailX(i), bottom + H::nailY(i)));
    // An arrow's centre is 110 above its nail and its tip 44 below that centre, so it ends 66
    // above the nail's middle, just clear of the nail area's upper edge at 60.
    LNode& arrows = root.add(LNode::node("jiantou").hidden());
    for (int i = 0; i < 5; ++i)
        arrows.add(LNode::sprite(format("jiantou%d", i + 1), "jiantou_lxy.png").at(left + H::nailX(i), bottom + H::nailY(i) + 110));
    return root;
}

// Builds the close-up. The dark sheet and the panel start hidden, and of the three fingers, which
// share one place, just the middle sprite is visible. Showing another finger means hiding the
// current one.
LNode closeUpLayout() {
    LNode root = LNode::node("center");
    // The sheet is a single flat colour, so tripling it to 2304 x 3072 costs no quality and covers
    // screens larger than the design.
    root.add(LNode::sprite("heidi_lxy", "heidi_lxy.png").at(384, 512).scale(3).hidden());
    // The panel has the size of the design and is centred in it, so positions inside it equal
    // those of the root, while scaling it works from the screen's middle.
    LNode& panel = root.add(LNode::node("danzhi", 768, 1024).anchor(0.5, 0.5).at(384, 512).hidden());
    LNode& fingers = panel.add(LNode::node("shouzhi"));
    // Each finger runs from above the nail to below the bottom of a tall screen.
    fingers.add(LNode::sprite("_xiaozhi_lxy", "_xiaozhi_lxy.png").at(384, 300).scale(1, kFingerStretch).hidden());
    fingers.add(LNode::sprite("_zhongzhi_lxy", "_zhongzhi_lxy.png").at(384, 300).scale(1, kFingerStretch));
    fingers.add(LNode::sprite("_muzhi_lxy", "_muzhi_lxy.png").at(384, 300).scale(1, kFingerStretch).hidden());
    // The nail layers are added in painting order: shape, polish, glitter, pattern, gloss. All
    // five share one position and one picture size, which keeps them aligned; moving the gloss
    // further up the list would put paint over its shine and outline.
    LNode& nail = panel.add(LNode::sprite("zhijiameijia", "zhijiameijia_lxy.png").anchor(0, 0).at(0, 0));
    nail.add(LNode::sprite("_zhijia_1_danzhi_kongbai", "_zhijia1_1_danzhi.png").at(H::kNailX, H::kNailY));
    nail.add(LNode::sprite("cunailpolishoil_kongbai", "zhijiayou_kongbai_lxy.png").at(H::kNailX, H::kNailY));
    nail.add(LNode::sprite("liangpian_kongbai", "zhijia_kongbai_lxy.png").at(H::kNailX, H::kNailY));
    nail.add(LNode::sprite("huawen_kongbai", "zhijia_huawen_kongbai_lxy.png").at(H::kNailX, H::kNailY));
    nail.add(LNode::sprite("_zhijia_2_danzhi_kongbai", "_zhijia1_2_danzhi.png").at(H::kNailX, H::kNailY));
    nail.add(LNode::node("shuizuan").at(H::kNailX, H::kNailY + 30).hidden());  // a marker only
    panel.add(LNode::sprite("duihao_lxy", "duihao_lxy.png").at(640, 860));
    return root;
}

}  // namespace

void addNail(AssetPack& pack) {
    const int nw = H::kNailW, nh = H::kNailH;
    for (int s = 1; s <= kShapes; ++s) {
        pack.picture(format("_zhijia%d_1_danzhi.png", s), nw, nh, [s](Canvas& c) { nailShapeBase(c, s); });
        pack.picture(format("_zhijia%d_2_danzhi.png", s), nw, nh, [s](Canvas& c) { nailShapeGloss(c, s); });
        pack.picture(format("zhijia%d_danzhi.png", s), 110, 130, [s](Canvas& c) {
            c.roundedRect(5, 5, 100, 120, 24);
            c.soft(Palette::white, 3, 0);
            c.save();
            c.translate(55 - nw * 0.22, 65 - nh * 0.22);
            c.scale(0.44, 0.44);
            H::nailPath(c, s);
            c.soft(Palette::item(s, kShapes, 0.45, 1), 5);
            c.restore();
        });
    }
    for (const char* blank : {"zhijiayou_kongbai_lxy.png", "zhijia_kongbai_lxy.png", "zhijia_huawen_kongbai_lxy.png"})
        pack.picture(blank, nw, nh, [](Canvas&) {});
    for (int n = 1; n <= kPolishes; ++n) {
        const Rgba col = polish(n);
        pack.picture(format("cunailpolishoil%d_lxy.png", n), nw, nh, [col](Canvas& c) {
            // A glossy coat: deeper at the sides, lighter where the light falls, and a soft
            // highlight streak down the nail, so every stroke of polish shows its shine.
            c.rect(0, 0, nw, nh);
            c.linear(0, 0, nw, 0, {{0, col.darker(0.18)}, {0.3, col.lighter(0.22)}, {0.55, col}, {1, col.darker(0.22)}});
            c.rect(0, 0, nw, nh);
            c.linear(0, 0, 0, nh, {{0, Rgba(1, 1, 1, 0.12)}, {0.4, Rgba(1, 1, 1, 0)}, {1, col.darker(0.3).withAlpha(0.15)}});
            cairo_t* cr = c.cr();
            c.feathered([cr] { cairo_rectangle(cr, nw * 0.26, nh * 0.14, nw * 0.11, nh * 0.62); }, 8, [&c] {
                c.rect(0, 0, nw, nh);
                c.fill(Rgba(1, 1, 1, 0.6));
            });
            c.feathered([cr] { cairo_arc(cr, nw * 0.34, nh * 0.84, nw * 0.05, 0, 2 * M_PI); }, 5, [&c] {
                c.rect(0, 0, nw, nh);
                c.fill(Rgba(1, 1, 1, 0.5));
            });
        });
        pack.picture(format("_cunailpolishoil%d_lxy.png", n), 100, 130,
                     [col](Canvas& c) { Art::polishBottle(c, 50, 66, 116, col, false); });
    }
    for (int n = 1; n <= kGlitters; ++n) {
        const Rgba col = glitter(n);
        pack.picture(format("liangpiannailpolishoil%d_lxy.png", n), nw, nh, [col, n](Canvas& c) {
            c.rect(0, 0, nw, nh);
            c.fill(col.withAlpha(0.45));
            Scenery::sparkles(c, 0, 0, nw, nh, 40, static_cast<unsigned>(n * 11), col.lighter(0.5));
            Scenery::sparkles(c, 0, 0, nw, nh, 16, static_cast<unsigned>(n * 13), Palette::white);
        });
        pack.picture(format("_liangpiannailpolishoil%d_lxy.png", n), 100, 130,
                     [col](Canvas& c) { Art::polishBottle(c, 50, 66, 116, col, true); });
    }
    for (int n = 1; n <= kPatterns; ++n) {
        pack.picture(format("huawenjubu%d_lxy.png", n), nw, nh, [n](Canvas& c) { nailPattern(c, n); });
        pack.picture(format("_huawenjubu%d_lxy.png", n), 110, 130, [n](Canvas& c) {
            // The pattern on a little nail.
            c.save();
            c.translate(55 - nw * 0.25, 65 - nh * 0.25);
            c.scale(0.5, 0.5);
            H::nailPath(c, 1);
            c.fill(Rgba::hex(0xFFE4EA));
            H::nailPath(c, 1);
            c.clip();
            nailPattern(c, n);
            c.resetClip();
            H::nailPath(c, 1);
            c.stroke(Rgba::hex(0xD98C9C), 6);
            c.restore();
        });
    }
    for (int n = 1; n <= kStones; ++n) {
        const Rgba col = Palette::vivid(n, kStones);
        const int cut = (n - 1) % 4;
        pack.picture(format("shuizuan%d_lxy.png", n), 48, 48, [col, cut](Canvas& c) { Art::gem(c, 24, 24, 20, col, cut); });
        pack.picture(format("_shuizuan%d_lxy.png", n), 100, 100, [col, cut](Canvas& c) {
            c.circle(50, 50, 44);
            c.soft(Palette::white, 3, 0);
            Art::gem(c, 50, 50, 30, col, cut);
        });
        pack.picture(format("zuan%d_tiaozhengkuang.png", n), 60, 60, [col, cut](Canvas& c) { Art::gem(c, 30, 30, 24, col, cut); });
    }
    pack.picture("zhijiameijia_lxy.png", 768, 1024, [](Canvas&) {});
    pack.picture("heidi_lxy.png", 768, 1024, [](Canvas& c) { c.paint(Rgba(0.2, 0.1, 0.25, 0.55)); });
    pack.picture("_xiaozhi_lxy.png", 300, 840, [](Canvas& c) { finger(c, 230, false); });
    pack.picture("_zhongzhi_lxy.png", 300, 840, [](Canvas& c) { finger(c, 260, false); });
    pack.picture("_muzhi_lxy.png", 300, 840, [](Canvas& c) { finger(c, 290, true); });
    pack.picture("jiantou_lxy.png", 70, 100, [](Canvas& c) {
        c.polygon({{35, 94}, {4, 54}, {22, 54}, {22, 6}, {48, 6}, {48, 54}, {66, 54}});
        c.soft(Palette::orange, 3, 0.45);
    });

    pack.picture("bg_meijia.png", 768, 1024, [](Canvas& c) {
        // A tall screen shows only x 96..672 of this picture, so the shelf and the props stay
        // inside that band.
        Scenery::wallpaper(c, 0, 0, 768, 720, Palette::mint.lighter(0.3), 3);
        Scenery::bunting(c, -10, -14, 778, -14, 26, 11);
        c.roundedRect(104, 176, 560, 22, 11);
        c.soft(Palette::wood.lighter(0.2), 3);
        for (int i = 0; i < 6; ++i) {
            c.groundShadow(150 + i * 94 + 4, 178, 30, 5, 0.25);
            Art::polishBottle(c, 150 + i * 94, 128, 92, Palette::vivid(i, 6), i % 2 == 1);
        }
        // A garland of hearts under the shelf: behind the fingers on a 3:4 screen, filling the
        // wall above the hand on a tall one.
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 100, 226);
        cairo_curve_to(c.cr(), 250, 300, 518, 300, 668, 226);
        c.stroke(Palette::wood.darker(0.1), 2.5);
        for (int i = 0; i < 9; ++i) {
            const double t = (i + 0.5) / 9, u = 1 - t;
            const double x = u * u * u * 100 + 3 * u * u * t * 250 + 3 * u * t * t * 518 + t * t * t * 668;
            const double y = u * u * u * 226 + 3 * u * u * t * 300 + 3 * u * t * t * 300 + t * t * t * 226;
            c.heart(x, y + 14, 30);
            c.soft(i % 2 ? Palette::rose.lighter(0.3) : Palette::lilac, 2, 0.4);
        }
        salonTable(c);
        towel(c, 384, 700, 430, 96);
        cottonJar(c, 170, 812);
        nailFile(c, 200, 828, -12);
        flowerVase(c, 600, 816);
        for (int i = 0; i < 2; ++i) {
            c.save();
            c.translate(500 + i * 36, 806 - i * 4);
            c.rotate(80 + i * 20);
            c.translate(-500 - i * 36, -806 + i * 4);
            Art::polishBottle(c, 500 + i * 36, 806 - i * 4, 54, Palette::vivid(i + 2, 6), i == 1);
            c.restore();
        }
    });
    addLayout(pack, "bg_meijia.csb", [] {
        LNode root = LNode::node("bg_meijia");
        root.add(LNode::sprite("bg_meijia", "bg_meijia.png").at(384, 512));
        return root;
    });
    addLayout(pack, "meijia.csb", mainLayout);
    addLayout(pack, "meijia_danzhi.csb", closeUpLayout);

    pack.picture("liebiao_lxy.png", 740, 190, [](Canvas& c) {
        // A velvet manicure tray; its hint (below) lies over it until a category is chosen.
        c.roundedRect(6, 6, 728, 178, 40);
        c.soft(Palette::white.withAlpha(0.96), 4, 0);
        c.roundedRect(18, 18, 704, 154, 30);
        c.linear(0, 18, 0, 172, {{0, Palette::blush.lighter(0.35)}, {1, Palette::blush.lighter(0.1)}});
        for (int i = 0; i < 18; ++i) {
            c.heart(60 + i * 38.0, 40 + (i % 2) * 110, 14);
            c.fill(Palette::white.withAlpha(0.6));
        }
        c.roundedRect(18, 18, 704, 154, 30);
        c.stroke(Palette::pink.lighter(0.2), 5);
        c.roundedRect(28, 28, 684, 134, 24);
        const double dash[2] = {10, 8};
        cairo_set_dash(c.cr(), dash, 2, 0);
        c.stroke(Palette::white.withAlpha(0.9), 2.5);
        cairo_set_dash(c.cr(), nullptr, 0, 0);
        Scenery::sparkles(c, 130, 40, 560, 110, 14, 21, Palette::white);
    });
    pack.picture("liebiao_tishi_lxy.png", 740, 190, [](Canvas& c) {
        // A chunky arrow up at the category buttons: the empty tray says "choose one" without
        // faint outlines that read as missing pictures. The room hides it while a list lies in
        // the tray, whose items would sit on it.
        c.save();
        c.translate(74, 96);
        c.rotate(-30);
        c.polygon({{0, -44}, {34, -6}, {13, -6}, {13, 40}, {-13, 40}, {-13, -6}, {-34, -6}});
        c.soft(Palette::rose.lighter(0.15), 3, 0.4);
        c.restore();
    });
    addLayout(pack, "meijia_ui1.csb", [] {
        LNode root = LNode::node("center");
        root.add(LNode::sprite("liebiao_lxy", "liebiao_lxy.png").at(384, 120));
        root.add(LNode::sprite("liebiao_tishi_lxy", "liebiao_tishi_lxy.png").at(384, 120));
        root.add(LNode::node("quyu_zhuomian2_lxy", 690, 160).at(39, 40));
        return root;
    });
    const Art::Glyph cats[5] = {Art::Glyph::NailShape, Art::Glyph::Polish, Art::Glyph::Glitter, Art::Glyph::Pattern,
                                Art::Glyph::Gem};
    for (int i = 0; i < 5; ++i) {
        const Art::Glyph g = cats[i];
        pack.picture(format("fenlei%d_lxy.png", i + 1), 110, 110,
                     [g, i](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::item(i + 2, 5, 0.55, 1), g); });
    }
    addLayout(pack, "meijia_ui2.csb", [] {
        LNode root = LNode::node("center");
        for (int i = 0; i < 5; ++i)
            root.add(LNode::sprite(format("fenlei%d_lxy", i + 1), format("fenlei%d_lxy.png", i + 1)).at(72, 860 - i * 118));
        return root;
    });
    const Art::Glyph bar[6] = {Art::Glyph::Bigger, Art::Glyph::Smaller, Art::Glyph::TurnLeft, Art::Glyph::TurnRight,
                               Art::Glyph::Trash, Art::Glyph::None};
    for (int i = 0; i < 6; ++i) {
        const Art::Glyph g = bar[i];
        pack.picture(format("tzanniu%d_lxy.png", i + 1), 100, 100, [g, i](Canvas& c) {
            Art::roundButton(c, 50, 46, 42, i == 4 ? Palette::rose : i == 5 ? Palette::white.darker(0.05) : Palette::blue.lighter(0.25), g);
        });
    }
    // The rhinestone bar sits above the item list, never on it: a touch in the list's area goes to
    // the list before the bar's buttons are tried.
    pack.picture("tiaozheng_bg_lxy.png", 616, 124, [](Canvas& c) {
        c.roundedRect(6, 6, 604, 112, 50);
        c.soft(Palette::white.withAlpha(0.92), 4, 0);
        c.roundedRect(16, 16, 584, 92, 40);
        c.stroke(Palette::blue.lighter(0.4), 4);
    });
    addLayout(pack, "meijia_ui3.csb", [] {
        LNode root = LNode::node("center");
        root.add(LNode::sprite("tiaozheng_bg_lxy", "tiaozheng_bg_lxy.png").at(440, 282));
        LNode& b = root.add(LNode::node("zuan_tiaozhengkuang"));
        for (int i = 0; i < 6; ++i)
            b.add(LNode::sprite(format("_tzanniu%d_lxy", i + 1), format("tzanniu%d_lxy.png", i + 1)).at(184 + i * 100, 284));
        return root;
    });
    pack.picture("bichu_bg_lxy.png", 120, 420, [](Canvas& c) {
        c.roundedRect(6, 6, 108, 408, 50);
        c.soft(Palette::white.withAlpha(0.92), 4, 0);
    });
    const double dots[3] = {30, 20, 10};
    for (int i = 0; i < 3; ++i) {
        const double r = dots[i];
        pack.picture(format("bichu%d_lxy.png", i + 1), 100, 100, [r](Canvas& c) {
            c.circle(50, 50, 44);
            c.soft(Palette::teal.lighter(0.3), 3);
            c.circle(50, 50, r);
            c.soft(Palette::white, 2, 0);
        });
    }
    addLayout(pack, "meijia_ui4.csb", [] {
        LNode root = LNode::node("center");
        LNode& bar = root.add(LNode::node("bichu_lxy", 120, 420).anchor(0.5, 0.5).at(690, 560));
        bar.add(LNode::sprite("bichu_bg_lxy", "bichu_bg_lxy.png").at(60, 210));
        for (int i = 0; i < 3; ++i) bar.add(LNode::sprite(format("bichu%d_lxy", i + 1), format("bichu%d_lxy.png", i + 1)).at(60, 340 - i * 130));
        return root;
    });
    pack.picture("zuoshou_button_lxy.png", 130, 120, [](Canvas& c) {
        Art::roundButton(c, 65, 56, 50, Palette::violet.lighter(0.2), Art::Glyph::Hand);
        Art::glyph(c, Art::Glyph::Left, 28, 100, 34);
    });
    pack.picture("youshou_button_lxy.png", 130, 120, [](Canvas& c) {
        Art::roundButton(c, 65, 56, 50, Palette::violet.lighter(0.2), Art::Glyph::Hand);
        Art::glyph(c, Art::Glyph::Right, 102, 100, 34);
    });
    addLayout(pack, "meijia_ui5.csb", [] {
        LNode root = LNode::node("bottom");
        LNode& ch = root.add(LNode::node("changehand").at(650, 90));
        ch.add(LNode::sprite("zuoshou_button", "zuoshou_button_lxy.png").hidden());
        ch.add(LNode::sprite("youshou_button", "youshou_button_lxy.png"));
        return root;
    });
}

}  // namespace assetgen
