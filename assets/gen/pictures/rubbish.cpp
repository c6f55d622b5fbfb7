// The loose rubbish the child drags into the dustbin: each a different, easily named thing
// (peel, paper ball, a taped-up drawing, a plaster, bottle, wrapper, juice box, fish bone, tube, sock, leaf, toys...).
#include <cmath>
#include <functional>

#include "palette.h"
#include "picture.h"

namespace gen {

using namespace pal;

namespace {

// Draws each piece of rubbish in its own box of design units, with y going down and later shapes
// covering earlier ones. The painters keep no state between calls; they are registered at the end
// with their box and pixel size, and run when a picture is rendered. Some move the origin and do
// not put it back, which works because paintInto saves and restores the context around the call.
// Pieces that must keep clear of their surroundings are wrapped so that they come out smaller in
// the same box.
Rgb ink() { return Cv::ink(); }

// The drawing `draw` made for a w x h box, drawn k times as large about the box's centre. A
// piece of rubbish lies tilted any way about its centre, so what it paints must stay within a
// circle: these pieces lie as close as 34 to the screen's edge or beside a floor-dust pile.
std::function<void(Cv&)> shrunk(void (*draw)(Cv&), double w, double h, double k) {
    // Captures by value, since the callback outlives this call. The w and h given here must match
    // the box given to add, or the drawing shrinks towards a point other than the centre.
    return [=](Cv& c) {
        // Applied to points from the last call to the first: centre to origin, scale, then back.
        // In a box 98 wide at 0.78, x = 0 lands on 49 - 49 * 0.78 = 10.78.
        c.translate(w / 2, h / 2);
        c.scale(k, k);
        c.translate(-w / 2, -h / 2);
        draw(c);
    };
}

void bananaPeel(Cv& c) {
    Rgb peel = hex(0xffd94a);
    // Three floppy strips hanging from the stalk.
    c.smooth({{50, 18}, {60, 30}, {88, 62}, {94, 80}, {80, 74}, {58, 46}});
    c.paint(peel);
    c.smooth({{48, 18}, {38, 32}, {12, 60}, {6, 80}, {20, 74}, {44, 46}});
    c.paint(peel);
    // The middle strip comes after the side ones and in a slightly different tint, so it reads as
    // lying in front of them.
    c.smooth({{46, 24}, {56, 28}, {58, 60}, {52, 84}, {44, 82}, {42, 56}});
    c.paint(tint(peel, 0.1));
    c.smooth({{50, 34}, {54, 50}, {50, 74}, {48, 52}});
    c.fill(cream);
    // The stalk reaches down to y 24 and so covers the tops of the side strips, which start at 18.
    c.rect(44, 6, 10, 18, 4);
    c.paint(hex(0x8a6a2f));
    for (P p : {P{76, 64}, P{20, 64}, P{50, 70}, P{30, 50}})
        c.circle(p.x, p.y, 2.6).fill(hex(0x8a5a2a), 0.8);
}

void paperBall(Cv& c) {
    c.poly({{40, 4}, {58, 8}, {72, 4}, {78, 22}, {76, 40}, {80, 58}, {62, 70}, {44, 66},
            {26, 72}, {8, 60}, {4, 40}, {10, 22}, {22, 10}});
    c.paint(paper);
    for (auto l : std::vector<std::vector<P>>{{{20, 20}, {36, 30}, {30, 46}},
                                              {{46, 18}, {52, 34}, {66, 40}},
                                              {{36, 48}, {52, 54}, {58, 64}},
                                              {{12, 44}, {24, 56}}}) {
        // Each crease is an open line through its points, so a list needs at least one point to
        // start from.
        c.move(l[0].x, l[0].y);
        for (size_t i = 1; i < l.size(); ++i) c.to(l[i].x, l[i].y);
        c.stroke(darkGrey, 1.6, 0.7);
    }
    c.poly({{60, 44}, {70, 30}, {76, 40}}).fill(hex(0xdad6cc));
}

// A drawing on a torn sheet, taped up at its top corners: it sticks where the dining room's
// wall holds it, and lies flat where it has fallen to the hall's floor.
void tapedNote(Cv& c) {
    c.save();
    // From here the sheet is drawn about its own centre. Scaled by 1.14, its half width of 23
    // becomes about 26.2, which just fits the box of 56.
    c.translate(28, 50);
    c.scale(1.14, 1.14);
    c.smooth({{-20, -30}, {0, -33}, {21, -30}, {23, 0}, {20, 30}, {8, 27}, {-2, 33}, {-12, 27}, {-21, 31},
              {-23, 0}});
    c.paint(paper);
    // A child's drawing: a sun and a house, half rubbed out.
    c.circle(-9, -17, 6).fill(yellow);
    c.poly({{-2, 14}, {-2, 0}, {8, -9}, {18, 0}, {18, 14}}).outline(red);
    c.move(-16, 16).to(20, 16).stroke(green, 3);
    for (double y : {-4.0, 4.0}) c.move(-17, y).to(-6, y).stroke(sky, 2);
    // The two strips of tape.
    c.save();
    // Each strip has its own save and restore; without them the second would be placed and turned
    // from the first one's position instead of the sheet's.
    c.translate(-16, -31);
    c.rotate(-35);
    c.rect(-9, -4, 18, 8, 1).fill(hex(0xf6e7a8), 0.85);
    c.restore();
    c.save();
    c.translate(16, -31);
    c.rotate(35);
    c.rect(-9, -4, 18, 8, 1).fill(hex(0xf6e7a8), 0.85);
    c.restore();
    c.restore();
}

void bottle(Cv& c) {
    Rgb glass = hex(0xaee6ff);
    // The outline is symmetric about x = 22.5, as are the cap, the label and its dot, so a change
    // to one side needs the same on the other.
    c.move(16, 14).to(29, 14).to(29, 24).curve(40, 30, 42, 38, 42, 46).to(42, 102)
        .curve(42, 106, 40, 108, 36, 108).to(9, 108).curve(5, 108, 3, 106, 3, 102).to(3, 46)
        .curve(3, 38, 5, 30, 16, 24).close();
    c.paint(glass);
    // The cap ends at y 16, below the neck's start at 14, and so hides the open rim.
    c.rect(13, 3, 19, 13, 3).paint(blue);
    c.rect(3, 58, 39, 24, 0).paint(hex(0x6fd36f));
    c.circle(22.5, 70, 6).fill(white, 0.9);
    c.shine(13, 50, 4, 24, 0.6);
}

void candyWrapper(Cv& c) {
    c.poly({{6, 10}, {28, 22}, {28, 36}, {6, 48}, {12, 29}});
    c.paint(purple);
    c.poly({{92, 8}, {70, 22}, {70, 36}, {90, 48}, {84, 28}});
    c.paint(purple);
    // Spans x 25 to 73 and is painted last of the three, covering the inner edges of the twisted
    // ends at 28 and 70.
    c.ellipse(49, 29, 24, 16).paint(pink);
    for (double x : {36.0, 48.0, 60.0}) c.move(x, 15).to(x + 4, 43).stroke(white, 3.5, 0.9);
    c.shine(42, 22, 10, 5, 0.5);
}

void juiceBox(Cv& c) {
    // The straw is stroked twice, ink at 7 and then colour at 4.5, which leaves a rim of 1.25 on
    // each side. It comes before the box so that the carton's top hides its lower end.
    c.move(40, 20).to(48, 4).to(60, 0).stroke(ink(), 7);
    c.move(40, 20).to(48, 4).to(60, 0).stroke(hex(0xff7aa8), 4.5);
    c.poly({{6, 22}, {46, 22}, {54, 16}, {54, 80}, {46, 88}, {6, 88}});
    c.paint(orange);
    // The side and the top take the orange tinted in opposite directions, so the two faces stand
    // apart from the front and from each other.
    c.poly({{46, 22}, {54, 16}, {54, 80}, {46, 88}}).paint(tint(orange, -0.2));
    c.poly({{6, 22}, {14, 16}, {54, 16}, {46, 22}}).paint(tint(orange, 0.3));
    c.circle(26, 56, 13).paint(hex(0xff9a1f));
    c.move(26, 43).curve(30, 38, 36, 38, 38, 40).stroke(green, 4);
    c.shine(22, 51, 5, 4, 0.6);
}

void fishBone(Cv& c) {
    Rgb bone = hex(0xeef2f6);
    // An open line has no area to outline, so the bones too are an ink stroke with a thinner one
    // on top: (8 - 4.5) / 2 leaves a rim of 1.75.
    c.move(26, 28).to(86, 28).stroke(ink(), 8);
    c.move(26, 28).to(86, 28).stroke(bone, 4.5);
    for (double x : {38.0, 50.0, 62.0, 74.0}) {
        c.move(x, 12).curve(x + 4, 20, x + 4, 36, x, 44).stroke(ink(), 6.5);
        c.move(x, 12).curve(x + 4, 20, x + 4, 36, x, 44).stroke(bone, 3.2);
    }
    // The tail starts at x 84 and the head reaches 32, so between them they cover both ends of the
    // spine, which runs from 26 to 86.
    c.poly({{84, 28}, {102, 10}, {98, 28}, {102, 46}}).paint(bone);
    c.smooth({{4, 28}, {14, 12}, {30, 14}, {32, 28}, {30, 42}, {14, 44}});
    c.paint(bone);
    c.circle(15, 24, 3.6).fill(ink());
    c.circle(14, 23, 1.2).fill(white);
}

void toothpaste(Cv& c) {
    c.save();
    // The tube is drawn about the middle of its box so that the tilt turns all its parts together.
    c.translate(50, 24);
    c.rotate(-6);
    c.move(-34, -12).curve(-10, -16, 10, -6, 30, -8).to(30, 8).curve(10, 6, -10, 16, -34, 12)
        .curve(-40, 4, -40, -4, -34, -12).close();
    c.paint(white);
    c.move(-30, -2).curve(-10, -6, 10, 2, 28, 0).stroke(blue, 5);
    // The cap and the flat end go on after the body and overlap its two ends.
    c.rect(30, -7, 12, 14, 3).paint(blue);
    c.rect(-44, -14, 8, 28, 2).paint(silver);
    c.restore();
}

// A used sticking plaster, one end curling off: stuck to the hall's wall, or dropped on a shelf,
// a table or the floor.
void plaster(Cv& c) {
    // This local skin hides the palette's colour of the same name inside the function.
    const Rgb skin = hex(0xf5c08a), pad = hex(0xfff4e8);
    c.save();
    c.translate(31, 35);
    c.scale(1.12, 1.12);
    c.rotate(-32);
    c.move(-30, -11).to(18, -11).curve(26, -11, 30, -6, 30, 0).curve(30, 6, 26, 11, 18, 11).to(-30, 11)
        .curve(-34, 11, -36, 6, -36, 0).curve(-36, -6, -34, -11, -30, -11).close();
    c.paint(skin);
    c.rect(-10, -8, 20, 16, 4).paint(pad);
    c.circle(-2, 2, 3.5).fill(hex(0xe5a0a0), 0.6);  // a spot where it was worn
    // Air holes on either side of the pad, which spans -10 to 10. The y + 2 puts the rows at -3
    // and 3, even about the middle line.
    for (double x : {-26.0, -20.0, 16.0, 22.0})
        for (double y : {-5.0, 1.0})
            c.circle(x, y + 2, 1.2).fill(tint(skin, -0.25));
    // The curled end, lifting off whatever it was stuck to.
    c.move(18, -11).curve(30, -16, 40, -10, 38, 0).curve(36, 6, 30, 11, 18, 11).close();
    c.paint(tint(skin, -0.12));
    c.restore();
}

void sock(Cv& c) {
    Rgb s = hex(0x7fd0ff);
    c.move(14, 4).to(42, 4).to(44, 52).curve(46, 62, 60, 68, 64, 76).curve(68, 86, 58, 94, 46, 90)
        .curve(34, 86, 18, 74, 14, 58).close();
    c.paint(s);
    // The stripes start and end just inside the leg's edges, about 14 and 43, so they do not stick
    // out.
    for (double y : {16.0, 28.0, 40.0}) c.move(14.5, y).to(42.8, y).stroke(orange, 5);
    // Wider than the leg's opening and painted over it, so the cuff hides the upper edge.
    c.rect(12, 2, 32, 10, 4).paint(white);
    c.smooth({{48, 74}, {62, 78}, {60, 88}, {48, 86}}).paint(orange);  // the toe
    c.circle(30, 66, 4).fill(hex(0x9a8060), 0.5);                      // a muddy spot
}

void dryLeaf(Cv& c) {
    Rgb leaf = hex(0xe08a3a);
    c.smooth({{8, 64}, {20, 30}, {44, 10}, {78, 4}, {84, 22}, {74, 48}, {48, 66}, {24, 70}});
    c.paint(leaf);
    // The midrib starts at (4, 72), outside the blade, and that first stretch serves as the stalk.
    c.move(4, 72).curve(26, 56, 50, 36, 78, 10).stroke(hex(0x8a4a1f), 3);
    // Each of these points on the midrib sends out one side vein upwards and one to the right.
    for (P p : {P{30, 50}, P{44, 38}, P{58, 26}}) {
        c.move(p.x, p.y).to(p.x - 2, p.y - 16).stroke(hex(0x8a4a1f), 2);
        c.move(p.x, p.y).to(p.x + 14, p.y + 6).stroke(hex(0x8a4a1f), 2);
    }
    c.circle(60, 44, 4).fill(hex(0x9a5a2a), 0.6);
}

void appleCore(Cv& c) {
    // The stalk reaches up to y -8. Moving everything down by 10 puts it at 2, and the lowest
    // point, 92, at 102 in a box 104 tall.
    c.translate(0, 10);
    Rgb flesh = hex(0xfff1c4);
    c.move(18, 14).curve(36, 22, 44, 22, 62, 14).curve(48, 30, 46, 42, 50, 56)
        .curve(52, 66, 60, 74, 62, 80).curve(44, 74, 36, 74, 18, 80).curve(22, 70, 30, 62, 30, 52)
        .curve(32, 40, 30, 28, 18, 14).close();
    c.paint(flesh);
    // The two red caps overlap the ends of the flesh, which runs from y 14 to 80, and hide its
    // straight edges.
    c.smooth({{16, 6}, {40, 2}, {64, 6}, {62, 16}, {40, 22}, {18, 16}}).paint(red);
    c.smooth({{18, 78}, {40, 72}, {62, 78}, {60, 88}, {40, 92}, {20, 88}}).paint(red);
    c.move(40, 2).to(44, -8).stroke(hex(0x7a4a22), 4);
    for (double y : {40.0, 50.0}) c.ellipse(40, y, 2.5, 4).fill(hex(0x5a3418));
}

void eggShell(Cv& c) {
    Rgb shell = hex(0xfff4e2);
    // A round bowl whose top edge is a zigzag of straight lines, the broken rim; close draws the
    // last tooth.
    c.move(6, 30).curve(6, 54, 22, 62, 36, 62).curve(50, 62, 62, 52, 62, 30).to(54, 36).to(46, 26)
        .to(38, 36).to(30, 24).to(22, 36).to(14, 26).close();
    c.paint(shell);
    c.move(58, 18).curve(64, 4, 80, 4, 84, 20).to(78, 16).to(72, 24).to(66, 16).close();
    c.paint(shell);
    c.ellipse(30, 50, 10, 5).fill(hex(0xffd34a), 0.55);
}

void chipsBag(Cv& c) {
    c.move(8, 12).to(66, 8).curve(60, 40, 64, 60, 68, 84).to(10, 86).curve(14, 60, 16, 40, 8, 12).close();
    c.paint(hex(0x4ab8ff));
    // The sealed edge: teeth between y 4 and 12, laid over the bag's plain top.
    c.poly({{8, 12}, {14, 4}, {22, 12}, {30, 4}, {38, 12}, {46, 4}, {54, 12}, {60, 4}, {66, 8}});
    c.fill(ink());
    c.ellipse(38, 48, 16, 12).paint(yellow);
    for (P p : {P{32, 44}, P{42, 52}, P{40, 40}}) c.circle(p.x, p.y, 2.4).fill(orange);
    c.move(20, 24).to(30, 30).to(24, 70).stroke(tint(hex(0x4ab8ff), -0.3), 2);
}

void toyCar(Cv& c) {
    c.smooth({{22, 28}, {36, 8}, {66, 8}, {80, 28}});
    c.paint(red);
    // The body starts at y 26 and covers the foot of the cabin, which ends at 28.
    c.rect(4, 26, 96, 26, 12).paint(red);
    c.poly({{30, 27}, {40, 13}, {50, 13}, {50, 27}}).paint(sky);
    c.poly({{55, 27}, {55, 13}, {64, 13}, {74, 27}}).paint(sky);
    c.circle(96, 36, 4).fill(yellow);
    for (double x : {26.0, 78.0}) {
        // The wheels sit on the body's lower edge, y 52, and reach 64 in a box 66 tall.
        c.circle(x, 52, 12).paint(black);
        c.circle(x, 52, 5).paint(silver);
    }
    c.shine(30, 33, 16, 4, 0.5);
}

void beachBall(Cv& c) {
    const double cx = 40, cy = 40, r = 36;
    const Rgb colours[] = {red, yellow, blue, white, green, orange};
    for (int i = 0; i < 6; ++i) {
        // Six slices of 60 degrees close the circle, so the number of slices, their angle and the
        // number of colours have to change together.
        double a0 = i * 60.0, a1 = a0 + 60.0;
        // Starting at the centre makes a wedge; an arc alone would close along its chord.
        c.move(cx, cy).arc(cx, cy, r, a0, a1).close();
        c.fill(colours[i]);
    }
    // Covers the point where the slices meet. The rim is drawn once around the whole ball, so no
    // outlines run between the colours.
    c.circle(cx, cy, 7).fill(white);
    c.circle(cx, cy, r).outline(grey);
    c.shine(28, 24, 12, 8, 0.6);
}

void toyBlocks(Cv& c) {
    auto block = [&c](double x, double y, double s, Rgb col, int mark) {
        c.rect(x, y, s, s, 6).paint(col);
        c.rect(x + 6, y + 6, s - 12, s - 12, 4).fill(tint(col, 0.3));
        const double mx = x + s / 2, my = y + s / 2;
        // Mark 0 is a star, 1 a disc and 2 a triangle; with any other number the block stays
        // blank. Sizes follow s, so a block of 40 gets a disc of radius 8.
        if (mark == 0) c.star(mx, my, s * 0.28, s * 0.12, 5).fill(white);
        if (mark == 1) c.circle(mx, my, s * 0.2).fill(white);
        if (mark == 2) c.poly({{mx, my - s * 0.22}, {mx + s * 0.24, my + s * 0.18}, {mx - s * 0.24, my + s * 0.18}}).fill(white);
    };
    block(4, 44, 40, blue, 0);
    block(46, 44, 40, green, 1);
    // The top block ends at y 44, where the lower two begin, and spans x 24 to 64 across the gap
    // between them.
    block(24, 4, 40, red, 2);
}

void robot(Cv& c) {
    // The left arm starts at x -2, so the shift of 4 brings it inside the box; the right arm then
    // ends at 70 of 76.
    c.translate(4, 0);
    c.move(32, 14).to(32, 4).stroke(ink(), 3);
    c.circle(32, 4, 4).paint(red);
    c.rect(12, 14, 40, 30, 8).paint(silver);
    c.circle(24, 28, 6).paint(white);
    c.circle(40, 28, 6).paint(white);
    // The pupils sit one unit right of the eyes' centres, so the robot glances sideways.
    c.circle(25, 28, 2.6).fill(ink());
    c.circle(41, 28, 2.6).fill(ink());
    c.rect(6, 48, 52, 34, 6).paint(teal);
    c.rect(18, 56, 28, 14, 4).paint(yellow);
    c.rect(-2, 50, 8, 24, 4).paint(silver);
    c.rect(58, 50, 8, 24, 4).paint(silver);
    c.rect(12, 82, 14, 16, 3).paint(darkGrey);
    c.rect(38, 82, 14, 16, 3).paint(darkGrey);
}

void crayons(Cv& c) {
    const Rgb cols[] = {red, blue, green, yellow};
    for (int i = 0; i < 4; ++i) {
        // Steps of 14 leave a gap of 2 between crayons 12 wide, and odd ones start 8 lower. For i
        // = 1, x is 24 and the tip is at y 16.
        double x = 10 + i * 14, top = 8 + (i % 2) * 8;
        c.poly({{x, top + 10}, {x + 6, top}, {x + 12, top + 10}}).paint(cols[i]);
        c.rect(x, top + 10, 12, 40, 2).paint(cols[i]);
    }
    // Painted after the crayons, whose lower ends at y 58 and 66 disappear behind it.
    c.rect(4, 40, 66, 46, 6).paint(yellow);
    c.rect(4, 40, 66, 10, 3).paint(green);
    c.star(37, 68, 10, 5, 5).fill(red);
}

// A paper plane, folded from a coloured sheet, with a strip of tape on its nose: where a room
// puts it up on a wall (a bedroom corner, the kitchen wall), it is stuck there.
void paperPlane(Cv& c) {
    const Rgb sheet = hex(0x8fd3ff), fold = hex(0x5fb4ea);
    // The wings and the keel all share the nose at (100, 14), so moving it means changing each of
    // them, the fold line and the dots.
    c.poly({{6, 30}, {100, 14}, {46, 40}}).paint(sheet);           // far wing
    c.poly({{46, 40}, {100, 14}, {52, 60}}).paint(fold);           // keel
    c.poly({{10, 44}, {100, 14}, {54, 44}, {40, 68}}).paint(tint(sheet, 0.2));  // near wing
    c.move(100, 14).to(47, 44).stroke(tint(fold, -0.3), 2);
    // Points on the line from the nose to the near wing's corner at (10, 44): t = 0.6 gives (46,
    // 32).
    for (double t : {0.35, 0.6}) c.circle(100 - 90 * t, 14 + 30 * t, 2.2).fill(yellow);
    c.save();
    c.translate(84, 20);
    c.rotate(-55);
    c.rect(-10, -4, 20, 8, 1).fill(hex(0xf6e7a8), 0.85);
    c.restore();
}

}  // namespace

void addRubbish(Pictures& out) {
    // The numbers are the box's width and height, then the pixels of its longer side. The bottle's
    // 110 units at 106 px give about 0.96 px per unit; with a margin of 4 all round, its canvas is
    // 52 x 114.
    add(out, "B_DustbinItem1.png", 100, 90, 100, bananaPeel);
    add(out, "B_DustbinItem2.png", 84, 76, 78, paperBall);
    add(out, "B_DustbinItem3.png", 56, 96, 96, tapedNote);
    add(out, "B_DustbinItem4.png", 46, 110, 106, bottle);
    // Shrinking changes only the drawing: the box and the pixel size stay, so the canvas is as
    // large as without it.
    add(out, "B_DustbinItem5.png", 98, 58, 92, shrunk(candyWrapper, 98, 58, 0.78));
    add(out, "B_DustbinItem6.png", 60, 90, 92, juiceBox);
    add(out, "B_DustbinItem7.png", 106, 56, 104, shrunk(fishBone, 106, 56, 0.68));
    add(out, "Bathroom_DustBinItem1.png", 100, 50, 100, toothpaste);
    add(out, "Bathroom_DustBinItem2.png", 62, 70, 72, plaster);
    add(out, "Bathroom_DustBinItem3.png", 70, 96, 90, sock);
    add(out, "GardenDustBinItem1.png", 90, 76, 90, shrunk(dryLeaf, 90, 76, 0.6));
    add(out, "GardenDustBinItem3.png", 80, 104, 90, appleCore);
    add(out, "Kitchen_DustBinItem1.png", 88, 66, 84, shrunk(eggShell, 88, 66, 0.86));
    add(out, "Kitchen_DustBinItem2.png", 76, 90, 88, chipsBag);
    add(out, "BedRoom_Toy1.png", 104, 66, 104, toyCar);
    add(out, "BedRoom_Toy2.png", 80, 80, 80, beachBall);
    add(out, "BedRoom_Toy3.png", 90, 86, 90, shrunk(toyBlocks, 90, 86, 0.72));
    add(out, "BedRoom_Toy4.png", 76, 100, 98, robot);
    add(out, "BedRoom_Toy5.png", 74, 88, 86, crayons);
    add(out, "BedRoom_Toy6.png", 108, 72, 106, shrunk(paperPlane, 108, 72, 0.92));
}

}  // namespace gen
