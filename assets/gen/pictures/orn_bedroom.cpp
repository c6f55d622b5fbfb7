// Ornaments of the bedroom: a rug, a floor lamp, two bedside tables with a lamp, an alarm clock,
// flowers and books on them, pictures and a clock on the wall, pillows, a quilt, a toy chest and
// soft toys on the bed. Sizes follow the panel scales, so each has its natural size in the room.
#include <cmath>

#include "palette.h"
#include "picture.h"
#include "placement.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

// Draws each ornament as a stack of flat shapes and registers it by file name in the shared
// picture list. A drawing function works in its own small box of coordinates, with y growing
// downward, and keeps no state beyond the canvas it is given. Later shapes cover earlier ones, so
// the order of calls inside a function is its depth order from back to front. The function at the
// end pairs the drawings with names and boxes, and a box must match the coordinates its drawing
// uses. Once all are registered, the rug is given its resting height by the same name.
Rgb ink() { return Cv::ink(); }

void rug(Cv& c) {
    c.ellipse(150, 52, 146, 46).paint(hex(0x7fc8ff));
    c.ellipse(150, 52, 118, 34).paint(hex(0xffe08a));
    c.ellipse(150, 52, 88, 24).paint(hex(0xff9fc4));
    c.ellipse(150, 52, 56, 14).paint(hex(0xb8e986));
    for (int i = 0; i < 14; ++i) {
        // The dots stand about 25.7 degrees apart on an ellipse of 132 by 40, midway between the
        // outer band (146 by 46) and the next one (118 by 34), so they run along the middle of the
        // outer band.
        double a = M_PI * 2 * i / 14;
        c.circle(150 + 132 * std::cos(a), 52 + 40 * std::sin(a), 4).fill(white, 0.9);
    }
}

void floorLamp(Cv& c) {
    c.ellipse(50, 228, 30, 8).paint(darkWood);
    c.rect(46, 70, 8, 160, 4).paint(hex(0xf0c27a));
    // The shade comes after the pole and hides its top: the pole starts at y 70 and the shade
    // reaches down to 78.
    c.poly({{16, 78}, {84, 78}, {70, 10}, {30, 10}}).paint(hex(0xffe27a));
    c.move(22, 70).to(78, 70).stroke(orange, 4);
    for (double x : {34.0, 50.0, 66.0}) c.circle(x, 44, 4).fill(white, 0.8);
    c.shine(38, 30, 8, 16, 0.5);
}

void bedsideTable(Cv& c, Rgb col) {
    c.rect(10, 62, 10, 20, 3).paint(darkWood);
    c.rect(100, 62, 10, 20, 3).paint(darkWood);
    // The body starts at y 22 and ends at 68, so it covers the upper 6 units of the legs and
    // leaves no gap.
    c.rect(6, 22, 108, 46, 8).paint(col);
    c.poly({{2, 24}, {12, 6}, {108, 6}, {118, 24}}).paint(tint(col, 0.3));
    c.rect(16, 32, 88, 26, 6).paint(tint(col, 0.12));
    c.circle(60, 45, 5).paint(gold);
}

