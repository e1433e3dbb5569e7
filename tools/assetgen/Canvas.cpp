/*
 * Draws vector pictures through cairo onto an in-memory ARGB image. Shape methods append to the
 * one current path held in the cairo context, and painting methods then use that path up, so
 * shapes chained before a fill are painted together. Clip, transformation, operator and source
 * also live in that context and carry over from call to call unless saved and restored. Lettering
 * needs font files loaded once per process; `fontReady` is to be checked first, because cairo
 * takes a null face to mean its default font. The finished pixels leave as PNG or as
 * straight-alpha bytes.
 */
#include "tools/assetgen/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>

namespace assetgen {

namespace {

// The pack's one typeface, Comfortaa (Debian's fonts-comfortaa; its SIL Open Font Licence lets
// it be drawn into pictures), rounded as a children's game wants its titles and labels. It is
// read from its files rather than looked up by family name, so every machine draws the same
// letters and a missing font stops the generator instead of quietly falling back to another.
const char* const kFontFiles[2] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                                   "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};

// Returns a borrowed face, null if its file could not be loaded. Callers don't destroy it:
// cairo_set_font_face takes a reference of its own.
cairo_font_face_t* fontFace(bool bold) {
    // Made once and kept for the run (cairo locks a face while a thread draws with it).
    static std::once_flag once;
    // Same order as kFontFiles: 0 regular, 1 bold.
    static cairo_font_face_t* faces[2] = {nullptr, nullptr};
    // Threads that arrive during the first load wait for it. A failed load also counts as done, so
    // it is not tried again in this run.
    std::call_once(once, [] {
        FT_Library library;
        if (FT_Init_FreeType(&library) != 0) return;
        for (int i = 0; i < 2; ++i) {
            FT_Face face;
            // The cairo face goes on using the FT_Face without owning it, so neither the face nor
            // the library is released here.
            if (FT_New_Face(library, kFontFiles[i], 0, &face) == 0) faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
    });
    return faces[bold ? 1 : 0];
}

}  // namespace

bool Canvas::fontReady(std::string* missing) {
    for (int i = 0; i < 2; ++i)
        if (!fontFace(i == 1)) {
            // Written only on failure; the regular file is reported first if both are missing.
            if (missing) *missing = kFontFiles[i];
            return false;
        }
    return true;
}

namespace {
constexpr double kPi = 3.14159265358979323846;

// Cairo calls this repeatedly with successive pieces of the PNG, so each is appended to the string
// that `png` passes as closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

// The image starts fully transparent. Round joins and caps are set once here and hold for later
// strokes.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::setSource(const Rgba& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

Canvas& Canvas::newPath() {
    cairo_new_path(cr_);
    return *this;
}

Canvas& Canvas::rect(double x, double y, double w, double h) {
    cairo_rectangle(cr_, x, y, w, h);
    return *this;
}

// Only the corners are drawn: cairo_arc joins each arc to the previous one with a straight line,
// which makes the sides.
Canvas& Canvas::roundedRect(double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the arcs cross. With w = 100, h = 40, r = 30
    // becomes 20 and the shape is a pill.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // Without a new sub-path, the first arc would be joined by a line to the end of whatever was
    // drawn before.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr_, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr_);
    return *this;
}

Canvas& Canvas::ellipse(double cx, double cy, double rx, double ry) {
    // A zero scale can't be inverted and would put the context into a lasting error state, so a
    // flat ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return *this;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr_);
    // Points are transformed as they are added, so the ellipse keeps its shape after the restore
    // while a later stroke gets an even line width.
    cairo_restore(cr_);
    return *this;
}

Canvas& Canvas::star(double cx, double cy, double outer, double inner, int points, double rot) {
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2) ? inner : outer;
        // The -90 puts the first tip straight up, as angles grow clockwise with y down. For 5
        // points the 10 corners lie 36 degrees apart: tip at -90, notch at -54, and so on.
        const double a = (rot - 90) * kPi / 180 + i * kPi / points;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(p);
}

Canvas& Canvas::softStar(double cx, double cy, double outer, double inner, int points, double rot) {
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = (rot - 90) * kPi / 180 + i * kPi / points;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    // Round the tips with short curves through midpoints.
    const size_t n = p.size();
    cairo_new_sub_path(cr_);
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % n];
        const Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // Only the first curve needs a start: each ends at m2, which is the next round's m.
        if (i == 0) cairo_move_to(cr_, m.x, m.y);
        const Pt& c = p[(i + 2) % n];
        const Pt m2{(b.x + c.x) / 2, (b.y + c.y) / 2};
        // Both handles go 80% of the way to corner b, so the curve reaches 60% of the way from the
        // midpoints' chord to b. Tips therefore stop short of `outer`, and the notches are rounded
        // as well.
        cairo_curve_to(cr_, m.x + (b.x - m.x) * 0.8, m.y + (b.y - m.y) * 0.8, m2.x + (b.x - m2.x) * 0.8,
                       m2.y + (b.y - m2.y) * 0.8, m2.x, m2.y);
    }
    cairo_close_path(cr_);
    return *this;
}

