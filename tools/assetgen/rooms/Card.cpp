// The card room: "bg_card.csb", the card "card.csb" with its four replaceable pictures and the
// signature box, the category bar "card_ui.csb", the list rack and signature pad "card_jiazi.csb",
// the signature layer "drawNode.csb", and the pictures of the five lists (12 each).
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Critters.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Pattern.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Silhouette.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kItems = 12;
constexpr int kCardW = 500, kCardH = 650;
constexpr double kCardInX = 11, kCardInY = 9;      // where the card lies in its picture
constexpr int kPadW = 600, kPadH = 300;          // the signature pad ...
constexpr int kFrameW = 200, kFrameH = 100;      // ... maps onto this box of the card (same shape)
// Shared anchor of the card's stacked sprites in "card.csb"; the title, picture and signature box
// are offset from it.
constexpr double kCardX = 330, kCardY = 578;

// The card's outline, shape 0..11 (each colour comes on a differently cut card), at full size.
void fullCardPath(Canvas& c, int shape) {
    cairo_t* cr = c.cr();
    const double x = 0, y = 0, w = kCardW, h = kCardH;
    switch (shape % kItems) {
        case 0: c.roundedRect(x, y, w, h, 30); break;
        case 1: {  // scalloped
            const int nx = 9, ny = 12;
            const double rx = w / nx / 2, ry = h / ny / 2;
            c.roundedRect(x + rx, y + ry, w - 2 * rx, h - 2 * ry, 6);
            for (int i = 0; i < nx; ++i) {
                c.circle(x + rx * (2 * i + 1), y + ry, rx);
                c.circle(x + rx * (2 * i + 1), y + h - ry, rx);
            }
            for (int j = 0; j < ny; ++j) {
                c.circle(x + rx, y + ry * (2 * j + 1), ry);
                c.circle(x + w - rx, y + ry * (2 * j + 1), ry);
            }
            break;
        }
        case 2: c.roundedRect(x, y, w, h, 6); break;
        case 3: {  // wavy edges
            std::vector<Pt> p;
            const int n = 10;
            for (int i = 0; i <= n; ++i) p.push_back({x + w * i / n, y + ((i % 2) ? 10.0 : 0.0)});
            for (int i = 1; i <= n; ++i) p.push_back({x + w - ((i % 2) ? 10.0 : 0.0), y + h * i / n});
            for (int i = 1; i <= n; ++i) p.push_back({x + w - w * i / n, y + h - ((i % 2) ? 10.0 : 0.0)});
            for (int i = 1; i < n; ++i) p.push_back({x + ((i % 2) ? 10.0 : 0.0), y + h - h * i / n});
            c.smooth(p);
            break;
        }
        case 4: {  // notched corners
            const double k = 50;
            c.polygon({{x + k, y}, {x + w - k, y}, {x + w, y + k}, {x + w, y + h - k}, {x + w - k, y + h}, {x + k, y + h},
                       {x, y + h - k}, {x, y + k}});
            break;
        }
        case 5: {  // lace: small scallops all round
            const double r = 14;
            c.roundedRect(x + r, y + r, w - 2 * r, h - 2 * r, 4);
            for (double px = x + r; px <= x + w - r + 1; px += 2 * r) {
                c.circle(px, y + r, r);
                c.circle(px, y + h - r, r);
            }
            for (double py = y + r; py <= y + h - r + 1; py += 2 * r) {
                c.circle(x + r, py, r);
                c.circle(x + w - r, py, r);
            }
            break;
        }
        case 6: {  // stamp edge
            c.rect(x + 12, y + 12, w - 24, h - 24);
            for (double px = x + 12; px < x + w - 6; px += 24) {
                c.circle(px + 12, y + 12, 12);
                c.circle(px + 12, y + h - 12, 12);
            }
            for (double py = y + 12; py < y + h - 6; py += 24) {
                c.circle(x + 12, py + 12, 12);
                c.circle(x + w - 12, py + 12, 12);
            }
            break;
        }
        case 7:  // ticket with round notches on the sides
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x + 24, y);
            cairo_line_to(cr, x + w - 24, y);
            cairo_arc(cr, x + w - 24, y + 24, 24, -kPi / 2, 0);
            cairo_arc_negative(cr, x + w, y + h / 2, 36, -kPi / 2, kPi / 2);
            cairo_arc(cr, x + w - 24, y + h - 24, 24, 0, kPi / 2);
            cairo_line_to(cr, x + 24, y + h);
            cairo_arc(cr, x + 24, y + h - 24, 24, kPi / 2, kPi);
            cairo_arc_negative(cr, x, y + h / 2, 36, kPi / 2, -kPi / 2);
            cairo_arc(cr, x + 24, y + 24, 24, kPi, 1.5 * kPi);
            cairo_close_path(cr);
            break;
        case 8: {  // cloud-puffed corners
            c.roundedRect(x + 30, y + 30, w - 60, h - 60, 20);
            for (int i = 0; i < 4; ++i) c.circle(i % 2 ? x + w - 46 : x + 46, i / 2 ? y + h - 46 : y + 46, 46);
            c.rect(x + 30, y, w - 60, h);
            c.rect(x, y + 30, w, h - 60);
            break;
        }
        case 9: {  // tag with a rounded top tab
            c.roundedRect(x, y + 40, w, h - 40, 26);
            c.roundedRect(x + w / 2 - 90, y, 180, 90, 40);
            break;
        }
        case 10:  // hearts on the corners
            c.roundedRect(x + 20, y + 20, w - 40, h - 40, 20);
            for (int k = 0; k < 4; ++k) c.heart(k % 2 ? x + w - 54 : x + 54, k / 2 ? y + h - 48 : y + 58, 108);
            break;
        default: c.roundedRect(x, y, w, h, 90); break;  // pillow
    }
}

