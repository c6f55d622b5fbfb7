// Building blocks of the room backgrounds (see backdrop.h).
#include "backdrop.h"

#include <cmath>

#include "palette.h"

namespace gen {

using namespace pal;

// Paints the pieces a room background is put together from, each over whatever the canvas already
// holds, so a room calls them from back to front. Plain shapes go through Cv, while gradients and
// clips use the cairo context beneath it, and both work on the same current path. Clips sit
// between save and restore so they do not cut later drawing. The floors and the skirting assume a
// picture 1280 units wide, and the floors suggest depth by making each row taller than the one
// before.
void wall(Cv& c, double x0, double y0, double x1, double y1, Rgb base, Wallpaper pattern) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = tint(base, 0.12), bot = tint(base, -0.06);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so dropping this one right after the
    // fill is enough.
    cairo_pattern_destroy(g);
    c.save();
    // The fill used up the path, so the rectangle is laid again for the clip, which trims marks
    // that overrun the wall.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    const Rgb mark = tint(base, 0.3), shade = tint(base, -0.08);
    switch (pattern) {
    case Wallpaper::Dots:
        // Odd rows shift by half a step: the rows at 20, 68 and 116 below y0 divide by 48 to 0, 1
        // and 2, so only the middle one moves by 24.
        for (double y = y0 + 20; y < y1; y += 48)
            for (double x = x0 + (int((y - y0) / 48) % 2 ? 24 : 0); x < x1; x += 48) c.circle(x, y, 7).fill(mark);
        break;
    case Wallpaper::Stripes:
        for (double x = x0; x < x1; x += 64) c.rect(x, y0, 26, y1 - y0).fill(shade, 0.6);
        break;
    case Wallpaper::Stars:
        for (double y = y0 + 30; y < y1; y += 70)
            for (double x = x0 + (int((y - y0) / 70) % 2 ? 35 : 0); x < x1; x += 70)
                c.star(x, y, 10, 4.5, 5).fill(mark);
        break;
    case Wallpaper::Tiles:
        for (double y = y0; y < y1; y += 52) c.move(x0, y).to(x1, y).stroke(shade, 3);
        // Upright joints shift by 26 in odd rows, like brickwork; those in the last row may run
        // past y1 and are clipped.
        for (double y = y0; y < y1; y += 52)
            for (double x = x0 + (int((y - y0) / 52) % 2 ? 26 : 0); x < x1; x += 52)
                c.move(x, y).to(x, y + 52).stroke(shade, 3);
        break;
    case Wallpaper::Plain:
        break;
    }
    c.restore();
}

void woodFloor(Cv& c, double y0, double y1, Rgb base) {
    c.rect(0, y0, 1280, y1 - y0).fill(base);
    const Rgb seam = tint(base, -0.22);
    double y = y0, h = 16;
    int row = 0;
    while (y < y1) {
        c.rect(0, y, 1280, h).fill(row % 2 ? tint(base, 0.06) : tint(base, -0.03));
        c.move(0, y).to(1280, y).stroke(seam, 2.5);
        // The multiplier staggers the board ends: rows 0 to 3 start at 0, 173, 86 and 259, so
        // joints in neighbouring rows do not line up.
        for (double x = (row * 173) % 260; x < 1280; x += 260) c.move(x, y).to(x - h * 0.4, y + h).stroke(seam, 2.5);
        y += h;
        // Heights run 16, 19.52, 23.8 and so on. The loop tests only a row's top, so the last row
        // can reach below y1.
        h *= 1.22;
        ++row;
    }
}

void tileFloor(Cv& c, double y0, double y1, Rgb a, Rgb b) {
    c.rect(0, y0, 1280, y1 - y0).fill(a);
    const double vx = 640, vy = y0 - 900;  // vanishing point far above the floor
    double y = y0, h = 22;
    int row = 0;
    while (y < y1) {
        double k0 = (y - vy) / (y0 - vy), k1 = (y + h - vy) / (y0 - vy);
        // At scale 1 these columns span -620 to 1900, well past both sides of the picture.
        for (int i = -14; i < 14; ++i) {
            // Leaves the base colour showing on alternate tiles. Comparing with 0 also works left
            // of centre, where an odd sum gives -1.
            if ((i + row) % 2 == 0) continue;
            double xa = vx + (i * 90) * k0, xb = vx + ((i + 1) * 90) * k0;
            double xc = vx + ((i + 1) * 90) * k1, xd = vx + (i * 90) * k1;
            c.poly({{xa, y}, {xb, y}, {xc, y + h}, {xd, y + h}}).fill(b);
        }
        y += h;
        h *= 1.25;
        ++row;
    }
}