// Runs from the bottom tip up the left side to the notch, then mirrored down the right. For s =
// 100 the tip is 45 below cy, the notch 22 above it and the sides about 50 out.
Canvas& Canvas::heart(double cx, double cy, double s) {
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, cx, cy + s * 0.45);
    cairo_curve_to(cr_, cx - s * 0.15, cy + s * 0.32, cx - s * 0.55, cy + s * 0.05, cx - s * 0.5, cy - s * 0.2);
    cairo_curve_to(cr_, cx - s * 0.45, cy - s * 0.5, cx - s * 0.05, cy - s * 0.5, cx, cy - s * 0.22);
    cairo_curve_to(cr_, cx + s * 0.05, cy - s * 0.5, cx + s * 0.45, cy - s * 0.5, cx + s * 0.5, cy - s * 0.2);
    cairo_curve_to(cr_, cx + s * 0.55, cy + s * 0.05, cx + s * 0.15, cy + s * 0.32, cx, cy + s * 0.45);
    cairo_close_path(cr_);
    return *this;
}

Canvas& Canvas::flower(double cx, double cy, double radius, int petals, double ratio, double rot) {
    const double pr = radius * ratio;
    for (int i = 0; i < petals; ++i) {
        const double a = (rot - 90) * kPi / 180 + i * 2 * kPi / petals;
        cairo_save(cr_);
        // Petal centres are pulled in by the petal's half length so the tips end at `radius`:
        // radius 30 and ratio 0.55 give half length 16.5 and centres 13.5 out. All petals wind the
        // same way, so under cairo's default fill rule their overlaps don't become holes.
        cairo_translate(cr_, cx + std::cos(a) * (radius - pr), cy + std::sin(a) * (radius - pr));
        cairo_rotate(cr_, a);
        cairo_scale(cr_, pr, pr * 0.78);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
        cairo_close_path(cr_);
        cairo_restore(cr_);
    }
    return *this;
}

Canvas& Canvas::polygon(const std::vector<Pt>& points) {
    if (points.empty()) return *this;
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    cairo_close_path(cr_);
    return *this;
}

Canvas& Canvas::smooth(const std::vector<Pt>& p, bool closed) {
    const size_t n = p.size();
    if (n < 2) return *this;
    // Neighbour lookup past the ends. Closed curves wrap round (with n = 5, -1 gives 4 and 6 gives
    // 1); open ones repeat the end point.
    auto at = [&](long i) -> const Pt& {
        if (closed) return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        if (i < 0) return p[0];
        if (i >= static_cast<long>(n)) return p[n - 1];
        return p[static_cast<size_t>(i)];
    };
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, p[0].x, p[0].y);
    // A closed curve has one more segment, from the last point back to the first.
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Pt& p0 = at(i - 1);
        const Pt& p1 = at(i);
        const Pt& p2 = at(i + 1);
        const Pt& p3 = at(i + 2);
        // Catmull-Rom segment as a Bezier: the handle at each point is a sixth of the step between
        // its two neighbours. With p0 = (0,0), p1 = (6,0), p2 = (12,6), the first handle is (8,1).
        cairo_curve_to(cr_, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr_);
    return *this;
}

Canvas& Canvas::egg(double cx, double cy, double rx, double ry) {
    // Narrower at the top, full at the bottom.
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, cx, cy - ry);
    // The widest level is a quarter of ry below the centre; that gives the egg its full bottom.
    cairo_curve_to(cr_, cx + rx * 0.62, cy - ry, cx + rx, cy - ry * 0.15, cx + rx, cy + ry * 0.25);
    cairo_curve_to(cr_, cx + rx, cy + ry * 0.75, cx + rx * 0.55, cy + ry, cx, cy + ry);
    cairo_curve_to(cr_, cx - rx * 0.55, cy + ry, cx - rx, cy + ry * 0.75, cx - rx, cy + ry * 0.25);
    cairo_curve_to(cr_, cx - rx, cy - ry * 0.15, cx - rx * 0.62, cy - ry, cx, cy - ry);
    cairo_close_path(cr_);
    return *this;
}

