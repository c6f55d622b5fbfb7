// Textures of the particle effects. They are white, so each effect tints them with its own
// start and finish colours.
#include <cmath>

#include "palette.h"
#include "picture.h"

namespace gen {

using namespace pal;

namespace {

// Paints small white drawings and registers them as callbacks that run when a picture is rendered.
// A radial gradient, fading from the given alpha at the centre to 0 at radius r, lies under the
// star and the sparkle, whose sharp shapes go on top. The bubble is built from translucent layers
// instead, and the confetti is one rounded rectangle.
void glow(Cv& c, double cx, double cy, double r, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
}

void star(Cv& c) {
    glow(c, 32, 32, 30, 0.5);
    c.star(32, 32, 26, 11, 5).fill(white);
}

void sparkle(Cv& c) {
    glow(c, 32, 32, 30, 0.7);
    c.star(32, 32, 28, 5, 4, -90).fill(white);
    c.circle(32, 32, 6).fill(white);
}

void bubble(Cv& c) {
    c.circle(32, 32, 28).fill(white, 0.18);
    c.circle(32, 32, 27).stroke(white, 3, 0.9);
    c.ellipse(22, 20, 8, 5).fill(white, 0.95);
    c.circle(42, 44, 3).fill(white, 0.6);
}

void confetti(Cv& c) { c.rect(2, 2, 28, 16, 4).fill(white); }

}  // namespace

void addParticleTextures(Pictures& out) {
    // The long side equals the box's, so one unit is one pixel. An outline of 0 still leaves a
    // margin of 1, so the canvas is 66 x 66.
    add(out, "particle_star.png", 64, 64, 64, star, 0);
    add(out, "particle_sparkle.png", 64, 64, 64, sparkle, 0);
    add(out, "particle_bubble.png", 64, 64, 64, bubble, 0);
    add(out, "particle_confetti.png", 32, 20, 32, confetti, 0);
}

}  // namespace gen