void skirting(Cv& c, double y, Rgb col) {
    // Overruns both sides by 10 so its ends stay out of the picture, and reaches from 16 above y
    // to 4 below it.
    c.rect(-10, y - 16, 1300, 20, 0).paintFlat(col);
}

void window(Cv& c, double x, double y, double w, double h, Rgb frame, Rgb curtain) {
    c.rect(x - 10, y - 10, w + 20, h + 20, 10).paint(frame);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.78, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.93, 1.0);
    c.rect(x, y, w, h, 4);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.save();
    // Laid a second time because filling the sky cleared the path; sun, cloud and hill must stay
    // inside the glass.
    c.rect(x, y, w, h, 4);
    cairo_clip(cr);
    c.circle(x + w * 0.72, y + h * 0.28, h * 0.13).paint(yellow);
    c.smooth({{x + w * 0.12, y + h * 0.5}, {x + w * 0.2, y + h * 0.38}, {x + w * 0.34, y + h * 0.4},
              {x + w * 0.44, y + h * 0.5}, {x + w * 0.28, y + h * 0.56}});
    c.fill(white);
    c.ellipse(x + w / 2, y + h + h * 0.15, w * 0.8, h * 0.3).fill(hex(0x8fd86a));
    // Lifted before the sill and curtains, which reach outside the glass.
    c.restore();
    c.move(x + w / 2, y).to(x + w / 2, y + h).stroke(frame, 10);
    c.move(x, y + h / 2).to(x + w, y + h / 2).stroke(frame, 10);
    c.rect(x - 18, y + h + 6, w + 36, 14, 5).paint(tint(frame, -0.05));
    // Curtains, gathered at the sides.
    for (int s : {-1, 1}) {
        // One outline serves both sides, with -s pointing into the window. For w = 200 a curtain
        // reaches 48 inwards at the top and 24 at the hem, where its outer edge stands 18 outside
        // cx.
        double cx = s < 0 ? x - 4 : x + w + 4;
        c.move(cx - s * 0, y - 22).to(cx + s * -w * 0.24, y - 22)
            .curve(cx - s * w * 0.2, y + h * 0.4, cx - s * w * 0.08, y + h * 0.6, cx - s * w * 0.12, y + h + 14)
            .to(cx + s * 18, y + h + 14).curve(cx + s * 10, y + h * 0.5, cx + s * 16, y + h * 0.3, cx + s * 14, y - 22)
            .close();
        c.paint(curtain);
    }
    // Painted last so that it covers the curtains' top edges: it ends at y - 20 and they begin at
    // y - 22.
    c.rect(x - w * 0.32, y - 32, w * 1.64, 12, 6).paint(darkWood);
}

void bunting(Cv& c, double x0, double x1, double y, double sag) {
    const Rgb cols[] = {red, yellow, sky, lime, pink, orange};
    c.move(x0, y).curve(x0 + (x1 - x0) / 3, y + sag, x1 - (x1 - x0) / 3, y + sag, x1, y).stroke(hex(0x8a6a5a), 3);
    // A 600-wide string gets 10 flags, 60 apart and starting 30 in; one under 60 wide gets none.
    const int n = int((x1 - x0) / 60);
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        double x = x0 + (x1 - x0) * t;
        // Matches the string's curve exactly: with both control points lowered by sag, it hangs
        // 3t(1 - t) times sag below y. A sag of 40 puts the middle 30 down. Change the curve and
        // this together.
        double yy = y + sag * 4 * t * (1 - t) * 0.75;
        c.poly({{x - 20, yy}, {x + 20, yy}, {x, yy + 34}}).paint(cols[i % 6]);
    }
}

void floorShadow(Cv& c, double x0, double x1, double y, double h) {
    c.shadow((x0 + x1) / 2, y, (x1 - x0) / 2, h, 0.22);
}

}  // namespace gen