// The outline in any box: the cut keeps its proportions on the small list icons too.
void cardPath(Canvas& c, int shape, double x, double y, double w, double h) {
    // The scaling applies only while the path is built. Cairo keeps the path outside its saved
    // state, so it survives the restore, and the caller's line widths stay in the caller's own
    // units.
    c.save();
    c.translate(x, y);
    // An 84 x 108 icon box gives factors of 0.168 and about 0.166, so the cut is hardly distorted.
    c.scale(w / kCardW, h / kCardH);
    fullCardPath(c, shape);
    c.restore();
}

// The body and its darker edge both take their colour from here, so they always match.
Rgba cardColour(int i) { return Palette::item(i, kItems, 0.32, 1.0); }

// Paints from back to front: shadow, edge, body, highlight, inner border. `scale` sizes the shadow
// offset, edge and border line for the box: 1 for the full card, 0.25 for the list icon.
void card(Canvas& c, int i, double x, double y, double w, double h, double scale) {
    // Several cuts are unions of shapes: the outline is drawn round the whole, not round each part.
    auto shape = [i, x, y, w, h](Canvas& k) {
        cardPath(k, i, x, y, w, h);
        k.fill(Palette::white);
    };
    // Offset to the right and down, so the light seems to come from the top left, in line with the
    // highlight further on.
    Silhouette::paint(c, shape, Rgba(0.29, 0.17, 0.31, 0.18), 6 * scale, 10 * scale);
    const double edge = 2.5 * scale;
    // Eight copies shifted by the edge width in 45 degree steps, such as (2.5, 0) and (0, 2.5) at
    // full scale, add up to an even rim. The body painted next covers their middle.
    for (int k = 0; k < 8; ++k)
        Silhouette::paint(c, shape, cardColour(i).darker(0.45), std::cos(k * kPi / 4) * edge, std::sin(k * kPi / 4) * edge);
    cardPath(c, i, x, y, w, h);
    c.soft(cardColour(i), 0, 0.5);
    c.save();
    // The outline is built again as a clip, so the highlight, which is painted over the whole box,
    // can't spill into parts the cut leaves out.
    cardPath(c, i, x, y, w, h);
    c.clip();
    // Paper lit from the top left.
    c.rect(x, y, w, h);
    // Centred up and left of the middle; on the full card the radius is 0.7 times the diagonal of
    // about 820, so it fades out after some 574 px.
    c.radial(x + w * 0.35, y + h * 0.3, 0, std::hypot(w, h) * 0.7,
             {{0, Rgba(1, 1, 1, 0.45)}, {1, Rgba(1, 1, 1, 0)}});
    c.restore();
    // Inset by 8% and 6%, which is 40 and 39 px on the full card. `cardPattern` starts a little
    // further in, so a change here needs a look there.
    c.roundedRect(x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.88, 18 * scale);
    c.stroke(Rgba(1, 1, 1, 0.75), 5 * scale);
}