Canvas& Canvas::drop(double cx, double cy, double r) {
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, cx, cy - r * 1.7);
    cairo_curve_to(cr_, cx + r * 0.4, cy - r * 0.9, cx + r, cy - r * 0.5, cx + r, cy + r * 0.1);
    // With y down, 0 to pi runs from the right side through the bottom to the left. For r = 10 the
    // whole drop reaches from 17 above cy to 11 below.
    cairo_arc(cr_, cx, cy + r * 0.1, r, 0, kPi);
    cairo_curve_to(cr_, cx - r, cy - r * 0.5, cx - r * 0.4, cy - r * 0.9, cx, cy - r * 1.7);
    cairo_close_path(cr_);
    return *this;
}

void Canvas::fill(const Rgba& c) {
    setSource(c);
    cairo_fill(cr_);
}

void Canvas::stroke(const Rgba& c, double w) {
    setSource(c);
    cairo_set_line_width(cr_, w);
    cairo_stroke(cr_);
}

void Canvas::fillStroke(const Rgba& f, const Rgba& line, double w) {
    setSource(f);
    // Keeps the path for the stroke, whose inner half then covers the edge of the fill.
    cairo_fill_preserve(cr_);
    stroke(line, w);
}

void Canvas::soft(const Rgba& base, double outline, double light) {
    double x0, y0, x1, y1;
    // The gradient is fitted to the shape's own bounding box, so shading looks the same wherever
    // the shape stands. A box 100 wide and 200 high is shaded from its top-left corner to (25,
    // 200).
    cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.25, y1);
    const Rgba top = base.lighter(light);
    const Rgba bottom = base.darker(0.08);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, g);
    cairo_fill_preserve(cr_);
    // The context holds its own reference to the pattern; this drops only ours.
    cairo_pattern_destroy(g);
    if (outline > 0) {
        // The outline fades with the base: a base alpha of 0.5 gives 0.425.
        const Rgba line = base.darker(0.5).withAlpha(0.85 * base.a);
        stroke(line, outline);
    } else {
        // The preserving fill left the path in place; it is dropped so that the next shape starts
        // clean.
        cairo_new_path(cr_);
    }
}

void Canvas::linear(double x0, double y0, double x1, double y1, const std::vector<std::pair<double, Rgba>>& stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, c.a);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
}

void Canvas::radial(double cx, double cy, double r0, double r1, const std::vector<std::pair<double, Rgba>>& stops) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, c.a);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
}

// `path` is called once for the fill and once per band, so it must add the same outline each time.
// `paint` draws into a separate group and reaches the canvas only through the mask.
void Canvas::feathered(const std::function<void()>& path, double feather, const std::function<void()>& paint) {
    cairo_push_group(cr_);
    paint();
    cairo_pattern_t* content = cairo_pop_group(cr_);
    // The shape's coverage, worn away in nested bands along its edge: the outermost band loses
    // most, so coverage rises smoothly from the edge to `feather` inside it.
    cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
    cairo_new_path(cr_);
    path();
    cairo_set_source_rgba(cr_, 0, 0, 0, 1);
    cairo_fill(cr_);
    // From here strokes take coverage away in proportion to their alpha. Popping the group brings
    // the former operator back.
    cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OUT);
    constexpr int kBands = 7;
    for (int k = 0; k < kBands; ++k) {
        cairo_new_path(cr_);
        path();
        // Half of each stroke lies inside the shape. With feather 7 the bands reach 7, 6, ... 1
        // pixels in, and each leaves 70%: all seven overlap at the edge (about 8% left), one alone
        // at the inner limit (70%).
        cairo_set_line_width(cr_, 2 * feather * (kBands - k) / kBands);
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.3);
        cairo_stroke(cr_);
    }
    cairo_pattern_t* mask = cairo_pop_group(cr_);
    cairo_set_source(cr_, content);
    cairo_mask(cr_, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(content);
    cairo_new_path(cr_);
}

