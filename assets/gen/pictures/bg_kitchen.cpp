// The kitchen background: a tiled splash-back, a window, the counter with cupboards and an oven,
// and the three-board wall shelf for the jars and cups. The fridge is an ornament, so its corner
// stays free.
#include "backdrop.h"
#include "palette.h"
#include "picture.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

P L(double x, double y) { return {bgX(x), bgY(y)}; }

void counter(Cv& c) {
    const Rgb door = hex(0xffe0a8), top = hex(0xf7f2ea);
    P a = L(196, 336), b = L(724, 190);
    c.rect(a.x, a.y, b.x - a.x, b.y - a.y, 6).paint(hex(0xffcf8a));
    // Cupboard doors left and right, the oven in the middle.
    for (double x : {206.0, 300.0, 600.0}) {
        P d = L(x, 326);
        c.rect(d.x, d.y, 86, L(0, 202).y - d.y, 6).paint(door);
        c.circle(d.x + 70, d.y + 30, 5).paint(gold);
    }
    P o = L(396, 326);
    c.rect(o.x, o.y, 196, L(0, 202).y - o.y, 8).paint(silver);
    c.rect(o.x + 18, o.y + 34, 160, 78, 8).paint(hex(0x4a5a7a));
    c.rect(o.x + 30, o.y + 44, 136, 20, 6).fill(hex(0xffb84a), 0.5);
    for (double k = 0; k < 4; ++k) c.circle(o.x + 40 + k * 38, o.y + 16, 6).paint(darkGrey);
    c.rect(a.x - 12, a.y - 8, b.x - a.x + 24, 26, 6).paint(top);
    c.rect(a.x - 12, a.y - 8, b.x - a.x + 24, 8, 4).fill(white);
}

void wallShelf(Cv& c) {
    const Rgb w = hex(0xc98a52);
    // Thin boards, one under each row of jars and cups: a row stands 49 units above the last,
    // so a board of 7 leaves room for things 40 tall.
    for (double y : {514.0, 563.0, 612.0}) {
        P p = L(250, y);
        c.rect(p.x, p.y, 230, 7, 3).paint(w);
        for (double x : {266.0, 462.0}) {
            P br = L(x, y - 4);
            c.poly({{br.x - 6, br.y}, {br.x + 6, br.y}, {br.x, br.y + 16}}).paint(tint(w, -0.15));
        }
    }
}

void draw(Cv& c) {
    const double floorY = bgY(190);
    wall(c, 0, 0, 1280, floorY, hex(0xfff2c8), Wallpaper::Dots);
    P s0 = L(196, 470), s1 = L(724, 336);
    wall(c, s0.x, s0.y, s1.x, s1.y, hex(0xd8f2ff), Wallpaper::Tiles);
    tileFloor(c, floorY, 768, hex(0xfff7ec), hex(0xffc7b0));
    skirting(c, floorY, hex(0xf0b070));
    window(c, bgX(540), bgY(660), 160, 150, white, hex(0x8fe08a));
    wallShelf(c);
    floorShadow(c, bgX(196), bgX(724), bgY(186), 12);
    floorShadow(c, bgX(790), bgX(985), bgY(196), 12);
    counter(c);
}

}  // namespace

void addKitchenBackground(Pictures& out) {
    out.push_back(roomBackground("K_bg.png", draw));
}

}  // namespace gen
