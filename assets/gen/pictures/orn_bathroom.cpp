// Ornaments of the bathroom: a bath mat, a big plant, the washbasin with its mirror and soap
// pump, a towel, and the little things on the wall shelf (bottles, cup, duck, towels, plant).
#include <cmath>

#include "palette.h"
#include "picture.h"
#include "placement.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

Rgb ink() { return Cv::ink(); }

void bathMat(Cv& c) {
    c.rect(4, 8, 232, 78, 30).paint(hex(0x8fe3d6));
    c.rect(20, 20, 200, 54, 22).paint(hex(0xc7f3ea));
    // The fringe starts at 84, just inside the mat's lower edge at 86, so no gap shows. The
    // tassels run from x = 14 to 222.
    for (double x = 14; x < 232; x += 16) c.move(x, 84).to(x, 92).stroke(hex(0x5cbfb0), 4);
    // A little duck on the mat.
    c.ellipse(120, 54, 22, 13).paint(yellow);
    c.circle(134, 38, 10).paint(yellow);
    c.poly({{142, 38}, {152, 41}, {142, 44}}).paint(orange);
    c.circle(136, 35, 2).fill(ink());
}

void bigPlant(Cv& c) {
    const Rgb leaf = hex(0x4fbf5a);
    const double angles[] = {-60, -35, -12, 10, 32, 58, -80, 80};
    for (double a : angles) {
        c.save();
        // Moving first and turning second makes every leaf swing about the same point in the pot's
        // mouth; the leaf itself is drawn upright from the origin.
        c.translate(80, 150);
        c.rotate(a);
        c.smooth({{0, 0}, {-20, -50}, {-12, -110}, {0, -135}, {12, -110}, {20, -50}});
        // Leaves leaning more than 50 either way (-60, 58, -80 and 80) are a shade darker, which
        // sets them apart from the upright ones.
        c.paint(std::fabs(a) > 50 ? tint(leaf, -0.1) : leaf);
        c.move(0, -6).to(0, -120).stroke(tint(leaf, -0.3), 2);
        c.restore();
    }
    // The pot and its rim come after the leaves to cover the point at y = 150 where they all meet.
    c.poly({{34, 150}, {126, 150}, {114, 236}, {46, 236}}).paint(hex(0xff9a6a));
    c.rect(28, 140, 104, 22, 6).paint(hex(0xffb08a));
}

void vanity(Cv& c) {
    // Tap and splash-back on top, the basin counter, then the cabinet below.
    c.rect(30, 20, 140, 30, 8).paint(hex(0xe6f6ff));
    // The same path is stroked twice, wide in ink and then narrower in silver; 11 against 6 leaves
    // an outline of 2.5 on each side.
    c.move(100, 46).to(100, 22).curve(100, 10, 124, 10, 124, 22).stroke(ink(), 11);
    c.move(100, 46).to(100, 22).curve(100, 10, 124, 10, 124, 22).stroke(silver, 6);
    c.rect(86, 40, 28, 10, 4).paint(silver);
    // The basin is painted after the tap's collar and hides its foot. The cabinet follows, and its
    // top at 74 covers the basin's lowest 6 units.
    c.ellipse(100, 62, 92, 18).paint(white);
    c.ellipse(100, 60, 62, 9).paint(hex(0xcfe8f6));
    c.rect(14, 74, 172, 160, 10).paint(hex(0xffc9a0));
    // The doors span 26 to 96 and 104 to 174, leaving a gap of 8 about the middle at x = 100. The
    // knobs sit 10 in from the facing edges.
    c.rect(26, 86, 70, 136, 6).paint(hex(0xffdcc0));
    c.rect(104, 86, 70, 136, 6).paint(hex(0xffdcc0));
    c.circle(86, 150, 5).paint(gold);
    c.circle(114, 150, 5).paint(gold);
}

void mirror(Cv& c) {
    c.ellipse(65, 86, 60, 82).paint(hex(0xffc04a));
    // Both radii are 12 less than the frame's, which sets the width of the rim.
    c.ellipse(65, 86, 48, 70).paint(hex(0xcdeeff));
    c.move(40, 60).to(70, 30).stroke(white, 6, 0.8);
    c.move(44, 82).to(86, 40).stroke(white, 4, 0.6);
}

void shampoo(Cv& c) {
    c.rect(14, 4, 16, 12, 3).paint(pink);
    c.rect(6, 14, 32, 56, 10).paint(hex(0xb68cff));
    c.ellipse(22, 42, 10, 12).paint(white);
    c.circle(22, 42, 4).fill(pink);
}

void towels(Cv& c) {
    c.rect(4, 36, 46, 26, 12).paint(hex(0xff9fc4));
    // The upper roll ends at 38 and the lower begins at 36, so they overlap by 2 and look stacked.
    c.rect(6, 12, 42, 26, 12).paint(hex(0x9fd8ff));
    c.circle(14, 25, 7).fill(tint(hex(0x9fd8ff), -0.2));
    c.circle(14, 49, 7).fill(tint(hex(0xff9fc4), -0.2));
}

void toothbrushCup(Cv& c) {
    c.move(18, 34).to(12, 4).stroke(ink(), 7);
    c.move(18, 34).to(12, 4).stroke(red, 4);
    c.move(30, 34).to(38, 6).stroke(ink(), 7);
    c.move(30, 34).to(38, 6).stroke(blue, 4);
    c.rect(8, 2, 8, 10, 2).paint(white);
    c.rect(34, 4, 8, 10, 2).paint(white);
    // The cup goes on after the brushes, hiding the handle ends at y = 34 behind its rim at 30.
    c.poly({{6, 30}, {42, 30}, {38, 70}, {10, 70}}).paint(teal);
    c.circle(24, 50, 6).fill(white, 0.8);
}

