// The level screen's sky: soft clouds, a rainbow and hills under the five room pictures.
#include <cmath>

#include "palette.h"
#include "picture.h"

namespace gen {

using namespace pal;

namespace {

void levelBackground(Cv& c) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 768);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.82, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.97, 1.0);
    cairo_rectangle(c.cr(), 0, 0, 1024, 768);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
    const Rgb bands[] = {red, orange, yellow, green, blue, purple};
    // The radius shrinks by 26, the stroke's own width, so the bands touch without gaps. The
    // centre lies below the 768 edge, and the outermost band peaks around y = 300.
    for (int i = 0; i < 6; ++i) c.arc(512, 820, 520 - i * 26, 180, 360).stroke(bands[i], 26, 0.45);
    for (P p : {P{60, 120}, P{380, 60}, P{760, 140}, P{900, 420}, P{120, 470}}) {
        c.smooth({{p.x, p.y}, {p.x + 30, p.y - 30}, {p.x + 70, p.y - 34}, {p.x + 100, p.y - 56},
                  {p.x + 140, p.y - 44}, {p.x + 160, p.y - 10}, {p.x + 90, p.y + 10}});
        c.paint(white);
    }
    // Both hills are ellipses centred below the picture with their tops at 660 (840 - 180 and 850
    // - 190), so only the crests show.
    c.ellipse(180, 840, 400, 180).paint(hex(0x9fe07a));
    c.ellipse(860, 850, 420, 190).paint(hex(0x8fd86a));
    for (int i = 0; i < 30; ++i) {
        // Sines scatter the stars the same way on every run. y stays between 40 and 640, above the
        // hilltops.
        double x = 20 + i * 34 + 10 * std::sin(i * 2.7), y = 40 + 600 * std::fabs(std::sin(i * 0.9));
        c.star(x, y, 6, 2.5, 4).fill(white, 0.8);
    }
}

}  // namespace

void addLevelScreen(Pictures& out) {
    PictureDef bg;
    bg.name = "level bg.png";
    bg.w = 1024;
    bg.h = 768;
    // The sky gradient fills the whole 1024 x 768, so no pixel is left transparent.
    bg.opaque = true;
    bg.draw = levelBackground;
    out.push_back(bg);
}

}  // namespace gen
