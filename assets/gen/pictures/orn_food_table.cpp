// Ornaments of the dining table: a tall plant, the tablecloth, placemats, plates with food, a
// fruit platter, candles, and the vase, clock, teapot, cookie jar and photo on the sideboard.
// The pizza slice, the pear and the apple also turn up as rubbish in other rooms.
#include <cmath>

#include "palette.h"
#include "picture.h"
#include "placement.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

// Builds the table's ornaments from layered shapes and registers them by file name. The drawing
// functions share nothing but the canvas passed to them; each paints from back to front in its own
// box with y growing downward, and those that turn the canvas put it back afterwards. One drawing
// may serve several names, as the plate does. Registration passes the box, which must fit the
// drawing's coordinates, and a factor that shrinks the food to suit its dishes. Only then are the
// jar and the photo set on their board by name.
Rgb ink() { return Cv::ink(); }

void tallPlant(Cv& c) {
    const Rgb leaf = hex(0x3fb07a);
    // The leaves fan out from one point. Save and restore around each of them keep the turns from
    // adding up.
    for (double a : {-46.0, -26.0, -8.0, 10.0, 28.0, 48.0}) {
        c.save();
        c.translate(90, 214);
        c.rotate(a);
        // The leaf is outlined upright from the origin, its tip at (0, -196), so the turn swings
        // it about its foot.
        c.smooth({{0, 0}, {-26, -60}, {-18, -150}, {0, -196}, {18, -150}, {26, -60}});
        // Leaves that lean left (a below 0) keep the base colour and the others get a tint, which
        // tells overlapping leaves apart.
        c.paint(a < 0 ? leaf : tint(leaf, 0.12));
        c.move(0, -8).to(0, -178).stroke(tint(leaf, -0.3), 2.5);
        c.restore();
    }
    // Pot and rim come last to hide the feet of the leaves at y 214; the rim covers 200 to 222.
    c.poly({{40, 210}, {140, 210}, {128, 296}, {52, 296}}).paint(hex(0x5a9dff));
    c.rect(34, 200, 112, 22, 6).paint(hex(0x7fb5ff));
    c.move(56, 250).curve(80, 262, 100, 238, 124, 250).stroke(white, 4, 0.8);
}

void tablecloth(Cv& c) {
    const Rgb cloth = hex(0xfff0f4);
    // The top seen in perspective, then the front hanging down with a scalloped hem.
    // The hem ends just above the bottom of the room picture, where the cloth is placed.
    c.move(60, 8).to(540, 8).to(596, 120).to(596, 206);
    // The path has arrived at the right end (596, 206), so the scallops run from right to left.
    // Twelve steps of 49.3 make 591.6 and end at x = 4.4, next to the left edge at 4. Changing the
    // count means changing the step as well.
    for (int i = 0; i < 12; ++i) {
        double x1 = 596 - (i + 1) * 49.3, xm = x1 + 24.6;
        // Both control points lie at y 240, but the curve only comes three quarters of the way:
        // its lowest point is 206 + 0.75 * 34 = 231.5.
        c.curve(xm + 20, 240, xm - 20, 240, x1, 206);
    }
    c.to(4, 120).close();
    c.paint(cloth);
    c.move(4, 120).to(596, 120).stroke(hex(0xf3b6c8), 4);
    for (double x = 30; x < 590; x += 56)
        for (double y = 150; y < 200; y += 50) c.circle(x + (int(y) % 100 ? 28 : 0), y, 9).fill(hex(0xff9fbf), 0.7);
    for (double x = 60; x < 560; x += 70) c.circle(x, 60, 7).fill(hex(0xffc7d8), 0.8);
}

void plate(Cv& c) {
    c.ellipse(60, 32, 56, 26).paint(white);
    c.ellipse(60, 32, 38, 16).paint(hex(0xeef6ff));
    // This ring runs on the plate's border, between the outer edge (56 by 26) and the inner hollow
    // (38 by 16).
    c.ellipse(60, 32, 50, 22).stroke(hex(0x8fc8ff), 2.5);
}

