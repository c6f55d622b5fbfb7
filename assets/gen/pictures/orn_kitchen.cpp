// Ornaments of the kitchen: the fridge, nine jars, cups and pots for the wall shelf, and the
// kettle, toaster, fruit bowl, herb pot and mixer that stand on the counter.
#include <cmath>
#include <string>

#include "palette.h"
#include "picture.h"
#include "placement.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

// Draws the kitchen's things from back to front, each in its own box of coordinates, and registers
// them by file name. Handles, spouts, bread and fruit come before the body that hides their inner
// ends. The registering function shrinks the shelf things by one common factor, then works out a
// board for each from the number in its file name. That placement therefore depends on names 2 to
// 10 staying the shelf's.
Rgb ink() { return Cv::ink(); }

void fridge(Cv& c) {
    const Rgb body = hex(0xbfe6ff);
    c.rect(6, 6, 168, 384, 22).paint(body);
    // The upper door is painted over the body and ends at y 130, between the two handles, which
    // end at 90 and start at 160.
    c.rect(6, 6, 168, 124, 22).paint(tint(body, 0.15));
    c.rect(150, 40, 10, 50, 5).paint(silver);
    c.rect(150, 160, 10, 80, 5).paint(silver);
    // Magnets and a child's drawing.
    c.rect(34, 170, 70, 60, 4).paint(white);
    c.circle(56, 190, 10).fill(yellow);
    c.move(40, 220).curve(56, 206, 80, 230, 98, 214).stroke(green, 4);
    // The magnet sits on the paper's upper edge, at its middle: 34 + 70 / 2 = 69.
    c.circle(69, 168, 6).paint(red);
    c.star(120, 290, 14, 6, 5).paint(yellow);
    c.circle(50, 300, 10).paint(pink);
    c.rect(40, 60, 50, 34, 6).paint(hex(0x9fe08a));
    c.rect(20, 386, 30, 8, 3).paint(darkGrey);
    c.rect(130, 386, 30, 8, 3).paint(darkGrey);
}

void cookieJar(Cv& c) {
    c.rect(22, 2, 20, 8, 4).paint(red);
    c.rect(10, 8, 44, 10, 4).paint(red);
    c.rect(8, 16, 48, 40, 12).paint(hex(0xdff3ff));
    for (P p : {P{22, 34}, P{40, 40}, P{30, 48}}) {
        c.circle(p.x, p.y, 8).paint(hex(0xe0a060));
        c.circle(p.x - 2, p.y - 2, 1.6).fill(hex(0x6a3a1a));
    }
}

void cup(Cv& c) {
    // The handle is a whole ring; the cup's body, which ends at x = 44, covers its left part.
    c.circle(48, 30, 10).stroke(ink(), 8);
    c.circle(48, 30, 10).stroke(orange, 4);
    c.rect(8, 12, 36, 40, 10).paint(orange);
    c.ellipse(26, 14, 18, 4).fill(hex(0x8a4a2a));
    c.circle(26, 34, 6).fill(white, 0.85);
}

void honeyJar(Cv& c) {
    c.rect(12, 6, 36, 10, 4).paint(hex(0xffe0a0));
    c.smooth({{8, 20}, {30, 14}, {52, 20}, {54, 40}, {48, 54}, {12, 54}, {6, 40}}).paint(gold);
    c.move(30, 14).to(30, 2).stroke(ink(), 4);
    c.rect(16, 30, 28, 16, 5).fill(white, 0.9);
    c.ellipse(30, 38, 7, 4).fill(orange);
}

void teapot(Cv& c) {
    // The spout begins inside the body's outline, so the body painted later hides its blunt end.
    // The ink is 8 wide and the pink 4, which leaves a rim of 2.
    c.move(50, 30).curve(62, 22, 64, 14, 66, 10).stroke(ink(), 8);
    c.move(50, 30).curve(62, 22, 64, 14, 66, 10).stroke(pink, 4);
    c.circle(10, 30, 9).stroke(ink(), 7);
    c.circle(10, 30, 9).stroke(pink, 3.5);
    c.ellipse(34, 34, 22, 18).paint(pink);
    c.ellipse(34, 16, 12, 4).paint(white);
    c.circle(34, 11, 4).paint(white);
    c.circle(34, 36, 6).fill(white, 0.8);
}

