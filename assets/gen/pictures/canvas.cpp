// Picture-book painting on top of Cairo (see canvas.h).
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace gen {

Rgb hex(uint32_t v) {
    // Each channel becomes 0 to 1, the range Cairo's colour calls take. Bits above the lowest 24
    // are masked off, so 0xff8000 gives about 1, 0.5, 0.
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    // t is not clamped: 0 gives a, 1 gives b, and a value outside that range runs past the two
    // colours.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb tint(Rgb c, double t) {
    // Each branch passes mix a share from 0 to 1, so -0.2 multiplies every channel by 0.8.
    return t >= 0 ? mix(c, {1, 1, 1}, t) : mix(c, {0, 0, 0}, -t);
}

Rgb Cv::ink() { return hex(0x3a2540); }

// Dividing by unitPx turns the outline into design units: 3 output pixels at 2 pixels per unit
// make 1.5. unitPx must not be zero.
Cv::Cv(cairo_t* cr, double unitPx, double outlinePx)
    : cr_(cr), unitPx_(unitPx), line_(outlinePx / unitPx) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Cv& Cv::rect(double x, double y, double w, double h, double r) {
    // Half the shorter side is the largest radius that fits, so a 24 x 8 bar asked for 6 gets 4. A
    // zero or negative side brings r to 0 or less and takes the plain rectangle below.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr_, x, y, w, h);
        return *this;
    }
    // Without a new sub-path Cairo would draw a line from the current point to the first arc. The
    // straight sides need no calls of their own, because each arc is joined to the end of the one
    // before.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
    return *this;
}

Cv& Cv::ellipse(double cx, double cy, double rx, double ry) {
    // A zero radius would make the scale below impossible to invert, which puts the whole context
    // into an error state.
    if (rx <= 0 || ry <= 0) return *this;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr_);
    // The path survives the restore, as it is not part of Cairo's saved state. Undoing the scale
    // before painting keeps the outline equally wide all round.
    cairo_restore(cr_);
    return *this;
}

Cv& Cv::poly(std::initializer_list<P> pts) { return poly(std::vector<P>(pts)); }

Cv& Cv::poly(const std::vector<P>& pts) {
    if (pts.empty()) return *this;
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    cairo_close_path(cr_);
    return *this;
}

Cv& Cv::smooth(std::initializer_list<P> pts) { return smooth(std::vector<P>(pts)); }

// Catmull-Rom through every point, closed, converted to cubic Beziers.
Cv& Cv::smooth(const std::vector<P>& p) {
    const size_t n = p.size();
    // Two points or fewer enclose no area to round, so poly handles them, including the empty
    // list.
    if (n < 3) return poly(p);
    cairo_move_to(cr_, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // The indices wrap round to close the curve: with four points and i = 0, the neighbours
        // are p[3] and p[2]. Adding n first keeps the unsigned index from going below zero.
        const P& a = p[(i + n - 1) % n];
        const P& b = p[i];
        const P& c = p[(i + 1) % n];
        const P& d = p[(i + 2) % n];
        cairo_curve_to(cr_, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                       c.y - (d.y - b.y) / 6, c.x, c.y);
    }
    cairo_close_path(cr_);
    return *this;
}

Cv& Cv::curveThrough(std::initializer_list<P> list) {
    std::vector<P> p(list);
    const size_t n = p.size();
    if (n < 2) return *this;
    cairo_move_to(cr_, p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < n; ++i) {
        // An open curve has no neighbour beyond its ends, so the end point stands in for it. With
        // just two points this gives a straight line.
        const P& a = p[i == 0 ? 0 : i - 1];
        const P& b = p[i];
        const P& c = p[i + 1];
        const P& d = p[i + 2 < n ? i + 2 : n - 1];
        cairo_curve_to(cr_, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                       c.y - (d.y - b.y) / 6, c.x, c.y);
    }
    return *this;
}

Cv& Cv::star(double cx, double cy, double rOut, double rIn, int points, double rotDeg) {
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, 180 / points degrees apart, so a four-pointed star steps by
        // 45. As y grows downwards, a rotDeg of -90 puts the first tip at the top.
        double a = (rotDeg + i * 180.0 / points) * M_PI / 180;
        double r = (i % 2 == 0) ? rOut : rIn;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return poly(pts);
}

