// Ornaments of the living hall: the sofa with its throw and cushions, a rug, an armchair with a
// big teddy, pictures and a clock on the wall, little things for the cabinet and the shelf, a
// side table with a lamp and a plant. The small cushion and the teddy also lie about as rubbish
// in other rooms.
#include <cmath>

#include "palette.h"
#include "picture.h"
#include "placement.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

// Paints the hall's furniture and small things as layered shapes and registers each under its file
// name. Within a drawing, whatever comes later lies in front, so furniture is built from the back
// to the arms and feet. Parts that lean or fan out are drawn upright round the origin, while the
// canvas is moved and turned between a save and a restore. The registering function supplies the
// box each drawing is laid out for, then lowers two of the pictures onto the wall shelf by name.
Rgb ink() { return Cv::ink(); }

// The scene is placed by shares of the window, so it follows w and h; they must equal the
// registered box. A motif of 0 gives the boat, anything else the cat. Eyes and nose have fixed
// radii and do not grow with the frame.
void frame(Cv& c, double w, double h, Rgb border, int motif) {
    c.rect(4, 4, w - 8, h - 8, 8).paint(border);
    const double ix = 16, iy = 16, iw = w - 32, ih = h - 32;
    c.rect(ix, iy, iw, ih, 3).fill(motif == 0 ? hex(0xdff4ff) : hex(0xfff0d6));
    c.save();
    c.rect(ix, iy, iw, ih, 3);
    // Clipping consumes the rectangle's path and stays in force until the restore, which is why
    // the rectangle is built once more for the final edge.
    cairo_clip(c.cr());
    if (motif == 0) {  // a sailing boat on the sea
        c.rect(ix, iy + ih * 0.7, iw, ih * 0.3).fill(hex(0x5ab0ff));
        // The hull runs from 0.72 to 0.84 of the height and the sea starts at 0.7, so the boat
        // sits in the water. The sea has to be filled first.
        c.poly({{ix + iw * 0.3, iy + ih * 0.72}, {ix + iw * 0.7, iy + ih * 0.72}, {ix + iw * 0.62, iy + ih * 0.84}, {ix + iw * 0.38, iy + ih * 0.84}}).fill(red);
        c.poly({{ix + iw * 0.5, iy + ih * 0.2}, {ix + iw * 0.5, iy + ih * 0.68}, {ix + iw * 0.74, iy + ih * 0.68}}).fill(white);
        c.circle(ix + iw * 0.2, iy + ih * 0.25, ih * 0.1).fill(yellow);
    } else {  // a cat's face
        c.poly({{ix + iw * 0.26, iy + ih * 0.36}, {ix + iw * 0.32, iy + ih * 0.12}, {ix + iw * 0.44, iy + ih * 0.3}}).fill(orange);
        c.poly({{ix + iw * 0.74, iy + ih * 0.36}, {ix + iw * 0.68, iy + ih * 0.12}, {ix + iw * 0.56, iy + ih * 0.3}}).fill(orange);
        // The head covers the roots of the ears. Its radius depends on the width alone, which
        // keeps it round in a tall frame: a window 64 wide gives 19.2.
        c.circle(ix + iw * 0.5, iy + ih * 0.52, iw * 0.3).fill(orange);
        c.circle(ix + iw * 0.4, iy + ih * 0.48, 3.5).fill(ink());
        c.circle(ix + iw * 0.6, iy + ih * 0.48, 3.5).fill(ink());
        c.circle(ix + iw * 0.5, iy + ih * 0.58, 3).fill(pink);
    }
    c.restore();
    c.rect(ix, iy, iw, ih, 3).outline(border);
}

void pendulumClock(Cv& c) {
    c.rect(30, 60, 40, 56, 10).paint(darkWood);
    c.move(50, 64).to(50, 96).stroke(gold, 3);
    c.circle(50, 100, 8).paint(gold);
    // The dial reaches down to y 76 and hides the top of the case and of the rod, so the pendulum
    // seems to hang from behind it.
    c.circle(50, 40, 36).paint(wood);
    c.circle(50, 40, 28).paint(white);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Dots at three, six, nine and twelve o'clock (i divisible by 3) are larger than the rest.
        c.circle(50 + 22 * std::cos(a), 40 + 22 * std::sin(a), i % 3 ? 1.6 : 3).fill(ink());
    }
    c.move(50, 40).to(50, 22).move(50, 40).to(64, 46).inkStroke(4);
}

