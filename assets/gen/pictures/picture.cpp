// Rendering of one picture definition at its output size.
#include "picture.h"

#include <algorithm>
#include <cmath>

namespace gen {

double unitPx(const PictureDef& def) {
    if (def.longPx <= 0) return 1.0;
    return def.longPx / std::max(def.w, def.h);
}

static double margin(const PictureDef& def) {
    return def.opaque ? 0.0 : std::ceil(def.outlinePx / 2 + 1);
}

int canvasWidth(const PictureDef& def) {
    return int(std::lround(def.w * unitPx(def) + 2 * margin(def)));
}

int canvasHeight(const PictureDef& def) {
    return int(std::lround(def.h * unitPx(def) + 2 * margin(def)));
}

void paintInto(cairo_t* cr, const PictureDef& def) {
    cairo_save(cr);
    const double m = margin(def), u = unitPx(def);
    cairo_translate(cr, m, m);
    cairo_scale(cr, u, u);
    Cv cv(cr, u, def.outlinePx);
    def.draw(cv);
    cairo_restore(cr);
}

cairo_surface_t* render(const PictureDef& def, int density) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvasWidth(def) * density,
                                                    canvasHeight(def) * density);
    cairo_t* cr = cairo_create(s);
    // The plain picture's own pixel grid, margins and outline widths included, scaled as a whole:
    // the twin has the plain picture's content size to the unit.
    cairo_scale(cr, density, density);
    paintInto(cr, def);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

const PictureDef* find(const Pictures& all, const std::string& name) {
    for (const PictureDef& d : all)
        if (d.name == name) return &d;
    return nullptr;
}

}  // namespace gen