// The pattern printed on the card: it stays inside the inner border, so it fits every card cut.
const int kCardPatterns[kItems] = {0, 5, 1, 7, 6, 13, 8, 17, 10, 16, 11, 20};

void cardPattern(Canvas& c, int i, double x, double y, double w, double h, double unit) {
    // Light enough that a title and a picture still stand out on top; faded out towards the
    // inner border, so the motifs the border crosses melt away instead of showing as cut arcs.
    const Rgba a = Palette::item(i * 5 + 2, kItems, 0.5, 0.98).withAlpha(0.42);
    const Rgba b = Palette::white.withAlpha(0.6);
    c.feathered([&c, x, y, w, h] { c.roundedRect(x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.84, 16); }, unit * 0.55,
                [&] { Pattern::fill(c, kCardPatterns[i], x, y, w, h, unit, a, b); });
}

struct Title {
    const char* text;
    Rgba colour;
};
// The position in the table also picks the banner, through i % 6 in `title`, so reordering the
// entries changes which words sit on which shape.
const Title kTitles[kItems] = {
    {"Happy Easter!", Palette::rose},   {"Hello Spring", Palette::leaf},  {"For You", Palette::violet},
    {"Love You", Palette::red},         {"Yay!", Palette::orange},        {"Thank You", Palette::teal},
    {"Best Friends", Palette::blue},    {"Hop Hop!", Palette::pink.darker(0.2)},
    {"Sweet Hugs", Palette::violet.lighter(0.1)}, {"Smile!", Palette::gold.darker(0.15)},
    {"Egg Hunt", Palette::leaf.darker(0.1)}, {"Joy", Palette::rose.lighter(0.1)},
};