void vase(Cv& c) {
    for (double a : {-26.0, 0.0, 26.0}) {
        c.save();
        // The origin moves to the vase's mouth, so each stem turns about its foot and the flower
        // at (0, -26) swings with it.
        c.translate(30, 34);
        c.rotate(a);
        c.move(0, 0).to(0, -24).stroke(ink(), 4);
        c.move(0, 0).to(0, -24).stroke(green, 2);
        // The comparison with 0 is exact because a comes straight from the list above; it picks
        // out the upright middle flower.
        c.circle(0, -26, 7).paint(a == 0 ? yellow : pink);
        c.restore();
    }
    c.smooth({{20, 34}, {40, 34}, {52, 58}, {44, 82}, {16, 82}, {8, 58}}).paint(hex(0xff7f6a));
    c.move(14, 60).curve(24, 66, 36, 54, 46, 60).stroke(white, 3, 0.8);
}

void photo(Cv& c) {
    c.move(58, 58).to(66, 66).stroke(ink(), 4);
    c.rect(4, 4, 72, 60, 8).paint(hex(0x8fd0ff));
    c.rect(14, 14, 52, 40, 3).fill(hex(0xfff6e0));
    c.circle(30, 32, 8).fill(skin);
    c.circle(50, 34, 7).fill(skin);
    c.ellipse(30, 50, 10, 8).fill(green);
    c.ellipse(50, 51, 9, 7).fill(purple);
    // The edge is drawn after the figures, whose bodies reach y 58 while the window ends at 54.
    c.rect(14, 14, 52, 40, 3).outline(hex(0x8fd0ff));
}

void tallCandle(Cv& c) {
    c.smooth({{20, 2}, {28, 16}, {24, 26}, {16, 26}, {12, 16}}).paint(orange);
    c.smooth({{20, 12}, {24, 19}, {22, 24}, {18, 24}, {16, 19}}).fill(yellow);
    c.rect(10, 28, 20, 46, 5).paint(hex(0xb4a0ff));
    // The dish overlaps the wax by 2 units (72 against 74), which hides the candle's lower edge.
    c.ellipse(20, 78, 18, 6).paint(gold);
}

void globe(Cv& c) {
    c.rect(28, 70, 14, 8, 2).paint(darkWood);
    c.ellipse(35, 80, 22, 5).paint(darkWood);
    // The holder's ring has radius 32 against the globe's 26. Half the ink width of 7 goes inward,
    // so a gap of 2.5 stays between them.
    c.arc(35, 36, 32, 120, 330).stroke(ink(), 7);
    c.arc(35, 36, 32, 120, 330).stroke(gold, 3.5);
    c.circle(35, 36, 26).paint(hex(0x5ab0ff));
    c.smooth({{22, 24}, {34, 18}, {40, 28}, {30, 40}, {20, 36}}).fill(green);
    c.smooth({{42, 40}, {52, 36}, {54, 50}, {44, 54}}).fill(green);
    // The rim is drawn again over the land, which comes close to it: the corner (54, 50) is about
    // 23.6 from the centre.
    c.circle(35, 36, 26).outline(hex(0x5ab0ff));
}

void smallCushion(Cv& c) {
    c.smooth({{8, 12}, {43, 4}, {78, 12}, {84, 42}, {78, 70}, {43, 76}, {8, 70}, {2, 42}});
    c.paint(hex(0xffc04a));
    c.circle(43, 40, 14).fill(white, 0.75);
    c.circle(43, 40, 6).fill(hex(0xff8a3b));
}

void bigCushion(Cv& c) {
    c.smooth({{10, 14}, {60, 4}, {110, 14}, {116, 56}, {110, 98}, {60, 106}, {10, 98}, {4, 56}});
    c.paint(hex(0x7fc8ff));
    c.star(60, 55, 26, 12, 5).fill(white, 0.9);
}

void leaningCushion(Cv& c) {
    c.save();
    c.translate(60, 60);
    c.rotate(16);
    // The outline is centred on the origin and measures 104 by 100 before the turn; the 120 by 120
    // box leaves room for the turned corners. The stripes are drawn before the restore, so they
    // lean along.
    c.smooth({{-46, -40}, {0, -50}, {46, -40}, {52, 0}, {46, 40}, {0, 50}, {-46, 40}, {-52, 0}});
    c.paint(hex(0xff8fc2));
    for (double y : {-22.0, 0.0, 22.0}) c.move(-44, y).curve(-20, y - 6, 20, y + 6, 44, y).stroke(white, 4, 0.8);
    c.restore();
}

