// The dustbin (with its front half, drawn over the rubbish that falls in) and the three cleaning
// tools that slide in from the left edge: the tap tool (a feather duster), the soap and the
// spray bottle.
#include <cmath>

#include "palette.h"
#include "picture.h"

namespace gen {

using namespace pal;

namespace {

const Rgb kBin = hex(0x49c46a);

// The front of the bin below its rim: what covers a piece of rubbish falling in.
void binFront(Cv& c) {
    c.move(5, 22).curve(5, 36, 125, 36, 125, 22).to(112, 138).curve(110, 146, 104, 148, 96, 148)
        .to(34, 148).curve(26, 148, 20, 146, 18, 138).close();
    c.paint(kBin);
    for (double x : {40.0, 65.0, 90.0}) c.move(x, 48).to(x + (x - 65) * 0.08, 132).stroke(tint(kBin, -0.18), 5);
    // A friendly face, so the bin is a character the child feeds.
    c.circle(48, 78, 10).paint(white);
    c.circle(82, 78, 10).paint(white);
    c.circle(50, 80, 5).fill(Cv::ink());
    c.circle(84, 80, 5).fill(Cv::ink());
    c.circle(48, 78, 1.8).fill(white);
    c.circle(82, 78, 1.8).fill(white);
    c.move(52, 98).curve(58, 108, 72, 108, 78, 98).inkStroke(4);
    c.ellipse(38, 96, 6, 4).fill(pink, 0.7);
    c.ellipse(92, 96, 6, 4).fill(pink, 0.7);
    // The front lip of the rim.
    c.move(3, 22).curve(3, 40, 127, 40, 127, 22).curve(127, 30, 3, 30, 3, 22).close();
    c.paint(tint(kBin, 0.15));
}

void binWhole(Cv& c) {
    c.ellipse(65, 22, 62, 16).paint(tint(kBin, 0.15));
    c.ellipse(65, 23, 53, 11).fill(hex(0x24402e));
    c.ellipse(65, 27, 44, 6).fill(hex(0x1a2e22));
    binFront(c);
}

void duster(Cv& c) {
    // Handle from the foot (bottom) up into the feathers, which sit about 150 above the foot.
    c.rect(35, 100, 10, 118, 5).paint(wood);
    c.rect(32, 96, 16, 14, 4).paint(red);
    const Rgb feathers[] = {purple, sky, pink, yellow, rose, teal, orange};
    int k = 0;
    for (double a : {-21.0, 21.0, -14.0, 14.0, -7.0, 7.0, 0.0}) {
        c.save();
        c.translate(40, 106);
        c.rotate(a);
        c.smooth({{0, 0}, {-11, -30}, {-10, -76}, {0, -100}, {10, -76}, {11, -30}});
        c.paint(feathers[k++ % 7]);
        c.move(0, -8).to(0, -86).stroke(white, 1.6, 0.7);
        c.restore();
    }
    c.smooth({{22, 96}, {40, 86}, {58, 96}, {40, 106}}).paint(yellow);
}

// The soap's home lies 20 past the window's left edge (its box is centred 84 left of the room's
// left edge and 64 wide each side of that), so the bar is drawn in the right part of its box.
void soap(Cv& c) {
    const Rgb s = hex(0xff9ccc);
    c.translate(14, 6);
    c.scale(0.86, 0.86);
    c.smooth({{8, 46}, {30, 30}, {92, 30}, {112, 46}, {112, 70}, {92, 86}, {28, 86}, {8, 70}});
    c.paint(s);
    c.smooth({{16, 46}, {34, 36}, {88, 36}, {104, 46}, {88, 56}, {34, 56}}).fill(tint(s, 0.35));
    c.ellipse(60, 46, 18, 5).fill(tint(s, -0.12));
    for (P p : {P{30, 22}, P{50, 12}, P{72, 20}, P{92, 14}, P{62, 4}}) {
        double r = 6 + std::fmod(p.x, 5);
        c.circle(p.x, p.y + 6, r).fill(hex(0xe8f6ff), 0.65);
        c.circle(p.x, p.y + 6, r).stroke(hex(0x7fb5e0), 1.8);
        c.circle(p.x - r * 0.35, p.y + 6 - r * 0.35, r * 0.25).fill(white);
    }
}

// The spray bottle held upside down, its nozzle pointing at the floor, and the mist it throws.
// The tool hangs from its top edge 100 above the finger and sprays 200 below the finger, so the
// picture is as tall as that reach: the finger holds the bottle at y 96 of the drawing, the mist
// settles round y 296, where the spray cleans. Its home lies 10 past the window's left edge, so
// nothing is drawn left of x 8.
void sprayBottle(Cv& c) {
    const Rgb liquid = hex(0x45d0c2), glass = hex(0xd8f4ff), mist = hex(0xbfe9ff);
    const double cx = 54;
    // The bottle, its round bottom at the top.
    c.move(cx - 32, 16).curve(cx - 32, 8, cx - 26, 4, cx - 20, 4).to(cx + 20, 4).curve(cx + 26, 4, cx + 32, 8, cx + 32, 16)
        .to(cx + 32, 106).curve(cx + 32, 122, cx + 12, 126, cx + 12, 136).to(cx - 12, 136)
        .curve(cx - 12, 126, cx - 32, 122, cx - 32, 106).close();
    c.paint(glass);
    // Upside down, the liquid has run into the lower half, towards the neck.
    c.move(cx - 31, 62).curve(cx - 12, 54, cx + 10, 68, cx + 31, 60).to(cx + 31, 106)
        .curve(cx + 31, 121, cx + 11, 125, cx + 11, 135).to(cx - 11, 135)
        .curve(cx - 11, 125, cx - 31, 121, cx - 31, 106).close();
    c.fill(liquid, 0.9);
    c.star(cx, 36, 13, 5.5, 4, -90).paint(yellow);
    c.shine(cx - 20, 50, 5, 26, 0.6);
    // The trigger head below the neck, the trigger to one side, the nozzle aimed down.
    c.rect(cx - 16, 134, 32, 14, 3).paint(orange);
    c.rect(cx - 18, 146, 36, 26, 8).paint(white);
    c.move(cx + 16, 150).curve(cx + 30, 150, cx + 32, 164, cx + 26, 174).stroke(Cv::ink(), 9);
    c.move(cx + 16, 150).curve(cx + 30, 150, cx + 32, 164, cx + 26, 174).stroke(orange, 5);
    c.rect(cx - 6, 170, 12, 12, 3).paint(orange);
    // The mist: a widening fan of droplets down to a cloud where it lands.
    c.poly({{cx - 5, 184}, {cx + 5, 184}, {cx + 34, 280}, {cx - 34, 280}}).fill(mist, 0.35);
    for (int row = 0; row < 5; ++row) {
        const double y = 194 + row * 19, half = 6 + row * 6.5;
        for (int k = -row; k <= row; k += 1) {
            const double x = cx + (row == 0 ? 0 : half * k / row);
            c.circle(x, y + 3 * ((k + row) % 2), 2.4 + row * 0.35).fill(mist, 0.9);
        }
    }
    for (P p : {P{-30, 292}, P{-16, 300}, P{0, 290}, P{16, 302}, P{30, 292}, P{-8, 280}, P{10, 282}, P{-22, 280}, P{24, 280}})
        c.circle(cx + p.x, p.y, 12).fill(mist, 0.75);
    for (P p : {P{-26, 288}, P{-4, 296}, P{20, 290}}) c.star(cx + p.x, p.y, 6, 2.4, 4, -90).fill(white);
}

void broom(Cv& c) {
    c.rect(31, 0, 8, 130, 4).paint(wood);
    c.poly({{20, 126}, {50, 126}, {66, 196}, {4, 196}}).paint(yellow);
    for (double x : {14.0, 24.0, 35.0, 46.0, 56.0}) c.move(35 + (x - 35) * 0.4, 132).to(x, 192).stroke(hex(0xc99a20), 2);
    c.rect(18, 122, 34, 10, 3).paint(red);
}

}  // namespace

void addTools(Pictures& out) {
    add(out, "B_PanelItem1.png", 130, 150, 150, binWhole);
    add(out, "B_PanelItem1_1.png", 130, 150, 150, binFront);
    add(out, "B_PanelItem2.png", 70, 200, 200, broom);
    add(out, "B_PanelItem3.png", 80, 220, 220, duster);
    add(out, "B_PanelItem4.png", 120, 92, 120, soap);
    add(out, "B_PanelItem5.png", 100, 318, 318, sprayBottle);
}

}  // namespace gen
