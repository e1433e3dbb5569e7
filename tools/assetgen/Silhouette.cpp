/*
 * Turns any drawing into a flat one-colour shape by rendering it on a spare layer and using that
 * layer as a mask. The shadow and sticker effects are built from such passes, and the drawing
 * function runs anew for each, so it should draw the same thing every time.
 */
#include "tools/assetgen/Silhouette.h"

#include <cmath>

namespace assetgen {

void Silhouette::paint(Canvas& c, const AssetPack::DrawFn& fn, const Rgba& colour, double dx, double dy,
                       double soften) {
    Canvas layer(c.width(), c.height());
    fn(layer);
    cairo_surface_t* mask = cairo_get_target(layer.cr());
    // Finishes pending drawing before the layer is read as a mask; only its alpha counts, not its
    // colours.
    cairo_surface_flush(mask);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    if (soften <= 0) {
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        cairo_mask_surface(cr, mask, dx, dy);
    } else {
        // A ring of faint copies and a stronger middle: a cheap, even blur.
        const int ring = 8;
        // The copies build up to less than full strength: an opaque colour reaches about 0.76
        // where all nine overlap.
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a * 0.5);
        cairo_mask_surface(cr, mask, dx, dy);
        for (int i = 0; i < ring; ++i) {
            const double a = i * 2 * 3.14159265358979323846 / ring;
            cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a * 0.09);
            cairo_mask_surface(cr, mask, dx + std::cos(a) * soften, dy + std::sin(a) * soften);
        }
    }
    cairo_restore(cr);
}

void Silhouette::shadow(Canvas& c, const AssetPack::DrawFn& fn) {
    paint(c, fn, Rgba(0.33, 0.18, 0.34, 0.34), 5, 7, 2.5);
}

void Silhouette::sticker(Canvas& c, const AssetPack::DrawFn& fn, double rim) {
    // Back to front: shadow, rim, picture. The rim is twelve hard white copies set 30 degrees
    // apart on a circle.
    paint(c, fn, Rgba(0.29, 0.17, 0.31, 0.24), rim, rim * 1.5, rim);
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * 3.14159265358979323846 / 12;
        paint(c, fn, Rgba(1, 1, 1, 1), std::cos(a) * rim, std::sin(a) * rim);
    }
    fn(c);
}

}  // namespace assetgen