void throwBlanket(Cv& c) {
    c.move(10, 10).curve(120, 2, 280, 18, 390, 8).to(384, 86).curve(280, 96, 120, 80, 16, 92).close();
    c.paint(hex(0xa8e090));
    for (double x = 40; x < 380; x += 50) c.move(x, 10).to(x - 2, 88).stroke(hex(0x7fc86a), 8, 0.8);
    // The sine shifts each thread's start between y 87 and 93, so the fringe looks uneven yet
    // comes out the same on each run. All threads end at 100.
    for (double x = 20; x < 390; x += 14) c.move(x, 90 + 3 * std::sin(x)).to(x, 100).stroke(hex(0x7fc86a), 3);
}

void sofa(Cv& c) {
    const Rgb s = hex(0x9d8cff);
    c.rect(40, 10, 320, 120, 40).paint(s);
    c.rect(20, 110, 360, 70, 20).paint(tint(s, 0.1));
    // The arms follow the seat, which spans x 20 to 380, and cover its ends.
    c.rect(4, 70, 60, 130, 26).paint(tint(s, -0.05));
    c.rect(336, 70, 60, 130, 26).paint(tint(s, -0.05));
    // x is the middle of a foot 16 wide. The feet start at y 196, 4 above the lower edge of the
    // arms, so they stay attached.
    for (double x : {40.0, 360.0}) c.rect(x - 8, 196, 16, 18, 4).paint(darkWood);
    c.move(200, 20).to(200, 120).stroke(tint(s, -0.2), 4);
}

void rug(Cv& c) {
    c.rect(6, 8, 388, 84, 20).paint(hex(0xffb07a));
    c.rect(26, 22, 348, 56, 14).paint(hex(0xffe0a0));
    for (double x = 60; x < 360; x += 60) c.star(x, 50, 14, 6, 4).fill(hex(0xff8a5c));
    for (double x = 14; x < 392; x += 14) {
        // The lower threads hang from the rug's edge at y 92; the upper ones, one line further on,
        // end at its other edge, y 8.
        c.move(x, 92).to(x, 100).stroke(hex(0xe08a5c), 3);
        c.move(x, 0).to(x, 8).stroke(hex(0xe08a5c), 3);
    }
}

void armchair(Cv& c) {
    const Rgb a = hex(0x4fc4a8);
    c.rect(40, 10, 160, 150, 44).paint(a);
    c.rect(30, 130, 180, 70, 22).paint(tint(a, 0.12));
    c.rect(4, 90, 54, 130, 24).paint(tint(a, -0.05));
    c.rect(182, 90, 54, 130, 24).paint(tint(a, -0.05));
    for (double x : {36.0, 204.0}) c.rect(x - 8, 216, 16, 18, 4).paint(darkWood);
}

void plant(Cv& c) {
    for (double a : {-50.0, -25.0, 0.0, 25.0, 50.0}) {
        c.save();
        c.translate(45, 66);
        c.rotate(a);
        c.smooth({{0, 0}, {-14, -26}, {0, -60}, {14, -26}});
        c.paint(green);
        c.restore();
    }
    // The pot and its rim hide the point (45, 66) where the leaves meet.
    c.poly({{18, 64}, {72, 64}, {64, 114}, {26, 114}}).paint(hex(0xffe08a));
    c.rect(14, 58, 62, 12, 5).paint(hex(0xffcf5a));
}

void tableLamp(Cv& c) {
    c.ellipse(45, 80, 20, 6).paint(gold);
    c.rect(41, 44, 8, 36, 3).paint(gold);
    c.poly({{12, 48}, {78, 48}, {64, 6}, {26, 6}}).paint(hex(0xfff0a0));
    c.move(16, 42).to(74, 42).stroke(orange, 3);
    c.shine(36, 22, 8, 12, 0.5);
}

void sideTable(Cv& c) {
    // One path holds all three legs, since every move starts a separate line. Drawing it 9 wide in
    // ink and 5 wide in wood leaves a rim of 2.
    c.move(40, 40).to(30, 96).move(80, 40).to(90, 96).move(60, 40).to(60, 98).stroke(ink(), 9);
    c.move(40, 40).to(30, 96).move(80, 40).to(90, 96).move(60, 40).to(60, 98).stroke(darkWood, 5);
    // The top covers the upper ends of the legs at y 40.
    c.ellipse(60, 36, 56, 22).paint(wood);
    c.ellipse(60, 32, 48, 16).fill(tint(wood, 0.2));
}

