// Picture-book painting on top of Cairo: outlined, softly shaded shapes in a picture's own
// design units, so one drawing can be written out at whatever pixel size the layout needs.
#pragma once
#include <cairo.h>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace gen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

struct P {
    double x = 0, y = 0;
};

// 0xRRGGBB to a colour.
Rgb hex(uint32_t v);
// Moves a colour towards white (t > 0) or black (t < 0) by |t|.
Rgb tint(Rgb c, double t);
Rgb mix(Rgb a, Rgb b, double t);

class Cv {
public:
    // unitPx: output pixels per design unit; outlinePx: outline width in output pixels.
    Cv(cairo_t* cr, double unitPx, double outlinePx);

    cairo_t* cr() const { return cr_; }
    double unitPx() const { return unitPx_; }
    // Outline width in design units.
    double line() const { return line_; }
    void setLine(double designUnits) { line_ = designUnits; }
    // Common outline colour of the whole game; every outline is this ink mixed with the fill.
    static Rgb ink();

    // Path building: each call adds to the current path.
    Cv& rect(double x, double y, double w, double h, double r = 0);
    Cv& ellipse(double cx, double cy, double rx, double ry);
    Cv& circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    Cv& poly(std::initializer_list<P> pts);
    Cv& poly(const std::vector<P>& pts);
    // Closed curve through the points (Catmull-Rom), for blobs, leaves and cloth.
    Cv& smooth(std::initializer_list<P> pts);
    Cv& smooth(const std::vector<P>& pts);
    // Open curve through the points, for strokes.
    Cv& curveThrough(std::initializer_list<P> pts);
    Cv& star(double cx, double cy, double rOut, double rIn, int points, double rotDeg = -90);
    Cv& move(double x, double y);
    Cv& to(double x, double y);
    Cv& curve(double x1, double y1, double x2, double y2, double x3, double y3);
    Cv& arc(double cx, double cy, double r, double a0Deg, double a1Deg);
    Cv& close();

    // Painting: each consumes the current path.
    void paint(Rgb c);                       // shaded fill, soft highlight, outline
    void paintFlat(Rgb c);                   // flat fill and outline
    void fill(Rgb c, double alpha = 1);      // flat fill only
    void stroke(Rgb c, double width, double alpha = 1);  // plain round stroke
    void inkStroke(double width);            // a stroke in the outline ink
    // A stroke drawn as a fat outlined tube (ropes, stems, handles, letters).
    void tube(Rgb c, double width);
    void outline(Rgb c);                     // outline only, no fill

    // Soft white highlight (no outline), for gloss on round things.
    void shine(double cx, double cy, double rx, double ry, double alpha = 0.45);
    // Soft dark shadow ellipse under objects.
    void shadow(double cx, double cy, double rx, double ry, double alpha = 0.25);

    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void rotate(double deg);
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }

private:
    void fillShaded(Rgb c);
    cairo_t* cr_;
    double unitPx_;
    double line_;
};

}  // namespace gen