// All positions derive from w and h, which must equal the box the picture is registered with. The
// frame is 12 units wide on each side of the window: 150 by 118 gives a window of 118 by 74 at
// (16, 28).
void framedPicture(Cv& c, double w, double h, Rgb frame, bool rainbow) {
    c.move(w / 2, 4).to(12, 22).move(w / 2, 4).to(w - 12, 22).stroke(ink(), 3);
    c.circle(w / 2, 4, 4).paint(gold);
    c.rect(4, 16, w - 8, h - 20, 8).paint(frame);
    c.rect(16, 28, w - 32, h - 44, 3).fill(hex(0xe6f6ff));
    c.save();
    c.rect(16, 28, w - 32, h - 44, 3);
    // The clip takes the rectangle just laid down as its path and holds until the restore below,
    // so the scene may be drawn past the window's edges.
    cairo_clip(c.cr());
    const double ix = 16, iy = 28, iw = w - 32, ih = h - 44;
    if (rainbow) {
        const Rgb bands[] = {red, orange, yellow, green, blue};
        // The largest disc goes first, and each later one is 8 smaller and leaves a ring of the
        // one before. With w = 116 the radii run 38.64, 30.64, 22.64, 14.64, 6.64. The window cuts
        // off what hangs below it.
        for (int i = 0; i < 5; ++i) c.circle(ix + iw / 2, iy + ih * 0.92, iw * 0.46 - i * 8).fill(bands[i]);
        c.circle(ix + iw / 2, iy + ih * 0.92, iw * 0.46 - 40).fill(hex(0xe6f6ff));
        c.smooth({{ix + 6, iy + ih}, {ix + 16, iy + ih * 0.8}, {ix + 30, iy + ih * 0.86}, {ix + 34, iy + ih}}).fill(white);
    } else {
        c.circle(ix + iw * 0.75, iy + ih * 0.3, ih * 0.16).fill(yellow);
        // The hill's centre lies below the window, so only its cap shows: 1.05 - 0.45 puts the top
        // at 0.6 of the window's height.
        c.ellipse(ix + iw * 0.3, iy + ih * 1.05, iw * 0.5, ih * 0.45).fill(green);
        c.ellipse(ix + iw * 0.85, iy + ih * 1.1, iw * 0.45, ih * 0.4).fill(lime);
        c.rect(ix + iw * 0.22, iy + ih * 0.5, iw * 0.2, ih * 0.22).fill(red);
        c.poly({{ix + iw * 0.18, iy + ih * 0.52}, {ix + iw * 0.32, iy + ih * 0.36}, {ix + iw * 0.46, iy + ih * 0.52}}).fill(darkWood);
    }
    c.restore();
    // The clip used up the earlier path and the restore lifted the clip, so the rectangle is built
    // again to draw the edge over the scene.
    c.rect(16, 28, w - 32, h - 44, 3).outline(frame);
}

void tableLamp(Cv& c) {
    c.ellipse(35, 80, 20, 5).paint(darkWood);
    c.rect(31, 44, 8, 36, 3).paint(wood);
    c.poly({{6, 46}, {64, 46}, {54, 6}, {16, 6}}).paint(hex(0x9fe3d0));
    for (double x : {20.0, 35.0, 50.0}) c.circle(x, 28, 3.4).fill(white, 0.85);
}

void flowerVase(Cv& c) {
    const Rgb petals[] = {red, yellow, pink};
    const P heads[] = {{14, 16}, {30, 10}, {44, 20}};
    for (int i = 0; i < 3; ++i) {
        // Each stem is drawn twice, 5 wide in ink and then 2.5 wide in green, which leaves a dark
        // rim of 1.25 on either side. All stems start at (28, 54), below the vase's mouth at y 50,
        // and the vase later hides that foot.
        c.move(28, 54).curve(28, 40, heads[i].x, 36, heads[i].x, heads[i].y).stroke(ink(), 5);
        c.move(28, 54).curve(28, 40, heads[i].x, 36, heads[i].x, heads[i].y).stroke(green, 2.5);
    }
    // Flowers wait until all stems are done, so no stem crosses a flower. heads and petals are
    // read with the same index and need the same length.
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            c.circle(heads[i].x + 6 * std::cos(a), heads[i].y + 6 * std::sin(a), 5).paint(petals[i]);
        }
        c.circle(heads[i].x, heads[i].y, 4).paint(yellow);
    }
    c.smooth({{16, 50}, {40, 50}, {46, 68}, {38, 84}, {18, 84}, {10, 68}}).paint(blue);
    c.ellipse(28, 50, 12, 3).fill(tint(blue, -0.3));
    c.shine(20, 62, 4, 8, 0.5);
}

void alarmClock(Cv& c) {
    c.move(22, 60).to(14, 70).move(64, 60).to(72, 70).stroke(ink(), 5);
    c.circle(22, 14, 11).paint(yellow);
    c.circle(64, 14, 11).paint(yellow);
    // The body follows the bells and covers their inner parts. A bell's centre is about 31.9 from
    // the body's, less than the 29 + 11 of their radii.
    c.circle(43, 38, 29).paint(red);
    c.circle(43, 38, 21).paint(white);
    c.move(43, 38).to(43, 24).move(43, 38).to(52, 42).inkStroke(3.5);
    c.circle(43, 38, 2.5).fill(ink());
}

