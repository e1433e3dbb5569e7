// The card room: the card "card.csb" with its four replaceable pictures and signature box, the
// category column "card_ui.csb", the list and signature pad "card_jiazi.csb", "drawNode.csb",
// and the colour, pattern, title, picture and pen items (12 each).
#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

constexpr int kCount = 12;
constexpr int kCardW = 520, kCardH = 660;
const char* kTitles[kCount] = {"Happy Easter!", "Happy Spring!", "For You",   "Love You",  "Best Friends", "Thank You",
                               "Hello!",        "Hooray!",       "Sweet Day", "Big Hugs!", "Egg Hunt!",    "Bunny Hop"};
const int kPens[kCount][3] = {{230, 0, 18},  {137, 104, 255}, {228, 0, 127}, {255, 107, 35}, {255, 154, 208}, {0, 255, 0},
                              {0, 153, 68},  {255, 200, 5},   {255, 0, 255}, {0, 0, 255},    {0, 255, 255},   {255, 255, 0}};

void cardBase(Canvas& c, int n) {
    const Rgba col = Palette::item(n, kCount, 0.35, 1);
    c.roundedRect(6, 6, kCardW - 12, kCardH - 12, 36);
    c.soft(col, 4, 0.3);
    c.roundedRect(26, 26, kCardW - 52, kCardH - 52, 24);
    c.stroke(Rgba(1, 1, 1, 0.8), 6);
}

void cardPattern(Canvas& c, int n) {
    // Corners and a border of the motif; the middle stays free for the title and picture.
    const Rgba a = Palette::item(n + 5, kCount, 0.6, 0.95), b = Palette::white;
    Art::motif(c, n - 1, 40, 30, kCardW - 80, 60, a, b);
    Art::motif(c, n - 1, 40, kCardH - 90, kCardW - 80, 60, a, b);
}

void cardTitle(Canvas& c, int n, double w, double h) {
    const Rgba col = Palette::item(n * 5, kCount * 5, 0.75, 0.9);
    double size = h * 0.5;
    while (size > 6 && c.textWidth(kTitles[n - 1], size) > w * 0.86) size -= 1;
    c.text(kTitles[n - 1], w / 2 + 2, h / 2 + 3, size, col.darker(0.4), col.darker(0.4), size * 0.22);
    c.text(kTitles[n - 1], w / 2, h / 2, size, Palette::white, col, size * 0.2);
}