void spiceJar(Cv& c) {
    c.rect(12, 2, 28, 12, 4).paint(hex(0x7fd07f));
    c.rect(10, 12, 32, 42, 8).paint(hex(0xfff0d8));
    c.rect(10, 26, 32, 14, 0).fill(hex(0xff8a5c));
    for (P p : {P{18, 48}, P{26, 44}, P{34, 49}}) c.circle(p.x, p.y, 2).fill(hex(0xb05a2a));
}

void mug(Cv& c) {
    c.rect(10, 12, 8, 26, 4).paint(blue);
    c.circle(14, 28, 10).stroke(ink(), 7);
    c.circle(14, 28, 10).stroke(blue, 3.5);
    c.rect(18, 10, 36, 42, 8).paint(blue);
    c.star(36, 31, 9, 4, 5).fill(white);
}

void jamJar(Cv& c) {
    c.rect(10, 4, 36, 12, 3).paint(hex(0xff5a7a));
    c.poly({{8, 12}, {28, 2}, {48, 12}}).fill(white);
    c.rect(8, 14, 40, 40, 10).paint(hex(0xc0284a));
    c.rect(14, 26, 28, 16, 5).fill(white, 0.9);
    c.circle(28, 34, 5).fill(red);
}

void bowl(Cv& c) {
    c.move(6, 20).to(58, 20).curve(58, 40, 44, 50, 32, 50).curve(20, 50, 6, 40, 6, 20).close();
    c.paint(hex(0x8fd3ff));
    // The opening spans x 6 to 58, exactly the ends of the straight rim in the path above.
    c.ellipse(32, 20, 26, 6).paint(hex(0xe0f4ff));
    for (double x : {18.0, 32.0, 46.0}) c.circle(x, 36, 3).fill(white);
}

// scale enlarges the drawing from the canvas origin, so the registered box has to grow with it: 60
// * 1.33 is 79.8, for a box 80 wide.
void herbPot(Cv& c, double scale) {
    c.save();
    c.scale(scale, scale);
    for (double a : {-50.0, -25.0, 0.0, 25.0, 50.0}) {
        // This inner save belongs to one leaf and the outer one to the scale, so undoing a turn
        // leaves the scale in place.
        c.save();
        c.translate(30, 34);
        c.rotate(a);
        // The leaf reaches from y -29 to 1, so its foot lies at the turning point, and the pot
        // hides it.
        c.ellipse(0, -14, 7, 15).paint(green);
        c.restore();
    }
    c.poly({{10, 32}, {50, 32}, {44, 58}, {16, 58}}).paint(hex(0xff9a6a));
    c.restore();
}

void kettle(Cv& c) {
    c.move(28, 26).curve(28, 6, 82, 6, 82, 26).stroke(ink(), 12);
    c.move(28, 26).curve(28, 6, 82, 6, 82, 26).stroke(darkGrey, 7);
    c.poly({{14, 52}, {0, 40}, {4, 34}, {24, 44}}).paint(red);
    c.move(20, 30).to(90, 30).curve(104, 70, 104, 100, 96, 112).to(14, 112).curve(6, 100, 6, 70, 20, 30).close();
    c.paint(red);
    // The lid covers the body's upper edge and the ends of the handle at y 26.
    c.ellipse(55, 30, 30, 7).paint(tint(red, 0.25));
    c.circle(55, 22, 6).paint(white);
    c.shine(36, 60, 8, 20, 0.5);
}

void toaster(Cv& c) {
    c.rect(28, 4, 22, 24, 4).paint(hex(0xe0a060));
    c.rect(62, 8, 22, 20, 4).paint(hex(0xe0a060));
    // The housing starts at y 22 and hides the lower 6 units of the bread, which ends at 28.
    c.rect(6, 22, 108, 70, 22).paint(hex(0x9fe0c8));
    // The slots reach 2 beyond the bread on either side: 26 to 52 for a slice from 28 to 50.
    c.move(26, 26).to(52, 26).move(60, 26).to(86, 26).stroke(ink(), 5);
    c.rect(100, 44, 12, 10, 3).paint(orange);
    c.circle(40, 64, 6).fill(white, 0.8);
    c.circle(80, 64, 6).fill(white, 0.8);
}

