/*
 * Renders a still picture of pack files with cairo. Each item goes through readJson and then one
 * of two painters: drawNode walks a node tree recursively, while drawSkeleton first places every
 * bone and then paints the slots' attachments cut from an atlas page. Both fetch images through
 * one shared Pictures cache and draw in the same flipped space, so later items cover earlier ones.
 * An item whose JSON can't be parsed leaves the picture as it was.
 */
#include "tools/assetgen/Preview.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
using nlohmann::json;

// Owns the surfaces it hands out: callers borrow the pointers and must not destroy them.
struct Pictures {
    std::string dir;
    std::map<std::string, cairo_surface_t*> cache;
    ~Pictures() {
        for (auto& [n, s] : cache) cairo_surface_destroy(s);
    }
    cairo_surface_t* get(const std::string& name) {
        auto it = cache.find(name);
        if (it != cache.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/" + name).c_str());
        // Cairo reports a failed load through an error surface, not a null pointer. Storing null
        // in its place lets callers test the pointer and keeps a failed name from being loaded
        // again.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            s = nullptr;
        }
        cache[name] = s;
        return s;
    }
};

// A file that can't be opened gives empty text, which fails to parse like malformed text.
// Exceptions are off, so both cases come back as a discarded value that callers must test.
json readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str(), nullptr, false);
}

// A single number serves for both axes, so a scale of 2 becomes (2, 2); otherwise the value must
// be an array of two numbers.
std::pair<double, double> pair(const json& j, const char* key, double dx, double dy) {
    if (!j.contains(key)) return {dx, dy};
    const json& v = j[key];
    if (v.is_number()) return {v.get<double>(), v.get<double>()};
    return {v[0].get<double>(), v[1].get<double>()};
}