void cardPicture(Canvas& c, int n, double s) {
    // Spring pictures in a 260 x 260 box, scaled by s.
    c.save();
    c.scale(s, s);
    const double cx = 130, cy = 140;
    switch (n) {
        case 1:  // bunny
            for (int k = -1; k <= 1; k += 2) {
                c.ellipse(cx + k * 34, 60, 20, 56);
                c.soft(Palette::white, 3);
                c.ellipse(cx + k * 34, 64, 9, 40);
                c.fill(Palette::pink);
            }
            c.circle(cx, 160, 70);
            c.soft(Palette::white, 3);
            c.circle(cx - 24, 150, 8); c.fill(Palette::ink);
            c.circle(cx + 24, 150, 8); c.fill(Palette::ink);
            c.heart(cx, 176, 20); c.fill(Palette::pink);
            break;
        case 2:  // chick in a shell
            c.circle(cx, 120, 62);
            c.soft(Palette::lemon.darker(0.05), 3);
            c.circle(cx - 20, 110, 7); c.fill(Palette::ink);
            c.circle(cx + 20, 110, 7); c.fill(Palette::ink);
            c.polygon({{cx - 12, 132}, {cx + 12, 132}, {cx, 148}});
            c.fill(Palette::orange);
            c.polygon({{cx - 80, 170}, {cx - 50, 150}, {cx - 20, 175}, {cx + 10, 150}, {cx + 40, 175}, {cx + 80, 150},
                       {cx + 80, 240}, {cx - 80, 240}});
            c.soft(Palette::white, 3);
            break;
        case 3: Art::paintEgg(c, cx, cy, 80, 104, Palette::sky, 4, Palette::rose); break;
        case 4:  // basket of eggs
            for (int i = 0; i < 3; ++i) Art::paintEgg(c, 80 + i * 50, 130, 30, 40, Palette::item(i * 2, 6), i + 3, Palette::white);
            c.roundedRect(40, 140, 180, 90, 26);
            c.soft(Palette::wood, 3);
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), cx, 150, 96, M_PI, 2 * M_PI);
            c.stroke(Palette::wood.darker(0.2), 10);
            break;
        case 5: for (int i = 0; i < 3; ++i) Scenery::tulip(c, 70 + i * 60, 240, 170 - (i % 2) * 30, Palette::item(i, 3, 0.6, 1)); break;
        case 6:  // lamb
            for (int i = 0; i < 8; ++i) c.circle(cx + std::cos(i * 0.785) * 50, cy + std::sin(i * 0.785) * 40, 34);
            c.soft(Palette::white, 3);
            c.ellipse(cx + 70, cy - 20, 30, 26);
            c.soft(Palette::ink.lighter(0.6), 3);
            break;
        case 7:  // carrot
            c.polygon({{cx - 40, 90}, {cx + 40, 90}, {cx, 240}});
            c.soft(Palette::orange, 3);
            for (int i = -1; i <= 1; ++i) {
                c.ellipse(cx + i * 20, 60, 12, 34);
                c.soft(Palette::leaf, 2);
            }
            break;
        case 8:  // butterfly
            for (int k = -1; k <= 1; k += 2) {
                c.ellipse(cx + k * 50, 100, 46, 54);
                c.ellipse(cx + k * 40, 180, 32, 36);
            }
            c.soft(Palette::lilac.darker(0.1), 3);
            c.roundedRect(cx - 8, 70, 16, 140, 8);
            c.fill(Palette::ink);
            break;
        case 9: Art::motif(c, 11, 30, 40, 200, 200, Palette::gold, Palette::lemon); break;
        case 10:  // rainbow with clouds
            for (int i = 0; i < 4; ++i) {
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), cx, 200, 110 - i * 20, M_PI, 2 * M_PI);
                c.stroke(Palette::item(i, 4, 0.6, 1), 18);
            }
            Scenery::cloud(c, 40, 200, 80);
            Scenery::cloud(c, 220, 200, 80);
            break;
        case 11:  // duckling
            c.ellipse(cx, 170, 80, 56);
            c.soft(Palette::lemon.darker(0.05), 3);
            c.circle(cx + 40, 100, 44);
            c.soft(Palette::lemon.darker(0.05), 3);
            c.circle(cx + 52, 92, 7); c.fill(Palette::ink);
            c.ellipse(cx + 92, 106, 20, 9); c.fill(Palette::orange);
            break;
        default:  // bouquet
            for (int i = 0; i < 5; ++i) Scenery::daisy(c, 70 + i * 30, 90 + (i % 2) * 30, 30, Palette::item(i, 5, 0.5, 1));
            c.polygon({{80, 150}, {180, 150}, {140, 240}, {120, 240}});
            c.soft(Palette::pink, 3);
            break;
    }
    c.restore();
}

void itemIcon(Canvas& c, const std::function<void(Canvas&)>& draw) {
    c.roundedRect(5, 5, 110, 110, 24);
    c.soft(Palette::white, 3, 0);
    draw(c);
}

}  // namespace