// A title banner of style i in a w x h box; every style has its own banner shape.
void title(Canvas& c, int i, double w, double h) {
    const Title& t = kTitles[i];
    const Rgba col = t.colour;
    const double cx = w / 2, cy = h / 2;
    switch (i % 6) {
        case 0:  // ribbon banner with folded ends
            c.polygon({{w * 0.02, h * 0.3}, {w * 0.16, h * 0.3}, {w * 0.16, h * 0.9}, {w * 0.02, h * 0.9}, {w * 0.08, h * 0.6}});
            c.polygon({{w * 0.98, h * 0.3}, {w * 0.84, h * 0.3}, {w * 0.84, h * 0.9}, {w * 0.98, h * 0.9}, {w * 0.92, h * 0.6}});
            c.soft(col.darker(0.15), 3);
            c.roundedRect(w * 0.1, h * 0.12, w * 0.8, h * 0.66, 12);
            c.soft(col, 3.5, 0.35);
            break;
        case 1: {  // cloud: one outline round all its puffs, none of them showing through the words
            auto puffs = [&] {
                for (int k = 0; k < 5; ++k) c.circle(w * (0.18 + k * 0.16), cy + ((k % 2) ? -h * 0.12 : h * 0.06), h * 0.34);
                c.roundedRect(w * 0.1, cy - h * 0.1, w * 0.8, h * 0.42, h * 0.2);
            };
            puffs();
            c.stroke(Palette::white.darker(0.5).withAlpha(0.85), 7);
            puffs();
            c.soft(Palette::white, 0, 0.1);
            break;
        }
        case 2:  // bunting flags behind a pill
            Scenery::bunting(c, w * 0.03, h * 0.1, w * 0.97, h * 0.1, h * 0.25, 9);
            c.roundedRect(w * 0.12, h * 0.3, w * 0.76, h * 0.6, h * 0.3);
            c.soft(Palette::white, 3, 0.1);
            break;
        case 3:  // wavy sticker
            {
                std::vector<Pt> p;
                for (int k = 0; k < 40; ++k) {
                    const double a = k * 2 * kPi / 40, r = 1 + ((k % 2) ? 0.05 : 0);
                    p.push_back({cx + std::cos(a) * w * 0.46 * r, cy + std::sin(a) * h * 0.44 * r});
                }
                c.smooth(p);
                c.soft(col.lighter(0.55), 3.5, 0.3);
            }
            break;
        case 4:  // sign on a stick pair
            c.roundedRect(w * 0.2, h * 0.6, 10, h * 0.4 - 4, 4);
            c.roundedRect(w * 0.8 - 10, h * 0.6, 10, h * 0.4 - 4, 4);
            c.soft(Palette::wood.darker(0.1), 2);
            c.roundedRect(w * 0.06, h * 0.06, w * 0.88, h * 0.66, 14);
            c.soft(Palette::wood.lighter(0.3), 3.5, 0.3);
            break;
        default:  // plain rounded label with dots
            c.roundedRect(w * 0.05, h * 0.12, w * 0.9, h * 0.72, h * 0.36);
            c.soft(col.lighter(0.6), 3.5, 0.3);
            for (int k = 0; k < 10; ++k) {
                c.circle(w * (0.1 + k * 0.089), h * 0.2, 4);
                c.fill(col.withAlpha(0.6));
            }
            break;
    }
    const bool light = (i % 6) == 0;
    const double ty = (i % 6 == 2) ? h * 0.62 : (i % 6 == 4 ? h * 0.4 : (i % 6 == 0 ? h * 0.45 : cy + h * 0.02));
    // As big as the banner allows: the title is the first thing a child reads on the card.
    double size = h * 0.44;
    size = std::fmin(size, size * w * 0.74 / c.textWidth(t.text, size));
    c.text(t.text, cx, ty, size, light ? Palette::white : col, light ? col.darker(0.4) : Palette::white, size * 0.16);
}

// Backing for the small list icons. The margins leave room for the shadow; the pattern icon
// repeats this rectangle as its clip, so the two must change together.
void tile(Canvas& c, double w, double h, const Rgba& colour) {
    c.groundShadow(w / 2, h - 8, w * 0.4, 6, 0.2);
    c.roundedRect(6, 4, w - 12, h - 14, 22);
    c.soft(colour, 3, 0.45);
}

void pen(Canvas& c, const Rgba& colour, double w, double h) {
    c.groundShadow(w / 2 + 4, h - 6, w * 0.35, 5, 0.2);
    Art::pen(c, w / 2, h / 2 - 2, h - 16, colour);
}
}  // namespace

