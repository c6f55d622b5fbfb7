// The living hall background: a striped wall with a window, a wooden floor, the low cabinet and
// the wall shelf for the little ornaments. The sofa, armchair, rug and side table are ornaments,
// so their places stay free.
#include "backdrop.h"
#include "palette.h"
#include "picture.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

P L(double x, double y) { return {bgX(x), bgY(y)}; }

void cabinet(Cv& c) {
    const Rgb w = hex(0xf0b878);
    P a = L(646, 418), b = L(794, 250);
    c.rect(a.x, a.y, b.x - a.x, b.y - a.y, 8).paint(w);
    c.rect(a.x + 12, a.y + 16, b.x - a.x - 24, 60, 6).paint(tint(w, 0.15));
    c.rect(a.x + 12, a.y + 86, b.x - a.x - 24, 60, 6).paint(tint(w, 0.15));
    c.circle((a.x + b.x) / 2, a.y + 46, 5).paint(gold);
    c.circle((a.x + b.x) / 2, a.y + 116, 5).paint(gold);
    c.rect(a.x - 8, a.y - 10, b.x - a.x + 16, 16, 5).paint(tint(w, 0.2));
    // The wall shelf's board, its top at 462: high enough that the globe and the candle
    // standing on it still fit the decoration panel's tray at their page scale.
    P s = L(800, 462);
    c.rect(s.x, s.y, 156, 12, 4).paint(hex(0xc98a52));
    for (double x : {820.0, 936.0}) {
        P br = L(x, 458);
        c.poly({{br.x - 7, br.y}, {br.x + 7, br.y}, {br.x, br.y + 20}}).paint(hex(0xa86a3a));
    }
}

void floorLamp(Cv& c) {
    P base = L(1040, 250);
    c.ellipse(base.x, base.y, 34, 9).paint(darkWood);
    c.rect(base.x - 5, L(0, 560).y, 10, base.y - L(0, 560).y, 4).paint(gold);
    P top = L(1040, 640);
    c.poly({{top.x - 60, top.y + 80}, {top.x + 60, top.y + 80}, {top.x + 40, top.y}, {top.x - 40, top.y}}).paint(hex(0xffd0e8));
}

void draw(Cv& c) {
    const double floorY = bgY(255);
    wall(c, 0, 0, 1280, floorY, hex(0xffe9b8), Wallpaper::Stripes);
    c.rect(0, floorY - 120, 1280, 120).fill(hex(0xf7c98a), 0.55);
    c.move(0, floorY - 120).to(1280, floorY - 120).stroke(white, 8);
    woodFloor(c, floorY, 768, hex(0xc98a5a));
    skirting(c, floorY, white);
    window(c, bgX(565), bgY(690), 170, 160, white, hex(0x7fb5ff));
    cabinet(c);
    floorLamp(c);
}

}  // namespace

void addHallBackground(Pictures& out) {
    out.push_back(roomBackground("Hall_bg.png", draw));
}

}  // namespace gen
