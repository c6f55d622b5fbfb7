// Fat rounded stroke letters (see letters.h).
#include "letters.h"

#include <cmath>

namespace gen {

namespace {

// Builds the path of one letter in a box `h` tall at (x, y); returns its advance in units of h.
double letterPath(Cv& c, char ch, double x, double y, double h) {
    // X and Y turn fractions of the letter height into canvas positions. Both scale by h, so a
    // letter keeps its proportions at any size: with x = 10 and h = 50, X(0.58) is 39.
    auto X = [&](double u) { return x + u * h; };
    auto Y = [&](double v) { return y + v * h; };
    switch (ch) {
    case 'S':
        c.curveThrough({{X(0.58), Y(0.14)}, {X(0.33), Y(0.0)}, {X(0.08), Y(0.2)}, {X(0.3), Y(0.47)},
                        {X(0.56), Y(0.66)}, {X(0.42), Y(0.98)}, {X(0.06), Y(0.84)}});
        return 0.68;
    case 'P':
        c.move(X(0.1), Y(1)).to(X(0.1), Y(0)).curve(X(0.7), Y(-0.04), X(0.7), Y(0.54), X(0.1), Y(0.52));
        return 0.64;
    case 'R':
        c.move(X(0.1), Y(1)).to(X(0.1), Y(0)).curve(X(0.7), Y(-0.04), X(0.7), Y(0.54), X(0.1), Y(0.52));
        c.move(X(0.3), Y(0.52)).to(X(0.62), Y(1));
        return 0.7;
    case 'A':
        c.move(X(0.04), Y(1)).to(X(0.36), Y(0)).to(X(0.68), Y(1));
        c.move(X(0.17), Y(0.64)).to(X(0.55), Y(0.64));
        return 0.74;
    case 'K':
        c.move(X(0.1), Y(0)).to(X(0.1), Y(1));
        c.move(X(0.6), Y(0)).to(X(0.12), Y(0.56));
        c.move(X(0.28), Y(0.4)).to(X(0.62), Y(1));
        return 0.68;
    case 'L':
        c.move(X(0.1), Y(0)).to(X(0.1), Y(1)).to(X(0.56), Y(1));
        return 0.6;
    case 'E':
        c.move(X(0.56), Y(0)).to(X(0.1), Y(0)).to(X(0.1), Y(1)).to(X(0.56), Y(1));
        c.move(X(0.1), Y(0.5)).to(X(0.46), Y(0.5));
        return 0.62;
    case 'H':
        c.move(X(0.1), Y(0)).to(X(0.1), Y(1));
        c.move(X(0.6), Y(0)).to(X(0.6), Y(1));
        c.move(X(0.1), Y(0.5)).to(X(0.6), Y(0.5));
        return 0.72;
    case 'O':
        c.ellipse(X(0.38), Y(0.5), 0.3 * h, 0.5 * h);
        return 0.78;
    case 'M':
        c.move(X(0.06), Y(1)).to(X(0.1), Y(0)).to(X(0.4), Y(0.62)).to(X(0.7), Y(0)).to(X(0.74), Y(1));
        return 0.82;
    default:
        // A space, like any character without a case, adds nothing to the path and only moves the
        // pen on by 0.4 of the height.
        return 0.4;
    }
}

}  // namespace

// Adds up the advances letterPath returns, on a throwaway 1 x 1 surface because letterPath needs a
// canvas to build on. The sum must stay the same as the pen step in strokeText: "HO" at height 100
// and weight 20 gives 72 + 10 + 78 + 10 = 170.
double strokeTextWidth(const std::string& text, double height, double weight) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    Cv c(cr, 1, 1);
    double w = 0;
    for (char ch : text) {
        w += letterPath(c, ch, 0, 0, height) * height + weight * 0.5;
        // Nothing is stroked here, so the path is dropped by hand before the next letter adds to
        // it.
        cairo_new_path(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return w;
}

double strokeText(Cv& c, const std::string& text, double x, double y, double height, double weight,
                  const std::vector<Rgb>& colours) {
    double pen = x;
    size_t k = 0;
    cairo_t* cr = c.cr();
    for (char ch : text) {
        // Outline, colour, then a light stripe along the top of each stroke.
        const Rgb col = colours.empty() ? Rgb{1, 1, 1} : colours[k++ % colours.size()];
        letterPath(c, ch, pen, y, height);
        // The extra 2.2 line widths leave a dark rim of 1.1 on each side once the colour goes on
        // top.
        c.inkStroke(weight + 2.2 * c.line());
        letterPath(c, ch, pen, y, height);
        c.stroke(col, weight);
        cairo_save(cr);
        // The shift moves the stripe up and left yet keeps it inside the colour: at weight 20 it
        // rises 3.2 and is 5.6 wide, so it reaches 6 above a level stroke's middle, short of the
        // edge at 10. The save and restore keep the shift from adding up letter by letter.
        cairo_translate(cr, -weight * 0.12, -weight * 0.16);
        double adv = letterPath(c, ch, pen, y, height);
        c.stroke(tint(col, 0.45), weight * 0.28, 0.9);
        cairo_restore(cr);
        pen += adv * height + weight * 0.5;
    }
    return pen - x;
}

}  // namespace gen