void teddy(Cv& c) {
    const Rgb fur = hex(0xc98a52), light = hex(0xf0c89a);
    for (double s : {-1.0, 1.0}) {
        // s mirrors ears, arms and feet about x = 100, so the ears sit at 54 and 146.
        c.circle(100 + s * 46, 34, 20).paint(fur);
        c.circle(100 + s * 46, 34, 10).fill(light);
    }
    c.ellipse(100, 162, 66, 64).paint(fur);
    c.ellipse(100, 166, 40, 40).fill(light);
    for (double s : {-1.0, 1.0}) {
        c.ellipse(100 + s * 66, 150, 18, 32).paint(fur);
        c.ellipse(100 + s * 40, 218, 30, 20).paint(fur);
        c.ellipse(100 + s * 40, 220, 16, 11).fill(light);
    }
    // The head comes after ears and body: it overlaps each ear by about 9 and hides the top of the
    // body, which begins at y 98.
    c.circle(100, 74, 50).paint(fur);
    c.ellipse(100, 92, 22, 16).paint(light);
    c.ellipse(100, 84, 8, 6).fill(ink());
    c.move(92, 98).curve(96, 104, 104, 104, 108, 98).inkStroke(3);
    c.circle(82, 66, 5).fill(ink());
    c.circle(118, 66, 5).fill(ink());
    // Both glints sit 2 to the left of and above the eye's centre; they are not mirrored, so the
    // light seems to come from one side.
    c.circle(80, 64, 1.6).fill(white);
    c.circle(116, 64, 1.6).fill(white);
    c.poly({{100, 122}, {76, 110}, {76, 136}}).paint(red);
    c.poly({{100, 122}, {124, 110}, {124, 136}}).paint(red);
    c.circle(100, 122, 7).paint(red);
}

// name picks the size and also labels the picture, so it has to be spelled the same in the later
// shelf placement.
void orn(Pictures& out, const char* name, double w, double h, std::function<void(Cv&)> f, double size = 1) {
    add(out, name, w, h, ornamentLongPx(name) * size, std::move(f));
}

}  // namespace

void addHallOrnaments(Pictures& out) {
    // Box and drawing repeat the same numbers here, because the frame is worked out from the
    // drawing's own w and h.
    orn(out, "Hall_FixItem1.png", 120, 100, [](Cv& c) { frame(c, 120, 100, hex(0xffb84a), 0); });
    orn(out, "Hall_FixItem2.png", 96, 116, [](Cv& c) { frame(c, 96, 116, hex(0xff8fb0), 1); });
    orn(out, "Hall_FixItem3.png", 100, 118, pendulumClock);
    orn(out, "Hall_FixItem4.png", 60, 86, vase);
    orn(out, "Hall_FixItem5.png", 80, 70, photo);
    orn(out, "Hall_FixItem6.png", 40, 84, tallCandle);
    orn(out, "Hall_FixItem7.png", 86, 80, smallCushion);
    orn(out, "Hall_FixItem8.png", 70, 86, globe);
    orn(out, "Hall_FixItem9.png", 120, 110, bigCushion);
    orn(out, "Hall_FixItem10.png", 120, 120, leaningCushion);
    orn(out, "Hall_FixItem11.png", 400, 104, throwBlanket);
    orn(out, "Hall_FixItem12.png", 240, 236, armchair);
    orn(out, "Hall_FixItem13.png", 400, 216, sofa);
    orn(out, "Hall_FixItem14.png", 90, 116, plant);
    orn(out, "Hall_FixItem15.png", 400, 100, rug);
    orn(out, "Hall_FixItem16.png", 200, 240, teddy);
    orn(out, "Hall_FixItem17.png", 90, 86, tableLamp);
    orn(out, "Hall_FixItem18.png", 120, 100, sideTable);
    // The globe and the candle stand on the wall shelf, whose board's top is at 462.
    standOn(out, "Hall_FixItem8.png", 461);
    // Heights in the room grow upward, unlike y in the drawings: 461 is 1 below the board's top,
    // so the foot sinks in slightly and no gap shows.
    standOn(out, "Hall_FixItem6.png", 461);
}

}  // namespace gen
