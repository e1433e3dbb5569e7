/*
 * Builds PNG files from other PNG files with Cairo: one function tiles many pictures with their
 * names, the other makes a smaller copy of one. Both work on in-memory surfaces, write the result
 * at the end and report success as a bool.
 */
#include "tools/assetgen/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace assetgen {

bool writeContactSheet(const std::string& out, const std::vector<std::string>& files, int cell) {
    const int n = static_cast<int>(files.size());
    if (n == 0) return false;
    const int cols = std::min(n, 6);
    // Rounds up so that a part-filled last row gets its space: 13 files in 6 columns give 18 / 6 =
    // 3 rows.
    const int rows = (n + cols - 1) / cols;
    const int label = 16;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    for (int i = 0; i < n; ++i) {
        const int x = (i % cols) * cell, y = (i / cols) * (cell + label);
        // If cell is not a multiple of 10 the last squares stick out by up to 9 pixels; the label
        // strip and the next cell in the row are painted later and cover that.
        for (int yy = 0; yy < cell; yy += 10)
            for (int xx = 0; xx < cell; xx += 10) {
                const double v = ((xx + yy) / 10) % 2 ? 0.86 : 0.95;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, x + xx, y + yy, 10, 10);
                cairo_fill(cr);
            }
        cairo_surface_t* img = cairo_image_surface_create_from_png(files[static_cast<size_t>(i)].c_str());
        // A picture that cannot be read leaves bare checks above its name and does not make the
        // function fail.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            // Leaves 2 pixels free on each side and does not enlarge. In a 200 cell a 400 by 100
            // picture gets s = 0.49, so it is drawn 196 by 49.
            const double s = std::min(1.0, std::min((cell - 4) / w, (cell - 4) / h));
            cairo_save(cr);
            cairo_translate(cr, x + (cell - w * s) / 2, y + (cell - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, x, y + cell, cell, label);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.1, 0.2);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, x + 3, y + cell + 12);
        cairo_show_text(cr, std::filesystem::path(files[static_cast<size_t>(i)]).filename().string().c_str());
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

bool writeShrunk(const std::string& out, const std::string& in, int height) {
    cairo_surface_t* img = cairo_image_surface_create_from_png(in.c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS || height <= 0) {
        cairo_surface_destroy(img);
        return false;
    }
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    const double s = std::min(1.0, static_cast<double>(height) / h);
    // A narrow picture could round to width 0: 3 by 2000 shrunk to height 100 gives 0.15, raised
    // here to 1.
    const int ow = std::max(1, static_cast<int>(std::lround(w * s))), oh = std::max(1, static_cast<int>(std::lround(h * s)));
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ow, oh);
    cairo_t* cr = cairo_create(small);
    // Uses the rounded sizes instead of s, so the picture ends exactly at the edges: 1920 by 1080
    // at height 400 becomes 711 wide, not 711.1.
    cairo_scale(cr, static_cast<double>(ow) / w, static_cast<double>(oh) / h);
    cairo_set_source_surface(cr, img, 0, 0);
    // A box filter over every source pixel: no shimmer from skipped pixels at half size and below.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(small, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(small);
    cairo_surface_destroy(img);
    return ok;
}

}  // namespace assetgen