void rubberDuck(Cv& c) {
    c.smooth({{6, 44}, {20, 34}, {48, 36}, {56, 24}, {56, 52}, {40, 64}, {16, 62}});
    c.paint(yellow);
    c.circle(22, 24, 15).paint(yellow);
    // The beak reaches x = -6, left of the origin, so the caller has to shift the duck right by 6
    // to keep it in the picture.
    c.poly({{4, 24}, {-6, 28}, {4, 32}}).paint(orange);
    c.circle(18, 20, 2.6).fill(ink());
    c.move(30, 44).curve(36, 50, 44, 48, 46, 40).stroke(tint(yellow, -0.3), 3);
}

void smallPlant(Cv& c) {
    for (double a : {-40.0, -12.0, 14.0, 40.0}) {
        c.save();
        c.translate(26, 38);
        c.rotate(a);
        c.ellipse(0, -16, 8, 17).paint(green);
        c.restore();
    }
    // Painted over the leaves, the pot and its rim hide the shared pivot at (26, 38).
    c.poly({{8, 36}, {44, 36}, {40, 68}, {12, 68}}).paint(hex(0xffffff));
    c.rect(6, 32, 40, 8, 3).paint(hex(0xffd0e0));
}

void lotion(Cv& c) {
    c.move(24, 10).to(24, 2).to(36, 2).stroke(ink(), 6);
    c.move(24, 10).to(24, 2).to(36, 2).stroke(white, 3);
    c.rect(16, 10, 16, 10, 2).paint(white);
    c.rect(8, 20, 32, 50, 9).paint(hex(0x7fe0b0));
    c.star(24, 44, 9, 4, 5).fill(white);
}

void hangingTowel(Cv& c) {
    c.rect(22, 2, 16, 10, 4).paint(silver);
    c.move(30, 10).to(30, 18).stroke(ink(), 4);
    c.move(8, 22).curve(20, 14, 40, 14, 52, 22).to(54, 84).curve(40, 90, 20, 90, 6, 84).close();
    c.paint(hex(0xffb54a));
    // The stripes run from 7 to 53 because the towel's sides, which flare slightly downwards, are
    // at about those positions at these heights.
    for (double y : {64.0, 72.0}) c.move(7, y).curve(20, y + 4, 40, y + 4, 53, y).stroke(white, 3);
}

void soapPump(Cv& c) {
    c.move(24, 10).to(24, 2).to(38, 2).stroke(ink(), 6);
    c.move(24, 10).to(24, 2).to(38, 2).stroke(silver, 3);
    c.rect(17, 10, 14, 14, 3).paint(silver);
    c.smooth({{8, 30}, {24, 22}, {40, 30}, {44, 60}, {40, 84}, {8, 84}, {4, 60}});
    c.paint(hex(0xa8e6ff));
    c.rect(7, 50, 34, 30, 6).fill(hex(0xff8fc2), 0.85);
    c.circle(24, 40, 4).fill(white, 0.9);
    c.circle(32, 34, 2.5).fill(white, 0.9);
}

// Adds one ornament, taking its pixel size from ornamentLongPx by name. size scales only that
// result, not the w x h units the drawing uses: a result of 100 with size 0.85 passes 85.
void orn(Pictures& out, const char* name, double w, double h, std::function<void(Cv&)> f, double size = 1) {
    add(out, name, w, h, ornamentLongPx(name) * size, std::move(f));
}

}  // namespace

void addBathroomOrnaments(Pictures& out) {
    orn(out, "Bath_FixItems1.png", 240, 96, bathMat);
    orn(out, "Bath_FixItems2.png", 160, 240, bigPlant);
    orn(out, "Bath_FixItems3.png", 200, 236, vanity);
    orn(out, "Bath_FixItems4.png", 130, 172, mirror);
    // The wall shelf holds two of these per board, so they are a little smaller.
    orn(out, "Bath_FixItems5.png", 44, 72, shampoo, 0.85);
    orn(out, "Bath_FixItems6.png", 54, 66, towels, 0.85);
    orn(out, "Bath_FixItems7.png", 48, 72, toothbrushCup, 0.85);
    orn(out, "Bath_FixItems8.png", 64, 66, [](Cv& c) {
        c.translate(6, 0);
        rubberDuck(c);
    }, 0.8);
    orn(out, "Bath_FixItems9.png", 52, 70, smallPlant, 0.85);
    orn(out, "Bath_FixItems10.png", 48, 72, lotion, 0.85);
    orn(out, "Bath_FixItems11.png", 60, 92, hangingTowel);
    orn(out, "Bath_FixItems12.png", 48, 86, soapPump);
    // The wall shelf's boards have their tops at 308, 380 and 458, each 10 thick, under a cap
    // at 546: each little thing stands on its board and stays under the next.
    const struct {
        const char* name;
        // Heights here grow upwards, unlike in the drawings. next is the underside of the board
        // above, its top less its thickness (380 - 10 = 370, 458 - 10 = 448), or the cap at 546
        // for the top board.
        double board, next;
    } shelved[] = {{"Bath_FixItems7.png", 308, 370}, {"Bath_FixItems6.png", 308, 370},
                   {"Bath_FixItems5.png", 380, 448}, {"Bath_FixItems8.png", 380, 448},
                   {"Bath_FixItems10.png", 458, 546}, {"Bath_FixItems9.png", 458, 546}};
    // This runs after the orn calls, so the named pictures are already in the list. Each foot is
    // set 1 into its board and each top limit 3 short of what is above: the lowest board gets 307
    // to 367, or 60 units of room.
    for (const auto& s : shelved) standOn(out, s.name, s.board - 1, s.next - 3);
}

}  // namespace gen