Cv& Cv::move(double x, double y) {
    cairo_move_to(cr_, x, y);
    return *this;
}
Cv& Cv::to(double x, double y) {
    cairo_line_to(cr_, x, y);
    return *this;
}
Cv& Cv::curve(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
    return *this;
}
Cv& Cv::arc(double cx, double cy, double r, double a0, double a1) {
    // cairo_arc raises the end angle by full turns until it passes the start, so a falling pair
    // needs the negative form. From 180 to 0 it then runs through 90, the lower half on screen.
    if (a1 >= a0)
        cairo_arc(cr_, cx, cy, r, a0 * M_PI / 180, a1 * M_PI / 180);
    else
        cairo_arc_negative(cr_, cx, cy, r, a0 * M_PI / 180, a1 * M_PI / 180);
    return *this;
}
Cv& Cv::close() {
    cairo_close_path(cr_);
    return *this;
}

void Cv::rotate(double deg) { cairo_rotate(cr_, deg * M_PI / 180); }

// Lighter at the top, darker at the bottom, with a soft glow near the upper left.
void Cv::fillShaded(Rgb c) {
    double x0, y0, x1, y1;
    // The box comes from the current path, so the shading fits itself to whatever shape was built.
    cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = tint(c, 0.28), bot = tint(c, -0.16);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr_, g);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(g);

    double w = x1 - x0, h = y1 - y0;
    // An empty or flat path has no room for a glow. The path is still there for the caller's
    // outline.
    if (w <= 0 || h <= 0) return;
    cairo_save(cr_);
    // The clip keeps the glow inside the shape, and the restore below lifts it again. Preserving
    // the path matters because paint strokes it afterwards.
    cairo_clip_preserve(cr_);
    double cx = x0 + w * 0.32, cy = y0 + h * 0.26, r = std::max(w, h) * 0.42;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.32);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr_, glow);
    cairo_paint(cr_);
    cairo_pattern_destroy(glow);
    cairo_restore(cr_);
}

void Cv::paint(Rgb c) {
    // The fill must come first: it leaves the path in place, while outline consumes it and lays
    // its inner half over the fill's edge.
    fillShaded(c);
    outline(c);
}

void Cv::paintFlat(Rgb c) {
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_fill_preserve(cr_);
    outline(c);
}

void Cv::outline(Rgb c) {
    Rgb o = mix(c, ink(), 0.78);
    cairo_set_source_rgb(cr_, o.r, o.g, o.b);
    // The width is set every time, since stroke, inkStroke and tube leave their own widths on the
    // context.
    cairo_set_line_width(cr_, line_);
    cairo_stroke(cr_);
}

void Cv::fill(Rgb c, double alpha) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_fill(cr_);
}

void Cv::stroke(Rgb c, double width, double alpha) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Cv::inkStroke(double width) {
    Rgb o = ink();
    cairo_set_source_rgb(cr_, o.r, o.g, o.b);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Cv::tube(Rgb c, double width) {
    Rgb o = mix(c, ink(), 0.78);
    cairo_set_source_rgb(cr_, o.r, o.g, o.b);
    // The ink goes down first, wider by one outline on each side, and the narrower colour stroke
    // then covers its middle.
    cairo_set_line_width(cr_, width + 2 * line_);
    cairo_stroke_preserve(cr_);
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_set_line_width(cr_, width);
    cairo_stroke_preserve(cr_);
    Rgb hi = tint(c, 0.35);
    cairo_save(cr_);
    cairo_translate(cr_, -width * 0.15, -width * 0.18);
    cairo_set_source_rgba(cr_, hi.r, hi.g, hi.b, 0.8);
    cairo_set_line_width(cr_, width * 0.3);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void Cv::shine(double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    // The gradient is a unit circle that the scale stretches into the ellipse. Call this with no
    // path pending, because the fill below would take that path in and consume it.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr_, g);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
    cairo_restore(cr_);
}

void Cv::shadow(double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    Rgb k = ink();
    // Both stops use the same ink and differ only in alpha, so the shadow fades without changing
    // hue. Halfway out, an alpha of 0.25 is down to 0.125.
    cairo_pattern_add_color_stop_rgba(g, 0, k.r, k.g, k.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, k.r, k.g, k.b, 0);
    cairo_set_source(cr_, g);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
    cairo_restore(cr_);
}

}  // namespace gen
