// The screenshot overlay's pictures and the photo album's layout "printscreen.csb".
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {
// Shapes collect into a path until soft, fill or erase uses it, so the order here is the stacking
// order: border, panel, dots, window, bow. The bow has to come after the erase. Its tails reach y
// = 62 while the window starts at y = 44, so an earlier bow would lose its lower part.
void frame(Canvas& c, double w, double h) {
    // A scalloped photo frame with a ribbon bow on top; the middle is left clear for the capture.
    c.roundedRect(6, 6, w - 12, h - 12, 34);
    c.soft(Palette::pink, 4, 0.35);
    c.roundedRect(26, 26, w - 52, h - 52, 22);
    c.fill(Palette::white);
    // Both loops only gather circles, and the single fill after them paints the whole set. At w =
    // 640 the dots run from x = 40 to x = 600, leaving the same 40 at either end.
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
    // Cuts through the panel to full transparency. At 640 by 860 the window is 552 by 772, which
    // matches the width of the jietu_quyu node in the layout. That node is 736 high and shares the
    // frame's centre, so its top edge is at y = 62, just where the bow ends.
    c.erase();
    const double bx = w / 2;
    c.polygon({{bx, 30}, {bx - 70, -6 + 20}, {bx - 70, 62}});
    c.polygon({{bx, 30}, {bx + 70, -6 + 20}, {bx + 70, 62}});
    c.soft(Palette::rose, 3);
    c.circle(bx, 30, 16);
    c.soft(Palette::rose.darker(0.1), 3);
}
}  // namespace

// Registers each picture under a file name with its size and a drawing function, then the layout
// that refers to the album pictures by those same names. A renamed picture has to be renamed in
// the layout too.
void addPhotos(AssetPack& pack) {
    // Screenshot overlay
    pack.picture("print_bg.png", 384, 512, [](Canvas& c) {
        c.rect(0, 0, 384, 512);
        c.linear(0, 0, 0, 512, {{0, Palette::lilac}, {1, Palette::blush}});
        Scenery::wallpaper(c, 0, 0, 384, 512, Rgba(1, 1, 1, 0), 1);
        Scenery::sparkles(c, 0, 0, 384, 512, 20, 31, Rgba(1, 1, 1, 0.8));
    });
    // One pixel is enough for a flat colour, since it can be stretched to any size without
    // showing.
    pack.picture("print_white.png", 1, 1, [](Canvas& c) { c.paint(Palette::white); });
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
        // The four buttons mirror each other about x = 384: 150 with 618, and 300 with 468. They
        // are added after the frame because their tops, at y = 125, overlap its lower edge at y =
        // 110.
        root.add(LNode::sprite("print_close1", "print_close1.png").at(150, 70));
        root.add(LNode::sprite("print_email1", "print_email1.png").at(300, 70));
        root.add(LNode::sprite("print_photos1", "print_photos1.png").at(468, 70));
        root.add(LNode::sprite("print_back", "print_back.png").at(618, 70));
        return root;
    });
}

}  // namespace assetgen