// Cairo space here is design space with y up (the canvas is flipped once at the top).
void drawNode(cairo_t* cr, Pictures& pics, const json& n, double parentAlpha) {
    if (n.value("visible", true) == false) return;
    // Opacity multiplies down the tree: 128 inside a parent of 128 gives about 0.25.
    const double alpha = parentAlpha * n.value("opacity", 255) / 255.0;
    const bool sprite = n.value("type", std::string("Node")) == "Sprite";
    cairo_surface_t* img = sprite && n.contains("image") ? pics.get(n["image"].get<std::string>()) : nullptr;
    double w, h;
    // A loaded picture's pixel size takes precedence over "size", which serves plain nodes and
    // sprites without a picture.
    if (img) {
        w = cairo_image_surface_get_width(img);
        h = cairo_image_surface_get_height(img);
    } else {
        auto s = pair(n, "size", 0, 0);
        w = s.first;
        h = s.second;
    }
    const auto pos = pair(n, "position", 0, 0);
    const auto anc = pair(n, "anchor", sprite ? 0.5 : 0, sprite ? 0.5 : 0);
    const auto scl = pair(n, "scale", 1, 1);
    cairo_save(cr);
    cairo_translate(cr, pos.first, pos.second);
    // With y up, cairo's positive angles turn anticlockwise; the minus sign makes positive
    // rotations clockwise.
    cairo_rotate(cr, -n.value("rotation", 0.0) * kPi / 180);
    cairo_scale(cr, scl.first, scl.second);
    // Moves the origin to the box's lower left corner, which is also where the children's
    // positions are measured from.
    cairo_translate(cr, -anc.first * w, -anc.second * h);
    if (img) {
        cairo_save(cr);
        // Image rows run downwards, so the picture is turned over within its own box. The inner
        // save keeps this flip away from the children.
        cairo_translate(cr, 0, h);
        cairo_scale(cr, n.value("flipX", false) ? -1 : 1, -1);
        if (n.value("flipX", false)) cairo_translate(cr, -w, 0);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
    if (n.contains("children"))
        for (const auto& c : n["children"]) drawNode(cr, pics, c, alpha);
    cairo_restore(cr);
}

// Paints the setup pose only; animations are not read, and only the first atlas page is used.
void drawSkeleton(cairo_t* cr, Pictures& pics, const std::string& base, double ox, double oy) {
    const json sk = readJson(pics.dir + "/" + base + ".json");
    const json at = readJson(pics.dir + "/" + base + ".atlas");
    if (sk.is_discarded() || at.is_discarded()) return;
    const json& page = at["pages"][0];
    cairo_surface_t* img = pics.get(page["image"].get<std::string>());
    if (!img) return;
    std::map<std::string, cairo_matrix_t> world;
    for (const auto& b : sk["bones"]) {
        cairo_matrix_t m;
        // A parent must be listed before its children, because its matrix is looked up here as
        // already computed.
        if (b.contains("parent")) m = world[b["parent"].get<std::string>()];
        else cairo_matrix_init_translate(&m, ox, oy);
        cairo_matrix_t local;
        cairo_matrix_init_translate(&local, b.value("x", 0.0), b.value("y", 0.0));
        cairo_matrix_rotate(&local, -b.value("rotation", 0.0) * kPi / 180);
        cairo_matrix_scale(&local, b.value("scaleX", 1.0), b.value("scaleY", 1.0));
        cairo_matrix_t out;
        // Cairo applies the first operand first: a point goes through the bone's own transform,
        // then its parent's.
        cairo_matrix_multiply(&out, &local, &m);
        world[b["name"].get<std::string>()] = out;
    }
    for (const auto& s : sk["slots"]) {
        if (!s.contains("attachment") || s["attachment"].is_null()) continue;
        const std::string attName = s["attachment"].get<std::string>();
        for (const auto& a : s["attachments"]) {
            if (a["name"] != attName) continue;
            const std::string region = a.value("region", attName);
            if (!page["regions"].contains(region)) continue;
            const json& r = page["regions"][region];
            const double rx = r["xy"][0], ry = r["xy"][1], rw = r["size"][0], rh = r["size"][1];
            const double w = a.value("width", rw), h = a.value("height", rh);
            double alpha = 1;
            // Only the alpha of the slot colour is used; red, green and blue do not tint the
            // picture.
            if (s.contains("color")) alpha = s["color"][3].get<double>() / 255.0;
            cairo_save(cr);
            cairo_matrix_t m = world[s["bone"].get<std::string>()];
            cairo_transform(cr, &m);
            cairo_translate(cr, a.value("x", 0.0), a.value("y", 0.0));
            cairo_rotate(cr, -a.value("rotation", 0.0) * kPi / 180);
            // Stretches the region to the attachment's size and turns it upright: a 100 pixel
            // region with width 50 is scaled by 0.5. The next shift centres it on the attachment
            // point.
            cairo_scale(cr, w / rw, -h / rh);
            cairo_translate(cr, -rw / 2, -rh / 2);
            // The whole page is the source, so without this clip the neighbouring regions would
            // show too.
            cairo_rectangle(cr, 0, 0, rw, rh);
            cairo_clip(cr);
            cairo_set_source_surface(cr, img, -rx, -ry);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        }
    }
}
}  // namespace

// The result tells only whether the PNG was written, not whether every item was drawn.
bool writePreview(const std::string& packDir, const std::string& out, const std::vector<std::string>& items) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_paint(cr);
    cairo_translate(cr, 0, 1024);
    cairo_scale(cr, 1, -1);
    {
        Pictures pics;
        pics.dir = packDir;
        for (const auto& item : items) {
            const auto at = item.find('@');
            if (at != std::string::npos) {
                double x = 0, y = 0;
                // Numbers that are not found stay 0, so "NAME@100" lands at (100, 0).
                std::sscanf(item.c_str() + at + 1, "%lf,%lf", &x, &y);
                drawSkeleton(cr, pics, item.substr(0, at), x, y);
                continue;
            }
            const json root = readJson(packDir + "/" + item);
            if (root.is_discarded()) continue;
            json r = root;
            // Forces the root to be a plain node, so it is never drawn as a sprite and its anchor
            // defaults to 0.
            r["type"] = "Node";
            drawNode(cr, pics, r, 1.0);
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace assetgen
