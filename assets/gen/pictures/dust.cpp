// The dirt the tools clean: cobwebs near the ceiling (tap tool), stains and scribbles on the
// walls (soap) and dust bunnies on the floor (spray). Each reads as dirt at a glance and fades
// out nicely, since the game lowers its opacity step by step.
#include <cmath>

#include "palette.h"
#include "picture.h"

namespace gen {

using namespace pal;

namespace {

Rgb ink() { return Cv::ink(); }

// A cobweb hanging from the ceiling, with a tiny friendly spider.
void cobweb(Cv& c, double tilt, bool spider) {
    const double cx = 60, cy = 8;
    const Rgb web = hex(0xf4f6fb);
    std::vector<double> angles;
    for (int i = 0; i <= 6; ++i) angles.push_back(15 + i * 25 + tilt);
    for (double a : angles) {
        double r = a * M_PI / 180;
        c.move(cx, cy).to(cx + 100 * std::cos(r), cy + 88 * std::sin(r));
        c.stroke(hex(0x8a8fa0), 3.2);
        c.move(cx, cy).to(cx + 100 * std::cos(r), cy + 88 * std::sin(r));
        c.stroke(web, 1.8);
    }
    for (int ring = 1; ring <= 4; ++ring) {
        double rr = ring * 21.0;
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            double a0 = angles[i] * M_PI / 180, a1 = angles[i + 1] * M_PI / 180, am = (a0 + a1) / 2;
            P p0{cx + rr * std::cos(a0), cy + rr * 0.88 * std::sin(a0)};
            P p1{cx + rr * std::cos(a1), cy + rr * 0.88 * std::sin(a1)};
            P m{cx + rr * 0.86 * std::cos(am), cy + rr * 0.86 * 0.88 * std::sin(am)};
            c.move(p0.x, p0.y).curve(m.x, m.y, m.x, m.y, p1.x, p1.y);
            c.stroke(hex(0x8a8fa0), 3.0);
            c.move(p0.x, p0.y).curve(m.x, m.y, m.x, m.y, p1.x, p1.y);
            c.stroke(web, 1.6);
        }
    }
    for (P p : {P{30, 40}, P{86, 30}, P{60, 66}}) c.shine(p.x, p.y, 14, 9, 0.35);
    if (!spider) return;
    c.move(84, 8).to(84, 58).stroke(hex(0x8a8fa0), 1.5);
    for (int s : {-1, 1})
        for (int k = 0; k < 3; ++k)
            c.move(84, 64).curve(84 + s * 8, 56 + k * 5, 84 + s * 12, 60 + k * 6, 84 + s * 14, 68 + k * 4)
                .stroke(black, 2);
    c.circle(84, 65, 7).paint(hex(0x5a4a6a));
    c.circle(81, 64, 1.8).fill(white);
    c.circle(87, 64, 1.8).fill(white);
}

// A soft fluffy dust bunny lying on the floor: a grey heap with tufts all round its edge, centred
// at cx in its 140 x 80 box and k times the box's full heap. The box is what the spray must reach;
// the heap is drawn smaller inside it, and the second one towards its right, so that the rubbish
// the rooms put beside the piles (left and right of the first, left of the second) shows clear of them.
void dustBunny(Cv& c, double seed, double cx, double k) {
    const Rgb fluff = hex(0xb9b3ab);
    const double rx = 56 * k, ry = 22 * k, cy = 42;
    const int n = 22;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        double wob = 1 + 0.12 * std::sin(a * 5 + seed);
        c.circle(cx + rx * wob * std::cos(a), cy + ry * wob * std::sin(a), (9 + 3 * std::sin(i * 1.9 + seed)) * k).paint(fluff);
    }
    c.ellipse(cx, cy, rx + 2 * k, ry).fill(fluff);
    c.ellipse(cx - 14 * k, cy - 6 * k, 26 * k, 10 * k).fill(hex(0xd6d1ca), 0.9);
    c.ellipse(cx + 20 * k, cy + 4 * k, 22 * k, 9 * k).fill(hex(0xa39c93), 0.8);
    for (int i = 0; i < 8; ++i) {
        double x = cx + (i * 13 - 46 + 4 * std::sin(i + seed)) * k;
        c.move(x, cy + (-2 + 6 * std::cos(i * 1.7 + seed)) * k).curve(x + 4 * k, cy - 8 * k, x + 8 * k, cy + 2 * k, x + 11 * k, cy - 4 * k);
        c.stroke(hex(0x857d74), 1.6);
    }
    c.circle(cx + 52 * k, cy - 22 * k, 5 * k).paint(hex(0xc9c3bb));
    c.circle(cx - 52 * k, cy + 22 * k, 4 * k).paint(hex(0xc9c3bb));
}