void addCard(AssetPack& pack) {
    // Background: a sunny craft corner.
    pack.picture("bg_card.png", 768, 1024, [](Canvas& c) {
        // A craft table: a tall screen shows x 96..672 of it and everything below the card, so
        // the props lie inside that band near the bottom, clear of the card.
        Scenery::wallpaper(c, 0, 0, 768, 720, Palette::cream, 1);
        Scenery::bunting(c, -10, 40, 778, 40, 60, 10);
        // A line of pinned-up drawings above the card.
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 90, 150);
        cairo_curve_to(c.cr(), 230, 180, 450, 180, 570, 150);
        c.stroke(Palette::wood.darker(0.1), 3);
        for (int i = 0; i < 5; ++i) {
            const double x = 140 + i * 100, y = 168 - std::abs(i - 2) * 6;
            c.save();
            c.translate(x, y);
            c.rotate((i % 2 ? 5 : -5));
            c.rect(-34, 0, 68, 80);
            c.soft(Palette::white, 2.5, 0);
            c.rect(-28, 6, 56, 56);
            c.fill(Palette::item(i * 2, 10, 0.35, 1));
            c.restore();
            c.save();
            c.translate(x - 34, y + 4);
            c.scale(68.0 / 300, 68.0 / 300);
            Critters::draw(c, i * 2 + 1, 150, 150, 200);
            c.restore();
            c.roundedRect(x - 6, y - 8, 12, 22, 3);
            c.soft(Palette::vivid(i, 5), 1.5);
        }
        Scenery::table(c, -20, 690, 808, 360, Palette::peach.lighter(0.25));
        // A stack of coloured paper and a few loose stickers just below the card.
        for (int i = 0; i < 3; ++i) {
            c.save();
            c.translate(210 + i * 6, 850 - i * 6);
            c.rotate(-8 + i * 6);
            c.rect(-70, -40, 140, 80);
            c.soft(Palette::item(i * 3 + 1, 9, 0.35, 1), 2, 0.3);
            c.restore();
        }
        for (int i = 0; i < 3; ++i) {
            const double x = 400 + i * 52, y = 836 + (i % 2) * 26;
            if (i % 2) c.heart(x, y, 34);
            else c.softStar(x, y, 20, 9, 5, i * 10);
            c.soft(i % 2 ? Palette::rose.lighter(0.2) : Palette::gold, 2.5, 0.4);
        }
        // The pencil cup.
        for (int i = 0; i < 5; ++i) {
            c.save();
            c.translate(600 + (i - 2) * 16, 944);
            c.rotate((i - 2) * 7);
            Art::pen(c, 0, -50, 100, Palette::vivid(i * 2, 10));
            c.restore();
        }
        c.groundShadow(606, 1000, 60, 10, 0.25);
        c.roundedRect(550, 900, 100, 100, 18);
        c.soft(Palette::lilac, 3);
        for (int i = 0; i < 3; ++i) {
            c.circle(574 + i * 26, 950, 8);
            c.fill(Palette::white.withAlpha(0.7));
        }
        // Scissors.
        c.save();
        c.translate(190, 950);
        c.rotate(-20);
        for (int s2 = -1; s2 <= 1; s2 += 2) {
            c.polygon({{-4, s2 * 12.0}, {20, s2 * 14.0}, {96, s2 * 2.0}, {20, 0}});
            c.soft(Palette::white.darker(0.12), 2.5, 0.5);
            c.circle(-28, s2 * 22.0, 17);
            c.stroke(Palette::teal.darker(0.3), 13);
            c.circle(-28, s2 * 22.0, 17);
            c.stroke(Palette::teal, 9);
        }
        c.circle(20, 0, 5);
        c.soft(Palette::gold, 1.5);
        c.restore();
        // Rolls of tape and a pot of glitter.
        const Rgba tapes[2] = {Palette::pink, Palette::sky.darker(0.1)};
        for (int i = 0; i < 2; ++i) {
            const double x = 330 + i * 84, y = 960 + i * 14;
            c.groundShadow(x + 4, y + 32, 44, 8, 0.25);
            c.circle(x, y, 38);
            c.soft(tapes[i], 3, 0.3);
            c.circle(x, y, 16);
            c.fill(Palette::peach.lighter(0.25));
            c.circle(x, y, 16);
            c.stroke(tapes[i].darker(0.3), 2);
        }
        c.groundShadow(486, 1004, 32, 7, 0.25);
        c.roundedRect(458, 944, 56, 60, 14);
        c.soft(Palette::violet.lighter(0.3), 2.5, 0.3);
        Scenery::sparkles(c, 460, 950, 52, 50, 7, 5, Palette::gold);
        c.roundedRect(454, 934, 64, 16, 6);
        c.soft(Palette::gold, 2);
        Scenery::sparkles(c, 0, 120, 768, 520, 10, 13, Palette::white);
    });
    addLayout(pack, "bg_card.csb", [] {
        LNode root = LNode::node("bg_card");
        root.add(LNode::sprite("bg_card", "bg_card.png").at(384, 512));
        return root;
    });

    // The card's four pictures and their list icons.
    for (int i = 0; i < kItems; ++i) {
        const int n = i + 1;
        // The cut's bumps and bows, its outline and its shadow all inside the picture; the
        // pattern is printed in the same box.
        pack.picture(format("yanse%d_card.png", n), kCardW + 20, kCardH + 20,
                     [i](Canvas& c) { card(c, i, kCardInX, kCardInY, kCardW - 10, kCardH - 12, 1); });
        pack.picture(format("_yanse%d_card.png", n), 110, 130, [i](Canvas& c) { card(c, i, 12, 8, 84, 108, 0.25); });
        pack.picture(format("huawen%d_card.png", n), kCardW + 20, kCardH + 20,
                     [i](Canvas& c) { cardPattern(c, i, kCardInX, kCardInY, kCardW - 10, kCardH - 12, 64); });
        pack.picture(format("_huawen%d_card.png", n), 110, 110, [i](Canvas& c) {
            tile(c, 110, 110, Palette::white);
            c.save();
            c.roundedRect(6, 4, 98, 96, 22);
            c.clip();
            Pattern::fill(c, kCardPatterns[i], 6, 4, 98, 96, 30, Palette::item(i * 5 + 2, kItems, 0.6, 0.95),
                          Palette::item(i * 5 + 7, kItems, 0.35, 1));
            c.restore();
        });
        pack.picture(format("biaoti%d_card.png", n), 440, 130, [i](Canvas& c) { title(c, i, 440, 130); });
        pack.picture(format("_biaoti%d_card.png", n), 150, 80, [i](Canvas& c) {
            // A narrower banner, so the words stay readable on the small icon.
            c.save();
            c.scale(0.5, 0.5);
            c.translate(0, (160 - 130) / 2.0);
            title(c, i, 300, 130);
            c.restore();
        });
        pack.picture(format("tuan%d_card.png", n), 300, 300, [i](Canvas& c) {
            Silhouette::sticker(c, [i](Canvas& k) { Critters::draw(k, i, 150, 158, 212); }, 9);
        });
        pack.picture(format("_tuan%d_card.png", n), 110, 110, [i](Canvas& c) {
            tile(c, 110, 110, Palette::item(i, kItems, 0.18, 1));
            Critters::draw(c, i, 55, 57, 78);  // ears and all inside the tile
        });
    }
    // Pens, in the colours the room writes with.
    const int pens[kItems][3] = {{230, 0, 18},   {137, 104, 255}, {228, 0, 127}, {255, 107, 35},
                                 {255, 154, 208}, {0, 255, 0},     {0, 153, 68},  {255, 200, 5},
                                 {255, 0, 255},   {0, 0, 255},     {0, 255, 255}, {255, 255, 0}};
    for (int i = 0; i < kItems; ++i) {
        const Rgba col = Rgba::bytes(pens[i][0], pens[i][1], pens[i][2]);
        pack.picture(format("bi%d_card.png", i + 1), 56, 116, [col](Canvas& c) { pen(c, col, 56, 116); });
    }
    // What the card shows before it is decorated: a plain card's own printed ornaments (a
    // ribbon, a wreath, a "from" label), quiet enough that a chosen title or picture covers them.
    pack.picture("kongbai_huawen_card.png", kCardW + 20, kCardH + 20, [](Canvas&) {});
    pack.picture("kongbai_biaoti_card.png", 440, 130, [](Canvas& c) {
        const Rgba ribbon = Rgba(1, 1, 1, 0.7);
        c.polygon({{14, 40}, {84, 40}, {84, 108}, {14, 108}, {40, 74}});
        c.polygon({{426, 40}, {356, 40}, {356, 108}, {426, 108}, {400, 74}});
        c.fill(Rgba(1, 1, 1, 0.5));
        c.roundedRect(60, 26, 320, 70, 20);
        c.fill(ribbon);
        for (int k = -1; k <= 1; ++k) {
            c.heart(220 + k * 54, 61, k ? 26 : 38);
            c.fill(Palette::rose.lighter(0.35).withAlpha(0.8));
        }
    });
    pack.picture("kongbai_tuan_card.png", 300, 300, [](Canvas& c) {
        // A wreath of leaves and little flowers.
        for (int i = 0; i < 24; ++i) {
            const double a = i * kPi / 12;
            c.save();
            c.translate(150 + std::cos(a) * 104, 150 + std::sin(a) * 104);
            c.rotate(a * 180 / kPi + 30);
            c.ellipse(0, 0, 9, 20);
            c.fill((i % 2 ? Palette::leaf : Palette::grass).withAlpha(0.6));
            c.restore();
        }
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3 + 0.3;
            Scenery::daisy(c, 150 + std::cos(a) * 104, 150 + std::sin(a) * 104, 16, i % 2 ? Palette::white : Palette::lemon);
        }
        c.heart(150, 154, 70);
        c.fill(Rgba(1, 1, 1, 0.55));
    });
    pack.picture("qianmingkuang_card.png", kFrameW, kFrameH, [](Canvas& c) {
        c.roundedRect(4, 4, kFrameW - 8, kFrameH - 8, 14);
        c.fill(Rgba(1, 1, 1, 0.55));
        c.text("from", 44, 30, 22, Palette::ink.withAlpha(0.45), Palette::white, 0, false);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 24, kFrameH - 26);
        cairo_line_to(c.cr(), kFrameW - 24, kFrameH - 26);
        c.stroke(Palette::ink.withAlpha(0.25), 2);
        c.heart(kFrameW - 26, 26, 16);
        c.fill(Palette::rose.withAlpha(0.5));
    });
    addLayout(pack, "card.csb", [] {
        LNode root = LNode::node("card");
        root.add(LNode::sprite("yanse_card", "yanse1_card.png").at(kCardX, kCardY));
        root.add(LNode::sprite("huawen_card", "kongbai_huawen_card.png").at(kCardX, kCardY));
        root.add(LNode::sprite("tuan_card", "kongbai_tuan_card.png").at(kCardX, kCardY + 12));
        root.add(LNode::sprite("biaoti_card", "kongbai_biaoti_card.png").at(kCardX, kCardY + 225));
        root.add(LNode::sprite("qianmingkuang_card", "qianmingkuang_card.png").at(kCardX + 110, kCardY - 235));
        return root;
    });

    // Category bar: colour, pattern, title, picture, and the pen that opens the signature pad.
    const Art::Glyph glyphs[5] = {Art::Glyph::Palette, Art::Glyph::Pattern, Art::Glyph::Title, Art::Glyph::Picture,
                                  Art::Glyph::Pen};
    const Rgba colours[5] = {Palette::orange, Palette::teal, Palette::violet, Palette::rose, Palette::blue};
    for (int i = 0; i < 5; ++i) {
        const Art::Glyph g = glyphs[i];
        const Rgba col = colours[i];
        pack.picture(format("gongju%d_card.png", i + 1), 116, 116,
                     [g, col](Canvas& c) { Art::roundButton(c, 58, 54, 48, col.lighter(0.1), g); });
    }
    pack.picture("zigongjulan_card.png", 768, 210, [](Canvas& c) {
        c.roundedRect(10, 20, 748, 180, 36);
        c.soft(Palette::wood.lighter(0.35), 4, 0.3);
        c.roundedRect(26, 34, 716, 150, 26);
        c.fill(Palette::cream.withAlpha(0.85));
        for (int i = 0; i < 20; ++i) {
            c.circle(30 + i * 37.5, 28, 5);
            c.fill(Palette::wood.darker(0.1).withAlpha(0.5));
        }
    });
    addLayout(pack, "card_ui.csb", [] {
        LNode root = LNode::node("card_ui");
        // Parked far below, so no tall screen shows it until a list opens.
        LNode& sub = root.add(LNode::node("zigongjulan").at(0, -700).hidden());
        sub.add(LNode::sprite("noclick", "zigongjulan_card.png").at(384, 112));
        LNode& bar = root.add(LNode::node("gongjulan"));
        for (int i = 0; i < 5; ++i)
            bar.add(LNode::sprite(format("gongju%d_card", i + 1), format("gongju%d_card.png", i + 1))
                        .at(694, 815 - i * 122));
        return root;
    });

    // The rack: list areas and the signature pad (it maps onto the card's box exactly because
    // the pad lies at the centre of its 768 x 1024 part, which is placed by its centre).
    pack.picture("kuangdi_card.png", kPadW, kPadH, [](Canvas& c) {
        // The pad and its pink rim inside the picture, its soft shadow below.
        c.roundedRect(10, 14, kPadW - 20, kPadH - 20, 28);
        c.fill(Rgba(0.29, 0.17, 0.31, 0.2));
        c.roundedRect(6, 6, kPadW - 14, kPadH - 16, 28);
        c.soft(Palette::white, 5, 0);
        for (int i = 1; i < 5; ++i) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 40, 10 + i * 56.0);
            cairo_line_to(c.cr(), kPadW - 40, 10 + i * 56.0);
            c.stroke(Palette::sky.darker(0.05).withAlpha(0.7), 2);
        }
        c.roundedRect(6, 6, kPadW - 14, kPadH - 16, 28);
        c.stroke(Palette::pink, 8);
    });
    pack.picture("baocun_qianming.png", 110, 110, [](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::leaf, Art::Glyph::Tick); });
    pack.picture("lajitong_qianming.png", 110, 110, [](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::rose, Art::Glyph::Trash); });
    pack.picture("qianming_bg_card.png", 16, 16, [](Canvas& c) { c.paint(Palette::ink); });
    pack.picture("bitong_card.png", 720, 180, [](Canvas& c) {
        c.roundedRect(8, 12, 704, 160, 40);
        c.soft(Palette::lilac, 4, 0.35);
        c.roundedRect(24, 26, 672, 130, 30);
        c.fill(Rgba(1, 1, 1, 0.6));
    });
    addLayout(pack, "card_jiazi.csb", [] {
        LNode root = LNode::node("card_jiazi");
        root.add(LNode::node("quyu_gongjulan2_card", 708, 160).anchor(0.5, 0.5).at(384, 106));
        LNode& sig = root.add(LNode::node("qianmingbufen", 768, 1024).anchor(0.5, 0.5).at(384, 512).hidden());
        sig.add(LNode::sprite("noclick", "qianming_bg_card.png").at(384, 512).scale(200).alpha(110));
        sig.add(LNode::sprite("bitong_card", "bitong_card.png").at(384, 250));
        sig.add(LNode::sprite("kuangdi_card", "kuangdi_card.png").at(384, 512));
        sig.add(LNode::sprite("lajitong_qianming", "lajitong_qianming.png").at(150, 720));
        sig.add(LNode::sprite("baocun_qianming", "baocun_qianming.png").at(618, 720));
        root.add(LNode::node("quyu_gongjulan_qianming", 660, 150).anchor(0.5, 0.5).at(384, 250));
        return root;
    });
    addLayout(pack, "drawNode.csb", [] {
        LNode root = LNode::node("drawNode");
        root.add(LNode::node("touming"));
        return root;
    });
    pack.picture("duihao_card.png", 100, 100, [](Canvas& c) { Art::roundButton(c, 50, 46, 42, Palette::leaf, Art::Glyph::Tick); });
}

}  // namespace assetgen
