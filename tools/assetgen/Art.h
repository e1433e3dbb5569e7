#pragma once
#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

// Shared pieces of the pack's look: pressable buttons, white glyphs for icons, and the tools
// that have to look like what they are. All draw centred on (cx, cy) unless said otherwise;
// tools are drawn with their working end where the game's tip formulas expect it.
class Art {
public:
    enum class Glyph { None, Home, SoundOn, SoundOff, Refresh, Camera, Star, Menu, Close, Next, Tick,
                       Envelope, Photos, Plus, Trash, Save, Left, Right, Up, Down, TurnLeft, TurnRight,
                       Bigger, Smaller, Hand, Hat, Hair, Dress, Shoe, Egg, Palette, Pattern, Title,
                       Picture, Pen, Polish, Glitter, Gem, NailShape };

    // A round candy button: shadow under it, body lit from the top, white rim, glyph on top.
    static void roundButton(Canvas& c, double cx, double cy, double r, const Rgba& colour, Glyph glyph);
    // A rounded pill/box button.
    static void boxButton(Canvas& c, double x, double y, double w, double h, const Rgba& colour, Glyph glyph,
                          const std::string& label = "");
    // A white glyph (with a soft dark edge) fitting a box of side `size`.
    static void glyph(Canvas& c, Glyph g, double cx, double cy, double size, const Rgba& colour = Palette::white);

    // Tools (tip / working end noted).
    // Makeup brush, tip at the top (y = top); the bristles take `tip`. `tipLength` sets how long
    // the bristles are (0: their usual share of the length).
    static void brush(Canvas& c, double cx, double top, double length, double width, const Rgba& handle,
                      const Rgba& tip, bool fluffy, double tipLength = 0);
    // Lipstick standing up, bullet on top.
    static void lipstick(Canvas& c, double cx, double top, double height, double width, const Rgba& colour,
                         const Rgba& caseColour);
    // Tweezers lying flat, tips at the left.
    static void tweezers(Canvas& c, double left, double cy, double length, bool closed);
    static void needle(Canvas& c, double left, double cy, double length);
    static void swab(Canvas& c, double left, double cy, double length);
    static void puff(Canvas& c, double cx, double cy, double r, const Rgba& colour);
    static void sponge(Canvas& c, double cx, double cy, double w, double h, const Rgba& colour);
    static void shower(Canvas& c, double headX, double headY, double size);
    static void jar(Canvas& c, double cx, double cy, double w, double h, const Rgba& body, const Rgba& cream,
                    bool open);
    static void bottle(Canvas& c, double cx, double cy, double w, double h, const Rgba& liquid);
    static void lemonSlice(Canvas& c, double cx, double cy, double r);
    static void eyePad(Canvas& c, double cx, double cy, double rx, double ry, const Rgba& colour);
    static void polishBottle(Canvas& c, double cx, double cy, double h, const Rgba& colour, bool glitter);
    static void pen(Canvas& c, double cx, double cy, double len, const Rgba& colour);
    static void paintEgg(Canvas& c, double cx, double cy, double rx, double ry, const Rgba& base, int pattern,
                         const Rgba& accent);
    static void gem(Canvas& c, double cx, double cy, double r, const Rgba& colour, int cut);
    // The game's name as a toy-like logo: thick outline, a shadow, a light top.
    static void logo(Canvas& c, double cx, double cy, double size);
    // A sparkle (four-point star) for glitter and shine.
    static void sparkle(Canvas& c, double cx, double cy, double r, const Rgba& colour);
    // A decorative pattern motif (hearts, flowers, stars, dots, stripes, ...) in a w x h box.
    static void motif(Canvas& c, int kind, double x, double y, double w, double h, const Rgba& a, const Rgba& b);
    static int motifCount() { return 12; }
};

}  // namespace assetgen