void books(Cv& c) {
    c.rect(4, 40, 78, 16, 4).paint(blue);
    c.rect(10, 24, 70, 16, 4).paint(yellow);
    c.rect(2, 8, 66, 16, 4).paint(red);
    // Each mark lies halfway up its book: the lowest book starts at y 40 and is 16 high, which
    // gives 48.
    for (double y : {16.0, 32.0, 48.0}) c.move(12, y).to(24, y).stroke(white, 3);
}

void wallClock(Cv& c) {
    c.circle(43, 43, 39).paint(hex(0x7fd3a8));
    c.circle(43, 43, 30).paint(white);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Every third dot is larger: i = 0, 3, 6 and 9 fall at three, six, nine and twelve
        // o'clock.
        c.circle(43 + 24 * std::cos(a), 43 + 24 * std::sin(a), i % 3 ? 1.8 : 3.2).fill(ink());
    }
    c.move(43, 43).to(43, 24).move(43, 43).to(57, 49).inkStroke(4);
    c.circle(43, 43, 3).fill(red);
}

void pillows(Cv& c) {
    for (double x : {62.0, 178.0}) {
        // The outline reaches 58 to either side of x, so the pillows span 4 to 120 and 120 to 236
        // and just meet in the middle.
        c.smooth({{x - 54, 20}, {x, 10}, {x + 54, 20}, {x + 58, 45}, {x + 54, 72}, {x, 80}, {x - 54, 72}, {x - 58, 45}});
        // The limit of 100 merely tells the left pillow (62) from the right one (178).
        c.paint(x < 100 ? hex(0xfff6fb) : hex(0xf2fbff));
        c.ellipse(x, 45, 30, 14).fill(x < 100 ? pink : sky, 0.5);
    }
}

void toyChest(Cv& c) {
    c.rect(8, 44, 224, 92, 12).paint(hex(0xff8a5c));
    c.rect(20, 56, 200, 68, 8).paint(hex(0xffb07a));
    c.rect(2, 24, 236, 30, 10).paint(hex(0xff6f5c));
    // Toys peeking out under the lid.
    c.circle(50, 22, 16).paint(yellow);
    c.rect(170, 6, 26, 24, 4).paint(blue);
    c.rect(108, 54, 24, 22, 5).paint(gold);
    for (P p : {P{60, 92}, P{120, 100}, P{180, 90}}) c.star(p.x, p.y, 14, 6, 5).fill(white, 0.85);
}

void bunny(Cv& c) {
    const Rgb fur = hex(0xf6f0ff);
    // s mirrors the ear about x = 45, the middle of the body: the 12 in the outline lands at 33
    // for -1 and at 57 for 1.
    for (double s : {-1.0, 1.0}) {
        c.smooth({{45 + s * 10, 40}, {45 + s * 20, 8}, {45 + s * 12, 2}, {45 + s * 4, 20}}).paint(fur);
        c.smooth({{45 + s * 11, 34}, {45 + s * 17, 12}, {45 + s * 12, 8}, {45 + s * 7, 22}}).fill(pink);
    }
    c.ellipse(45, 92, 30, 26).paint(fur);
    // The head is painted after ears and body, because it hides the ear roots at y 40 and the top
    // of the body.
    c.circle(45, 52, 24).paint(fur);
    c.circle(37, 50, 3.5).fill(ink());
    c.circle(53, 50, 3.5).fill(ink());
    c.ellipse(45, 58, 4, 3).fill(pink);
    c.ellipse(30, 60, 5, 3).fill(pink, 0.6);
    c.ellipse(60, 60, 5, 3).fill(pink, 0.6);
    c.ellipse(45, 96, 16, 14).fill(hex(0xffe6f2));
    c.move(34, 74).curve(40, 80, 50, 80, 56, 74).stroke(red, 5);
}

void heartCushion(Cv& c) {
    // The outline starts and ends at the lower tip. Its two halves mirror each other about x = 50,
    // so a control point moved on one side (20, 70) needs its partner (80, 70) moved too.
    c.move(50, 88).curve(20, 70, 2, 50, 6, 28).curve(10, 6, 40, 4, 50, 24)
        .curve(60, 4, 90, 6, 94, 28).curve(98, 50, 80, 70, 50, 88).close();
    c.paint(hex(0xff7fae));
    c.move(50, 76).curve(30, 62, 18, 48, 20, 32).stroke(white, 2.5, 0.6);
}

