// The dining room background: a wall with a window and curtains, the sideboard along the wall
// for the vase, clock, teapot, cookie jar and photo, and the table in front that the tablecloth,
// placemats and dishes go on.
#include "backdrop.h"
#include "palette.h"
#include "picture.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

P L(double x, double y) { return {bgX(x), bgY(y)}; }

void sideboard(Cv& c) {
    const Rgb w = hex(0xc98a52);
    P a = L(220, 350), b = L(770, 240);
    c.rect(a.x, a.y, b.x - a.x, b.y - a.y, 6).paint(w);
    for (int i = 0; i < 4; ++i) {
        double x0 = a.x + 14 + i * (b.x - a.x - 28) / 4;
        c.rect(x0 + 4, a.y + 18, (b.x - a.x - 28) / 4 - 8, b.y - a.y - 30, 6).paint(tint(w, 0.15));
        c.circle(x0 + (b.x - a.x - 28) / 8, a.y + 34, 4).paint(gold);
    }
    c.rect(a.x - 10, a.y - 12, b.x - a.x + 20, 18, 5).paint(tint(w, 0.2));
}

void table(Cv& c) {
    const Rgb w = hex(0xe0a868);
    P b0 = L(250, 252), b1 = L(830, 252), f0 = L(206, 104), f1 = L(874, 104);
    for (double x : {226.0, 852.0}) {
        P leg = L(x, 104);
        c.rect(leg.x - 12, leg.y, 24, 100, 6).paint(tint(w, -0.2));
    }
    c.poly({b0, b1, f1, f0}).paint(w);
    c.rect(f0.x, f0.y, f1.x - f0.x, 26, 6).paint(tint(w, -0.12));
}

// A chair standing behind the table's end: top rail, spindles and the seat's edge.
void chairBack(Cv& c, double x) {
    const Rgb w = hex(0xff9a6a);
    P top = L(x - 58, 352), seat = L(x - 64, 262);
    for (double dx : {14.0, 40.0, 64.0, 90.0})
        c.rect(top.x + dx, top.y + 20, 14, seat.y - top.y - 20, 6).paint(tint(w, 0.1));
    c.rect(top.x, top.y, 116, 30, 14).paint(w);
    c.rect(seat.x, seat.y, 128, 22, 8).paint(tint(w, -0.1));
    for (double dx : {8.0, 108.0}) c.rect(seat.x + dx, seat.y + 20, 12, 70, 4).paint(tint(w, -0.25));
}

void draw(Cv& c) {
    const double floorY = bgY(240);
    wall(c, 0, 0, 1280, floorY, hex(0xcff0d8), Wallpaper::Stripes);
    woodFloor(c, floorY, 768, hex(0xd9a46c));
    skirting(c, floorY, white);
    window(c, bgX(400), bgY(670), 220, 170, white, hex(0xff8a7a));
    // Two paintings beside the window.
    for (double x : {140.0, 820.0}) {
        P p = L(x, 600);
        c.rect(p.x, p.y, 110, 84, 6).paint(hex(0xffc04a));
        c.rect(p.x + 12, p.y + 12, 86, 60, 3).fill(x < 500 ? hex(0xbfe8ff) : hex(0xffe0ef));
        c.circle(p.x + 55, p.y + 42, 16).fill(x < 500 ? yellow : pink);
    }
    sideboard(c);
    floorShadow(c, bgX(200), bgX(880), bgY(10), 30);
    chairBack(c, 150);
    chairBack(c, 930);
    table(c);
}

}  // namespace

void addFoodTableBackground(Pictures& out) {
    out.push_back(roomBackground("FoodTablebg.png", draw));
}

}  // namespace gen