void fruitBowl(Cv& c) {
    c.circle(36, 34, 16).paint(red);
    c.circle(64, 30, 16).paint(orange);
    c.smooth({{76, 40}, {92, 18}, {104, 14}, {100, 26}, {86, 44}}).paint(yellow);
    c.circle(50, 24, 14).paint(lime);
    // The bowl's rim at y 38 cuts across the fruit; the red one reaches down to 50, so it seems to
    // lie inside.
    c.move(6, 38).to(114, 38).curve(110, 70, 84, 80, 60, 80).curve(36, 80, 10, 70, 6, 38).close();
    c.paint(hex(0xffd06a));
    c.move(12, 52).curve(40, 60, 80, 60, 108, 52).stroke(white, 4, 0.7);
}

void mixer(Cv& c) {
    c.rect(18, 2, 34, 14, 6).paint(hex(0x7fc8ff));
    c.poly({{14, 14}, {56, 14}, {50, 70}, {20, 70}}).paint(hex(0xe6f6ff));
    // The filling shares the jug's lower corners and stays within its slanting sides.
    c.poly({{18, 40}, {52, 40}, {50, 70}, {20, 70}}).fill(pink, 0.85);
    c.circle(30, 32, 3).fill(white);
    c.rect(10, 70, 50, 44, 10).paint(hex(0x7fc8ff));
    c.circle(35, 92, 9).paint(white);
    c.circle(35, 92, 3).fill(ink());
}

// A size below 1 shrinks the registered size only; the drawing keeps its full box.
void orn(Pictures& out, const char* name, double w, double h, std::function<void(Cv&)> f, double size = 1) {
    add(out, name, w, h, ornamentLongPx(name) * size, std::move(f));
}

}  // namespace

void addKitchenOrnaments(Pictures& out) {
    orn(out, "K_FixItem1.png", 180, 396, fridge);
    // Nine little things for the wall shelf: three boards only 49 apart, so they stay small.
    const double shelf = 0.72;
    orn(out, "K_FixItem2.png", 64, 58, cookieJar, shelf);
    orn(out, "K_FixItem3.png", 62, 56, cup, shelf);
    orn(out, "K_FixItem4.png", 60, 58, honeyJar, shelf);
    orn(out, "K_FixItem5.png", 72, 54, teapot, shelf);
    orn(out, "K_FixItem6.png", 52, 58, spiceJar, shelf);
    orn(out, "K_FixItem7.png", 60, 56, mug, shelf);
    orn(out, "K_FixItem8.png", 56, 58, jamJar, shelf);
    orn(out, "K_FixItem9.png", 64, 54, bowl, shelf);
    orn(out, "K_FixItem10.png", 60, 60, [](Cv& c) { herbPot(c, 1); }, shelf);
    orn(out, "K_FixItem11.png", 106, 116, kettle);
    orn(out, "K_FixItem12.png", 120, 96, toaster);
    orn(out, "K_FixItem13.png", 120, 84, fruitBowl);
    orn(out, "K_FixItem14.png", 80, 116, [](Cv& c) { herbPot(c, 1.33); });
    orn(out, "K_FixItem15.png", 70, 116, mixer);
    // The jars and cups stand in three rows on the wall shelf's boards (tops at 514, 563 and
    // 612, 7 thick) and stay under the board above.
    for (int i = 2; i <= 10; ++i) {
        // Whole-number division puts i = 2 to 4 in row 0, 5 to 7 in row 1 and 8 to 10 in row 2.
        const int row = (i - 2) / 3;
        const double board = 514 + 49 * row;
        // Heights grow upward here. The foot sinks 1 into the board, and the upper limit is the
        // next board less its thickness of 7 and a gap of 2: row 0 gets 513 and 554.
        standOn(out, "K_FixItem" + std::to_string(i) + ".png", board - 1, board + 49 - 7 - 2);
    }
}

}  // namespace gen
