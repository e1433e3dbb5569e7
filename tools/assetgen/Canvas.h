#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Rgba.h"

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

// A picture being drawn: a Cairo ARGB surface with the pack's drawing helpers. Coordinates are
// pixels with the origin at the top-left, y down (as in the PNG). The light comes from the top
// left in every picture: `soft` shades shapes that way.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Paths. Each starts a new sub-path on the current path (call newPath() to drop it).
    Canvas& newPath();
    Canvas& rect(double x, double y, double w, double h);
    Canvas& roundedRect(double x, double y, double w, double h, double r);
    Canvas& ellipse(double cx, double cy, double rx, double ry);
    Canvas& circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    Canvas& star(double cx, double cy, double outer, double inner, int points, double rotationDeg = 0);
    // A rounded star (soft tips), nicer for children's art.
    Canvas& softStar(double cx, double cy, double outer, double inner, int points, double rotationDeg = 0);
    Canvas& heart(double cx, double cy, double size);
    Canvas& flower(double cx, double cy, double radius, int petals, double petalRatio = 0.55, double rotationDeg = 0);
    Canvas& polygon(const std::vector<Pt>& points);
    // Smooth closed (or open) curve through the points (Catmull-Rom).
    Canvas& smooth(const std::vector<Pt>& points, bool closed = true);
    Canvas& egg(double cx, double cy, double rx, double ry);
    Canvas& drop(double cx, double cy, double r);  // water drop, tip up

    // Painting the current path (each consumes it).
    void fill(const Rgba& c);
    void stroke(const Rgba& c, double width);
    void fillStroke(const Rgba& fillColour, const Rgba& line, double width);
    // Soft cartoon shading: vertical gradient lit from the top, a darker outline of the same hue.
    void soft(const Rgba& base, double outline = 3.0, double light = 0.35);
    void linear(double x0, double y0, double x1, double y1, const std::vector<std::pair<double, Rgba>>& stops);
    void radial(double cx, double cy, double r0, double r1, const std::vector<std::pair<double, Rgba>>& stops);
    // Paints what `paint` draws only inside the shape that `path` makes, fading out over the
    // `feather` pixels inside its edge. Pictures a brush reveals a piece at a time are drawn
    // this way, so any piece of them looks meant: it never ends in a hard cut edge of its own.
    void feathered(const std::function<void()>& path, double feather, const std::function<void()>& paint);
    // Clears the pixels inside the current path.
    void erase();
    void clip();
    void resetClip();

    // Small highlight ellipse (the shine of the one light).
    void glint(double cx, double cy, double rx, double ry, double alpha = 0.55);
    // Soft round shadow on the ground.
    void groundShadow(double cx, double cy, double rx, double ry, double alpha = 0.2);
    // Centred text in the pack's rounded display face (Comfortaa), with an outline. Returns the
    // drawn width.
    double text(const std::string& s, double cx, double cy, double size, const Rgba& fillColour,
                const Rgba& outline, double outlineWidth = 0, bool bold = true);

    // Whether the pack's typeface (Comfortaa, from fonts-comfortaa) can be read; otherwise the
    // file that is missing.
    static bool fontReady(std::string* missing = nullptr);

    // Width of a text at a size (same font as `text`).
    double textWidth(const std::string& s, double size, bool bold = true);

    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void rotate(double degrees);
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
    void paint(const Rgba& c);
    void setOperator(cairo_operator_t op) { cairo_set_operator(cr_, op); }

    // Paints another canvas onto this one with its top-left at (x, y).
    void drawCanvas(const Canvas& other, double x, double y, double alpha = 1.0);

    // The picture as PNG bytes.
    std::string png() const;
    // Straight-alpha RGBA bytes, top row first (for checks and sound-free previews).
    std::vector<unsigned char> rgba() const;

private:
    void setSource(const Rgba& c);
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