void fruitPlatter(Cv& c) {
    c.ellipse(60, 28, 56, 22).paint(hex(0xffd66a));
    c.ellipse(60, 26, 44, 14).paint(hex(0xffe89a));
}

void placemat(Cv& c) {
    c.ellipse(120, 55, 116, 50).paint(hex(0xa8e6c0));
    c.ellipse(120, 55, 96, 38).paint(hex(0xd8f6e2));
    for (int i = 0; i < 16; ++i) {
        double a = 2 * M_PI * i / 16;
        // The radii 106 and 44 are the means of the two ellipses above (116 and 96, 50 and 38),
        // which centres the dots on the border.
        c.circle(120 + 106 * std::cos(a), 55 + 44 * std::sin(a), 3.5).fill(white);
    }
}

void candle(Cv& c) {
    c.smooth({{22, 4}, {30, 20}, {26, 30}, {18, 30}, {14, 20}}).paint(orange);
    c.smooth({{22, 14}, {26, 22}, {24, 28}, {20, 28}, {18, 22}}).fill(yellow);
    c.move(22, 30).to(22, 36).inkStroke(2);
    // The wax starts at y 34 and covers the last 2 units of the wick, so the two join.
    c.rect(12, 34, 20, 54, 5).paint(hex(0xfff4d8));
    c.ellipse(22, 92, 20, 7).paint(gold);
    c.rect(16, 90, 12, 16, 3).paint(gold);
    c.ellipse(22, 112, 18, 6).paint(gold);
}

void flowerVase(Cv& c) {
    const Rgb petals[] = {pink, yellow, red, purple};
    const P heads[] = {{18, 22}, {40, 12}, {62, 24}, {40, 34}};
    for (P h : heads) {
        // Ink of width 5 under green of width 2.5 gives the stem a dark rim. The start at (40, 70)
        // is below the vase's mouth at y 64 and disappears behind the vase.
        c.move(40, 70).curve(40, 56, h.x, 50, h.x, h.y).stroke(ink(), 5);
        c.move(40, 70).curve(40, 56, h.x, 50, h.x, h.y).stroke(green, 2.5);
    }
    // Index i pairs each head with its petal colour, so both lists need four entries. The last
    // head, at (40, 34), is lowest and is drawn in front of the others.
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 6; ++k) {
            double a = k * M_PI / 3;
            c.circle(heads[i].x + 7 * std::cos(a), heads[i].y + 7 * std::sin(a), 5.5).paint(petals[i]);
        }
        // The second flower has yellow petals, so its centre turns orange to stand out.
        c.circle(heads[i].x, heads[i].y, 4.5).paint(i == 1 ? orange : yellow);
    }
    c.smooth({{26, 64}, {54, 64}, {62, 90}, {52, 116}, {28, 116}, {18, 90}}).paint(teal);
    c.ellipse(40, 64, 14, 4).fill(tint(teal, -0.3));
}

void mantelClock(Cv& c) {
    c.rect(8, 90, 84, 16, 5).paint(darkWood);
    // The arch peaks at y 13, not at its control points' 2: (46 + 3 * 2 + 3 * 2 + 46) / 8. That
    // clears the dial, whose top is at 20.
    c.move(14, 92).to(14, 46).curve(14, 2, 86, 2, 86, 46).to(86, 92).close();
    c.paint(wood);
    c.circle(50, 48, 28).paint(white);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        c.circle(50 + 22 * std::cos(a), 48 + 22 * std::sin(a), i % 3 ? 1.6 : 2.8).fill(ink());
    }
    c.move(50, 48).to(50, 32).move(50, 48).to(62, 54).inkStroke(3.5);
}