void starCushion(Cv& c) {
    c.star(50, 52, 48, 24, 5).paint(yellow);
    c.circle(38, 48, 3).fill(ink());
    c.circle(62, 48, 3).fill(ink());
    c.move(42, 58).curve(46, 63, 54, 63, 58, 58).inkStroke(2.5);
}

void quilt(Cv& c) {
    const Rgb patches[] = {hex(0x9fd8ff), hex(0xffd6e8), hex(0xfff0a8), hex(0xc8f0b0)};
    // A trapezoid seen from the foot of the bed, with a folded hem at the back.
    const double topL = 30, topR = 210, botL = 4, botR = 236, y0 = 16, y1 = 150;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            // Dividing by 4.0 keeps the fractions. A row's t1 equals the next row's t0, so
            // neighbouring rows share an edge without a gap.
            double t0 = row / 4.0, t1 = (row + 1) / 4.0;
            // Finds the left and right edge at depth t, then goes the share u across. At t = 0.25
            // the edges are 23.5 and 216.5, so u = 0.2 gives 23.5 + 193 * 0.2 = 62.1.
            auto xAt = [&](double t, double u) {
                double l = topL + (botL - topL) * t, r = topR + (botR - topR) * t;
                return l + (r - l) * u;
            };
            double ya = y0 + (y1 - y0) * t0, yb = y0 + (y1 - y0) * t1;
            c.poly({{xAt(t0, col / 5.0), ya}, {xAt(t0, (col + 1) / 5.0), ya}, {xAt(t1, (col + 1) / 5.0), yb},
                    {xAt(t1, col / 5.0), yb}});
            // The index moves on by one per column and per row, so patches that share an edge
            // differ in colour. The 4 must stay equal to the number of patches.
            c.fill(patches[(row + col) % 4]);
        }
    c.poly({{topL, y0}, {topR, y0}, {botR, y1}, {botL, y1}}).outline(hex(0x9fd8ff));
    c.rect(24, 6, 192, 18, 8).paint(white);
    for (double x = 20; x < 230; x += 22) c.circle(x, y1, 4).fill(white);
}

// size: a share of the page-scale size, for things that look too big at full size in the room.
void orn(Pictures& out, const char* name, double w, double h, std::function<void(Cv&)> f, double size = 1) {
    // The lookup goes by file name, and size scales its result without touching the drawing's own
    // coordinates.
    add(out, name, w, h, ornamentLongPx(name) * size, std::move(f));
}

}  // namespace

void addBedroomOrnaments(Pictures& out) {
    orn(out, "R_FixItem1.png", 300, 104, rug);
    orn(out, "R_FixItem2.png", 100, 240, floorLamp);
    orn(out, "R_FixItem3.png", 120, 84, [](Cv& c) { bedsideTable(c, hex(0x8fe0c8)); });
    // The box is written twice, once for the registration and once for the drawing; change both
    // together.
    orn(out, "R_FixItem4.png", 150, 118, [](Cv& c) { framedPicture(c, 150, 118, hex(0xffb84a), false); });
    orn(out, "R_FixItem5.png", 116, 150, [](Cv& c) { framedPicture(c, 116, 150, hex(0x8fc8ff), true); });
    orn(out, "R_FixItem6.png", 120, 84, [](Cv& c) { bedsideTable(c, hex(0xffb3cf)); });
    orn(out, "R_FixItem7.png", 70, 86, tableLamp);
    orn(out, "R_FixItem8.png", 56, 86, flowerVase);
    orn(out, "R_FixItem9.png", 86, 72, alarmClock);
    orn(out, "R_FixItem10.png", 86, 60, books);
    orn(out, "R_FixItem11.png", 86, 86, wallClock);
    orn(out, "R_FixItem12.png", 240, 90, pillows);
    orn(out, "R_FixItem13.png", 240, 140, toyChest);
    orn(out, "R_FixItem14.png", 90, 120, bunny);
    orn(out, "R_FixItem15.png", 100, 92, heartCushion, 0.75);
    orn(out, "R_FixItem16.png", 100, 100, starCushion, 0.75);
    orn(out, "R_FixItem17.png", 240, 156, quilt);
    // The rug lies at the foot of the room: its lowest edge stays on the picture.
    standOn(out, "R_FixItem1.png", 3);
}

}  // namespace gen
