// The title screen: a sunny sky with hills and bubbles, the hanging title sign, the big play
// button with its turning rays and the cheerful child who waves the player in.
#include <cmath>

#include "letters.h"
#include "palette.h"
#include "picture.h"

namespace gen {

using namespace pal;

namespace {

// Paints the title screen's pictures with cairo, each function working in the fixed coordinates of
// its own picture. addTitleScreen is the way in: it appends an entry per picture to the caller's
// list, pairing a name and size with the function that draws it. The drawing functions share no
// state beyond the Cv they are given. Inside each, later shapes cover earlier ones, so the order
// of calls decides what lies in front.
Rgb ink() { return Cv::ink(); }

void skyGradient(Cv& c, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
}

void cloud(Cv& c, double x, double y, double s) {
    c.smooth({{x, y}, {x + 20 * s, y - 22 * s}, {x + 50 * s, y - 26 * s}, {x + 70 * s, y - 44 * s},
              {x + 104 * s, y - 36 * s}, {x + 120 * s, y - 14 * s}, {x + 136 * s, y + 4 * s}, {x + 70 * s, y + 10 * s}});
    c.paint(white);
}

void titleBackground(Cv& c) {
    skyGradient(c, 1024, 768, hex(0x6ccaff), hex(0xd8f4ff));
    // Soft sunburst behind the middle of the screen.
    for (int i = 0; i < 16; ++i) {
        // Wedges start every 22.5 degrees and are 11.25 wide, which leaves equal gaps between
        // them. A length of 900 from (512, 300) puts their straight outer edges past the farthest
        // corner, about 694 away.
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        c.move(512, 300).to(512 + 900 * std::cos(a0), 300 + 900 * std::sin(a0))
            .to(512 + 900 * std::cos(a1), 300 + 900 * std::sin(a1)).close();
        c.fill(white, 0.12);
    }
    cloud(c, 40, 170, 1.1);
    cloud(c, 820, 120, 0.9);
    cloud(c, 700, 300, 0.7);
    cloud(c, 130, 360, 0.6);
    // The hills' centres lie below the bottom edge at 768, so just their tops show: 820 - 230 puts
    // this crest at y 590.
    c.ellipse(230, 820, 420, 230).paint(hex(0x8fd86a));
    c.ellipse(820, 840, 460, 250).paint(hex(0x6fc85a));
    c.ellipse(512, 900, 620, 260).paint(hex(0x9fe07a));
    const Rgb flowers[] = {red, yellow, pink, white, orange};
    for (int i = 0; i < 22; ++i) {
        // Sines of the index scatter the flowers yet give the same picture on every run; y stays
        // between 650 and 730.
        double x = 30 + i * 46 + 12 * std::sin(i * 2.3), y = 690 + 40 * std::sin(i * 1.7);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            c.circle(x + 6 * std::cos(a), y + 6 * std::sin(a), 4.5).fill(flowers[i % 5]);
        }
        c.circle(x, y, 3.5).fill(yellow);
    }
    for (int i = 0; i < 14; ++i) {
        double x = 60 + i * 70 + 20 * std::sin(i * 3.1), y = 80 + 420 * std::fabs(std::sin(i * 1.3));
        double r = 10 + 10 * std::fabs(std::cos(i * 2.1));
        c.circle(x, y, r).fill(white, 0.25);
        c.circle(x, y, r).stroke(white, 2, 0.8);
        c.circle(x - r * 0.35, y - r * 0.35, r * 0.22).fill(white, 0.9);
    }
}

// The title sign hangs on two ropes from above the top of the screen.
void titleSign(Cv& c) {
    for (double x : {150.0, 450.0}) {
        c.move(x, 0).to(x, 40).stroke(ink(), 9);
        // The thinner stroke over the ink one leaves 2 units of outline on each side. The board,
        // painted afterwards, hides the rope ends.
        c.move(x, 0).to(x, 40).stroke(hex(0xe0b070), 5);
    }
    c.rect(14, 30, 572, 222, 60).fill(hex(0x2a4a8a), 0.25);
    c.rect(10, 24, 580, 220, 60).paint(hex(0xfff6e0));
    c.rect(26, 40, 548, 188, 48).paint(hex(0xffe7b0));
    for (double x : {150.0, 450.0}) c.circle(x, 36, 8).paint(gold);
    const std::vector<Rgb> rainbow = {red, orange, yellow, green, blue, purple, pink};
    const double h1 = 86, w1 = strokeTextWidth("SPARKLE", h1, 24);
    // Height and thickness must match those given to strokeTextWidth, or the word no longer sits
    // centred on x 300, the middle of the 600 wide sign.
    strokeText(c, "SPARKLE", 300 - w1 / 2, 56, h1, 24, rainbow);
    const double h2 = 60, w2 = strokeTextWidth("HOME", h2, 20);
    strokeText(c, "HOME", 300 - w2 / 2, 164, h2, 20, {hex(0x3f8dff), hex(0x35c4b0), hex(0xff5a8a), hex(0xffa53b)});
    for (P p : {P{60, 70}, P{540, 70}, P{56, 200}, P{544, 200}}) c.star(p.x, p.y, 14, 6, 4).paint(yellow);
}

void playButton(Cv& c) {
    c.circle(110, 116, 102).fill(hex(0x1f7a3a), 0.35);
    c.circle(110, 110, 102).paint(hex(0x4fd05a));
    c.circle(110, 110, 84).paint(hex(0x7fe070));
    // The corners average x 108.7, close to the circle's centre at 110, so the triangle looks
    // centred although its box is not.
    c.poly({{84, 62}, {158, 110}, {84, 158}}).paint(white);
    c.shine(80, 60, 50, 24, 0.6);
}

void rays(Cv& c) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(210, 210, 40, 210, 210, 210);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.55, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.55, 0);
    for (int i = 0; i < 12; ++i) {
        double a0 = i * M_PI / 6, a1 = a0 + M_PI / 12;
        // Starting at the centre makes cairo_arc add the wedge's first straight edge. All twelve
        // wedges gather in one path, filled once below with a glow that fades to nothing at radius
        // 210, the picture's edge.
        cairo_move_to(cr, 210, 210);
        cairo_arc(cr, 210, 210, 210, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A smiling child in overalls, both arms up. The play button stands in front of her middle, so
// her face sits high in the picture, above the button, and the waving hands carry the rest.
void character(Cv& c) {
    const Rgb shirt = hex(0xff6f8a), overalls = hex(0x4a9dff), hair = hex(0x8a4a2a);
    // s mirrors the arm about x 150: the hands land at x 26 and 274.
    for (double s : {-1.0, 1.0}) {
        c.move(150 + s * 56, 170).curve(150 + s * 100, 160, 150 + s * 120, 120, 150 + s * 124, 80).stroke(ink(), 34);
        c.move(150 + s * 56, 170).curve(150 + s * 100, 160, 150 + s * 120, 120, 150 + s * 124, 80).stroke(shirt, 26);
        c.circle(150 + s * 124, 70, 20).paint(skin);
    }
    c.rect(100, 340, 40, 50, 12).paint(overalls);
    c.rect(160, 340, 40, 50, 12).paint(overalls);
    c.ellipse(118, 390, 30, 12).paint(red);
    c.ellipse(182, 390, 30, 12).paint(red);
    c.rect(86, 150, 128, 200, 40).paint(shirt);
    c.rect(100, 230, 100, 120, 24).paint(overalls);
    c.circle(150, 280, 10).fill(yellow);
    // Head with pigtails, drawn at 0.85 and lifted to the top of the picture.
    c.save();
    // The last transform applies first: the head's centre (150, 110) moves to the origin, shrinks
    // there and lands at (150, 72). The face's radius of 80 becomes 68, so its top comes to y 4.
    c.translate(150, 72);
    c.scale(0.85, 0.85);
    c.translate(-150, -110);
    c.circle(70, 110, 26).paint(hair);
    c.circle(230, 110, 26).paint(hair);
    c.circle(150, 110, 80).paint(skin);
    c.move(72, 96).curve(80, 20, 220, 20, 228, 96).curve(200, 60, 160, 70, 150, 50)
        .curve(130, 76, 100, 70, 72, 96).close();
    c.paint(hair);
    c.circle(120, 114, 11).fill(ink());
    c.circle(180, 114, 11).fill(ink());
    c.circle(116, 110, 4).fill(white);
    c.circle(176, 110, 4).fill(white);
    c.ellipse(100, 140, 12, 7).fill(pink, 0.8);
    c.ellipse(200, 140, 12, 7).fill(pink, 0.8);
    c.move(122, 146).curve(132, 170, 168, 170, 178, 146).close();
    c.paint(hex(0xd0404a));
    c.star(196, 52, 16, 7, 5).paint(yellow);
    c.restore();
}

}  // namespace

void addTitleScreen(Pictures& out) {
    PictureDef bg;
    bg.name = "MS_background.png";
    bg.w = 1024;
    bg.h = 768;
    // The background is filled in field by field because it sets opaque, which the add calls below
    // do not pass.
    bg.opaque = true;
    bg.draw = titleBackground;
    out.push_back(bg);
    add(out, "Ms_title.png", 600, 256, 600, titleSign);
    add(out, "MS_play-button.png", 220, 220, 220, playButton, 6);
    add(out, "MS_rays.png", 420, 420, 420, rays);
    add(out, "MS_Character.png", 300, 400, 400, character);
}

}  // namespace gen