void bigTeapot(Cv& c) {
    c.move(86, 52).curve(104, 40, 108, 26, 114, 20).stroke(ink(), 12);
    c.move(86, 52).curve(104, 40, 108, 26, 114, 20).stroke(sky, 6);
    // The handle is a full ring centred on the body's left edge at x = 16; the body painted
    // afterwards hides its right half.
    c.circle(16, 54, 16).stroke(ink(), 11);
    c.circle(16, 54, 16).stroke(sky, 5.5);
    c.ellipse(56, 58, 40, 32).paint(sky);
    c.ellipse(56, 28, 22, 7).paint(white);
    c.circle(56, 20, 7).paint(white);
    for (P p : {P{42, 58}, P{70, 58}, P{56, 74}}) c.circle(p.x, p.y, 6).fill(white, 0.85);
}

void cookieJar(Cv& c) {
    c.rect(30, 2, 30, 12, 5).paint(hex(0xff8fb0));
    c.rect(14, 12, 62, 16, 6).paint(hex(0xff8fb0));
    c.rect(10, 26, 70, 76, 18).paint(hex(0xe6f6ff));
    for (P p : {P{30, 56}, P{58, 62}, P{42, 82}, P{62, 88}, P{26, 88}}) {
        c.circle(p.x, p.y, 11).paint(hex(0xe0a060));
        c.circle(p.x - 3, p.y - 2, 2).fill(hex(0x6a3a1a));
        c.circle(p.x + 3, p.y + 3, 2).fill(hex(0x6a3a1a));
    }
}

void photoFrame(Cv& c) {
    c.move(70, 100).to(80, 110).stroke(ink(), 4);
    c.rect(6, 6, 78, 98, 8).paint(hex(0xffb84a));
    c.rect(16, 16, 58, 78, 4).fill(hex(0xdff2ff));
    c.circle(36, 50, 10).fill(skin);
    c.circle(56, 54, 9).fill(skin);
    c.ellipse(36, 80, 14, 16).fill(red);
    c.ellipse(56, 82, 12, 14).fill(blue);
    c.circle(36, 50, 10).outline(skin);
    // The window's edge is drawn again at the end, because the figures' bodies reach y 96 and the
    // window stops at 94.
    c.rect(16, 16, 58, 78, 4).outline(hex(0xffb84a));
}

void pizzaSlice(Cv& c) {
    c.poly({{8, 20}, {92, 10}, {54, 92}}).paint(hex(0xffd04a));
    // The crust is an open curve stroked over the slice's upper edge, first 16 wide in ink, then
    // 11 wide, which leaves a rim of 2.5.
    c.move(6, 20).curve(30, 4, 70, 0, 94, 10).stroke(ink(), 16);
    c.move(6, 20).curve(30, 4, 70, 0, 94, 10).stroke(hex(0xe09a48), 11);
    for (P p : {P{40, 30}, P{64, 28}, P{52, 56}}) {
        c.circle(p.x, p.y, 8).paint(red);
        c.circle(p.x - 2, p.y - 2, 2).fill(white, 0.6);
    }
    c.circle(30, 40, 3).fill(green);
    c.circle(70, 44, 3).fill(green);
}

void cupcake(Cv& c) {
    c.poly({{16, 52}, {70, 52}, {62, 86}, {24, 86}}).paint(hex(0x7fc8ff));
    for (double x : {28.0, 38.0, 48.0, 58.0}) c.move(x, 54).to(x - 2 + (x - 43) * 0.1, 84).stroke(white, 2, 0.7);
    // The icing follows the paper cup and covers its upper edge at y 52.
    c.smooth({{10, 52}, {14, 34}, {30, 24}, {44, 10}, {58, 24}, {74, 34}, {76, 52}});
    c.paint(hex(0xffa3cc));
    c.circle(44, 8, 8).paint(red);
    for (P p : {P{26, 40}, P{40, 32}, P{56, 40}, P{64, 46}}) c.rect(p.x, p.y, 6, 3, 1.5).fill(p.x > 50 ? yellow : sky);
}