void Canvas::erase() {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr_);
    // Brings the operator back; the path is not part of the saved state and stays consumed.
    cairo_restore(cr_);
}

// A new clip is intersected with the present one, so it can only shrink the area until a restore
// or `resetClip`.
void Canvas::clip() { cairo_clip(cr_); }
void Canvas::resetClip() { cairo_reset_clip(cr_); }

void Canvas::glint(double cx, double cy, double rx, double ry, double alpha) {
    // Added to the current path, so a shape still pending there would be painted with the glint.
    ellipse(cx, cy, rx, ry);
    radial(cx, cy, 0, std::fmax(rx, ry), {{0, Rgba(1, 1, 1, alpha)}, {1, Rgba(1, 1, 1, alpha * 0.35)}});
}

void Canvas::groundShadow(double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    // Squashes circle and gradient together, so the shadow fades to nothing all along the
    // ellipse's rim. Both radii must be above zero.
    cairo_scale(cr_, 1, ry / rx);
    cairo_new_path(cr_);
    cairo_arc(cr_, 0, 0, rx, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.29, 0.17, 0.31, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.29, 0.17, 0.31, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.29, 0.17, 0.31, 0);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
    cairo_restore(cr_);
}

double Canvas::text(const std::string& s, double cx, double cy, double size, const Rgba& f, const Rgba& outline,
                    double outlineWidth, bool bold) {
    cairo_save(cr_);
    cairo_set_font_face(cr_, fontFace(bold));
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    cairo_new_path(cr_);
    // Centres the inked box, not the baseline or advance. With width 80, x_bearing 2 and cx 100
    // the pen starts at 58 and the ink spans 60 to 140.
    cairo_move_to(cr_, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr_, s.c_str());
    if (outlineWidth > 0) {
        setSource(outline);
        cairo_set_line_width(cr_, outlineWidth);
        // Stroked before the fill, which covers the inner half, so an opaque fill leaves half of
        // `outlineWidth` showing. The returned width leaves the outline out.
        cairo_stroke_preserve(cr_);
    }
    setSource(f);
    cairo_fill(cr_);
    cairo_restore(cr_);
    return e.width;
}

// Measures ink as `text` does, so trailing spaces add nothing.
double Canvas::textWidth(const std::string& s, double size, bool bold) {
    cairo_save(cr_);
    cairo_set_font_face(cr_, fontFace(bold));
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    cairo_restore(cr_);
    return e.width;
}

// Positive angles turn clockwise on the picture, since y points down.
void Canvas::rotate(double degrees) { cairo_rotate(cr_, degrees * kPi / 180); }

void Canvas::paint(const Rgba& c) {
    setSource(c);
    // Covers the whole clip area and leaves the current path untouched.
    cairo_paint(cr_);
}

void Canvas::drawCanvas(const Canvas& other, double x, double y, double alpha) {
    cairo_surface_flush(other.surface_);
    cairo_save(cr_);
    // The position goes through this canvas's current transformation, and its clip and operator
    // apply too.
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

std::string Canvas::png() const {
    cairo_surface_flush(surface_);
    std::string out;
    // Cairo turns its premultiplied colours into straight alpha while writing, so no conversion
    // like the one in `rgba` is needed.
    cairo_surface_write_to_png_stream(surface_, appendBytes, &out);
    return out;
}

std::vector<unsigned char> Canvas::rgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* d = cairo_image_surface_get_data(surface_);
    // Rows may be padded, so they are stepped by stride and not by width * 4.
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> out(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint32_t px;
            const unsigned char* s = d + y * stride + x * 4;
            // Puts the pixel together lowest byte first, which matches cairo's native-endian ARGB
            // word on little-endian machines.
            px = static_cast<uint32_t>(s[0]) | (static_cast<uint32_t>(s[1]) << 8) |
                 (static_cast<uint32_t>(s[2]) << 16) | (static_cast<uint32_t>(s[3]) << 24);
            const unsigned a = px >> 24;
            unsigned char* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            // Undoes the premultiplied alpha, rounding to nearest: v = 64 at a = 128 gives 16384 /
            // 128 = 128. Fully transparent pixels become 0, which also avoids dividing by zero.
            auto un = [a](unsigned v) { return static_cast<unsigned char>(a ? (v * 255 + a / 2) / a : 0); };
            o[0] = un((px >> 16) & 255);
            o[1] = un((px >> 8) & 255);
            o[2] = un(px & 255);
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

}  // namespace assetgen