// A splotchy stain: a blob with drips and splashes around it.
void stain(Cv& c, Rgb col, double seed, bool drips) {
    std::vector<P> pts;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        double r = 1 + 0.22 * std::sin(a * 3 + seed) + 0.12 * std::sin(a * 7 + seed * 1.3);
        pts.push_back({50 + 34 * r * std::cos(a), 36 + 24 * r * std::sin(a)});
    }
    c.smooth(pts).paintFlat(col);
    c.ellipse(44, 30, 16, 8).fill(tint(col, 0.2), 0.8);
    if (drips)
        for (double x : {40.0, 58.0}) {
            c.rect(x - 4, 50, 8, 18 + (x > 50 ? 6 : 0), 4).paintFlat(col);
        }
    for (P p : {P{10, 14}, P{90, 20}, P{86, 62}, P{14, 60}})
        c.circle(p.x + 3 * std::sin(seed), p.y, 4.5).paintFlat(col);
}

// A child's crayon scribble on the wall: a loopy zigzag and a wobbly sun.
void scribble(Cv& c, Rgb col, double seed) {
    auto path = [&c, seed] {
        c.move(8, 60);
        for (int i = 0; i < 6; ++i) {
            double x = 12 + i * 12;
            c.curve(x + 2, 20 + 8 * std::sin(seed + i), x + 14, 14, x + 10, 40);
            c.curve(x + 6, 62, x + 16, 72 - 6 * std::cos(seed + i), x + 12, 58);
        }
    };
    path();
    c.stroke(tint(col, -0.35), 7.5);
    path();
    c.stroke(col, 4.5);
    c.circle(82, 18, 9).stroke(tint(col, -0.35), 7);
    c.circle(82, 18, 9).stroke(col, 4);
}

// A muddy hand print.
void handPrint(Cv& c, Rgb col) {
    c.smooth({{32, 40}, {60, 38}, {70, 52}, {66, 72}, {46, 78}, {30, 68}, {26, 52}}).paintFlat(col);
    const P tips[] = {{20, 36}, {32, 14}, {46, 8}, {60, 12}, {74, 26}};
    const P bases[] = {{30, 50}, {38, 42}, {47, 40}, {56, 41}, {64, 46}};
    for (int i = 0; i < 5; ++i) {
        c.move(bases[i].x, bases[i].y).to(tips[i].x, tips[i].y).stroke(mix(col, ink(), 0.78), 13);
        c.move(bases[i].x, bases[i].y).to(tips[i].x, tips[i].y).stroke(col, 9);
    }
    c.ellipse(50, 56, 14, 10).fill(col);
    c.circle(82, 68, 4).paintFlat(col);
    c.circle(12, 70, 3).paintFlat(col);
}

}  // namespace

void addDust(Pictures& out) {
    add(out, "BedWhiteDust1.png", 120, 100, 120, [](Cv& c) { cobweb(c, 0, true); });
    add(out, "BedWhiteDust2.png", 120, 100, 120, [](Cv& c) { cobweb(c, 8, false); });
    add(out, "BedFloorDust1.png", 140, 80, 140, [](Cv& c) { dustBunny(c, 0.4, 70, 0.56); });
    add(out, "BedFloorDust2.png", 140, 80, 140, [](Cv& c) { dustBunny(c, 2.1, 94, 0.62); });
    // Wall stains, about 100 x 80: mud, juice, jam, ink and grease.
    add(out, "BathroomFloorDust1.png", 100, 80, 100, [](Cv& c) { stain(c, hex(0x8d6b48), 0.3, true); });
    add(out, "BathroomFloorDust2.png", 100, 80, 100, [](Cv& c) { stain(c, hex(0xe0962e), 1.7, true); });
    add(out, "BathroomFloorDust3.png", 100, 80, 100, [](Cv& c) { stain(c, hex(0xa33a5a), 2.9, false); });
    add(out, "BathroomFloorDust4.png", 100, 80, 100, [](Cv& c) { stain(c, hex(0x6f7a3a), 4.2, true); });
    add(out, "BathroomFloorDust5.png", 100, 80, 100, [](Cv& c) { stain(c, hex(0x6a6470), 5.1, false); });
    add(out, "BedWallDust1.png", 100, 80, 100, [](Cv& c) { scribble(c, hex(0xff4f6a), 0.5); });
    add(out, "BedWallDust2.png", 100, 80, 100, [](Cv& c) { scribble(c, hex(0x3f8dff), 2.0); });
    add(out, "Kids_WallDust2.png", 100, 80, 100, [](Cv& c) { handPrint(c, hex(0x8a6440)); });
}

}  // namespace gen