void grapes(Cv& c) {
    c.move(36, 14).to(40, 2).stroke(ink(), 5);
    c.smooth({{40, 8}, {56, 2}, {62, 10}, {48, 14}}).paint(green);
    // The rows hold 3, 3, 3, 2 and 1 grapes. Neighbours in a row are 16 apart with radius 10, so
    // they overlap by 4, and lower grapes lie in front because they come later.
    const P g[] = {{22, 24}, {38, 22}, {54, 24}, {30, 38}, {46, 38}, {62, 38}, {22, 52}, {38, 52}, {54, 52}, {30, 66}, {46, 66}, {38, 78}};
    for (P p : g) c.circle(p.x, p.y, 10).paint(hex(0xa46bff));
}

void pear(Cv& c) {
    c.move(40, 18).to(44, 4).stroke(ink(), 5);
    c.smooth({{46, 10}, {60, 6}, {58, 16}}).paint(green);
    // The body mirrors about x = 40, for example 66 against 14, and hides the stem's foot at y 18.
    c.smooth({{40, 16}, {52, 24}, {54, 44}, {66, 62}, {62, 84}, {40, 92}, {18, 84}, {14, 62}, {26, 44}, {28, 24}});
    c.paint(hex(0xc6e05a));
    c.shine(30, 60, 7, 12, 0.5);
}

void apple(Cv& c) {
    c.move(40, 20).to(44, 4).stroke(ink(), 5);
    c.smooth({{46, 10}, {62, 4}, {60, 16}}).paint(green);
    // The outline begins and ends in the dip at (40, 20), with control points mirrored about x =
    // 40, such as 78 and 2.
    c.move(40, 20).curve(54, 8, 78, 16, 76, 42).curve(74, 66, 56, 80, 40, 74).curve(24, 80, 6, 66, 4, 42)
        .curve(2, 16, 26, 8, 40, 20).close();
    c.paint(red);
    c.shine(24, 36, 8, 12, 0.55);
}

// size changes only the registered size: the apple is still drawn in its 80 by 80 box and
// registered at 0.62 of the looked-up value.
void orn(Pictures& out, const char* name, double w, double h, std::function<void(Cv&)> f, double size = 1) {
    add(out, name, w, h, ornamentLongPx(name) * size, std::move(f));
}

}  // namespace

void addFoodTableOrnaments(Pictures& out) {
    orn(out, "FoodTable_FixItem1.png", 180, 300, tallPlant);
    orn(out, "FoodTable_FixItem2.png", 600, 296, tablecloth);
    orn(out, "FoodTable_FixItem3.png", 80, 120, flowerVase);
    orn(out, "FoodTable_FixItem4.png", 120, 60, plate);
    orn(out, "FoodTable_FixItem5.png", 120, 52, fruitPlatter);
    orn(out, "FoodTable_FixItem6.png", 120, 60, plate);
    orn(out, "FoodTable_FixItem7.png", 100, 108, mantelClock);
    orn(out, "FoodTable_FixItem8.png", 124, 92, bigTeapot);
    orn(out, "FoodTable_FixItem9.png", 90, 104, cookieJar);
    orn(out, "FoodTable_FixItem10.png", 90, 112, photoFrame);
    orn(out, "FoodTable_FixItem11.png", 240, 110, placemat);
    // Food sits on the plates and platter, so it is smaller than the page size.
    orn(out, "FoodTable_FixItem12.png", 100, 96, pizzaSlice, 0.75);
    orn(out, "FoodTable_FixItem13.png", 44, 120, candle);
    orn(out, "FoodTable_FixItem14.png", 86, 90, cupcake, 0.7);
    orn(out, "FoodTable_FixItem15.png", 76, 90, grapes, 0.65);
    orn(out, "FoodTable_FixItem16.png", 76, 96, pear, 0.7);
    orn(out, "FoodTable_FixItem17.png", 80, 80, apple, 0.62);
    // The jar and the photo stand on the sideboard's top board (its face runs 344 to 362).
    standOn(out, "FoodTable_FixItem9.png", 352);
    // Jar and photo get the same line, 10 below the upper edge of the board's face, so they stand
    // level with each other.
    standOn(out, "FoodTable_FixItem10.png", 352);
}

}  // namespace gen