void addCard(AssetPack& pack) {
    for (int n = 1; n <= kCount; ++n) {
        pack.picture(format("yanse%d_card.png", n), kCardW, kCardH, [n](Canvas& c) { cardBase(c, n); });
        pack.picture(format("_yanse%d_card.png", n), 120, 120, [n](Canvas& c) {
            itemIcon(c, [n](Canvas& d) { d.roundedRect(22, 16, 76, 88, 14); d.soft(Palette::item(n, kCount, 0.35, 1), 3); });
        });
        pack.picture(format("huawen%d_card.png", n), kCardW, kCardH, [n](Canvas& c) { cardPattern(c, n); });
        pack.picture(format("_huawen%d_card.png", n), 120, 120, [n](Canvas& c) {
            itemIcon(c, [n](Canvas& d) { Art::motif(d, n - 1, 14, 30, 92, 60, Palette::item(n + 5, kCount, 0.6, 0.95), Palette::pink); });
        });
        pack.picture(format("biaoti%d_card.png", n), 460, 110, [n](Canvas& c) { cardTitle(c, n, 460, 110); });
        pack.picture(format("_biaoti%d_card.png", n), 170, 90, [n](Canvas& c) {
            c.roundedRect(5, 5, 160, 80, 20);
            c.soft(Palette::white, 3, 0);
            cardTitle(c, n, 170, 90);
        });
        pack.picture(format("tuan%d_card.png", n), 260, 260, [n](Canvas& c) { cardPicture(c, n, 1.0); });
        pack.picture(format("_tuan%d_card.png", n), 120, 120, [n](Canvas& c) {
            itemIcon(c, [n](Canvas& d) { d.translate(10, 8); cardPicture(d, n, 100.0 / 260); });
        });
        const Rgba pen = Rgba::bytes(kPens[n - 1][0], kPens[n - 1][1], kPens[n - 1][2]);
        pack.picture(format("bi%d_card.png", n), 60, 170, [pen](Canvas& c) { Art::pen(c, 30, 85, 160, pen); });
    }
    pack.picture("duihao_card.png", 100, 100, [](Canvas& c) { Art::roundButton(c, 50, 46, 42, Palette::leaf, Art::Glyph::Tick); });
    pack.picture("qianmingkuang_card.png", 300, 90, [](Canvas& c) {
        c.roundedRect(4, 4, 292, 82, 16);
        c.fill(Rgba(1, 1, 1, 0.45));
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 20, 70);
        cairo_line_to(c.cr(), 280, 70);
        c.stroke(Palette::ink.withAlpha(0.4), 3);
    });
    pack.picture("kuangdi_card.png", 600, 300, [](Canvas& c) {
        c.roundedRect(6, 6, 588, 288, 30);
        c.soft(Palette::white, 4, 0);
        c.roundedRect(24, 24, 552, 252, 20);
        c.stroke(Palette::pink, 4);
    });
    pack.picture("baocun_qianming.png", 100, 100, [](Canvas& c) { Art::roundButton(c, 50, 46, 42, Palette::leaf, Art::Glyph::Tick); });
    pack.picture("lajitong_qianming.png", 100, 100, [](Canvas& c) { Art::roundButton(c, 50, 46, 42, Palette::rose, Art::Glyph::Trash); });
    const Art::Glyph cats[5] = {Art::Glyph::Palette, Art::Glyph::Pattern, Art::Glyph::Title, Art::Glyph::Picture, Art::Glyph::Pen};
    for (int i = 0; i < 5; ++i) {
        const Art::Glyph g = cats[i];
        pack.picture(format("gongju%d_card.png", i + 1), 110, 110,
                     [g, i](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::item(i + 1, 5, 0.55, 1), g); });
    }
    pack.picture("zigongjulan_card.png", 740, 190, [](Canvas& c) {
        c.roundedRect(6, 6, 728, 178, 40);
        c.soft(Palette::white.withAlpha(0.92), 4, 0);
        c.roundedRect(18, 18, 704, 154, 30);
        c.stroke(Palette::gold, 5);
    });
    pack.picture("bg_card.png", 768, 1024, [](Canvas& c) {
        Scenery::wallpaper(c, 0, 0, 768, 1024, Palette::lemon.lighter(0.2), 1);
        Scenery::table(c, -40, 820, 848, 260, Palette::wood.lighter(0.3));
        Scenery::bunting(c, -10, 30, 778, 30, 60, 11);
    });
    addLayout(pack, "bg_card.csb", [] {
        LNode root = LNode::node("bg_card");
        root.add(LNode::sprite("bg_card", "bg_card.png").at(384, 512));
        return root;
    });
    addLayout(pack, "card.csb", [] {
        LNode root = LNode::node("center");
        root.add(LNode::sprite("yanse_card", "yanse1_card.png").at(420, 600));
        root.add(LNode::sprite("huawen_card", "huawen1_card.png").at(420, 600));
        root.add(LNode::sprite("biaoti_card", "biaoti1_card.png").at(420, 820));
        root.add(LNode::sprite("tuan_card", "tuan1_card.png").at(420, 610));
        root.add(LNode::sprite("qianmingkuang_card", "qianmingkuang_card.png").at(470, 395));
        return root;
    });
    addLayout(pack, "card_ui.csb", [] {
        LNode root = LNode::node("center");
        LNode& tools = root.add(LNode::node("gongjulan"));
        for (int i = 0; i < 5; ++i)
            tools.add(LNode::sprite(format("gongju%d_card", i + 1), format("gongju%d_card.png", i + 1)).at(76, 860 - i * 120));
        LNode& sub = root.add(LNode::node("zigongjulan").at(0, -260));
        sub.add(LNode::sprite("zigongjulan_bg", "zigongjulan_card.png").at(420, 120));
        return root;
    });
    addLayout(pack, "card_jiazi.csb", [] {
        LNode root = LNode::node("center");
        root.add(LNode::node("quyu_gongjulan2_card", 680, 160).at(80, 40));
        root.add(LNode::node("quyu_gongjulan_qianming", 680, 170).at(80, 40));
        LNode& sig = root.add(LNode::node("qianmingbufen", 768, 1024).anchor(0.5, 0.5).at(384, 512).hidden());
        sig.add(LNode::sprite("kuangdi_card", "kuangdi_card.png").at(420, 560));
        sig.add(LNode::sprite("baocun_qianming", "baocun_qianming.png").at(660, 760));
        sig.add(LNode::sprite("lajitong_qianming", "lajitong_qianming.png").at(180, 760));
        return root;
    });
    addLayout(pack, "drawNode.csb", [] {
        LNode root = LNode::node("center");
        root.add(LNode::node("touming", 768, 1024));
        return root;
    });
}

}  // namespace assetgen
