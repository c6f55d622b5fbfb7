// The bathroom background: tiled walls, a window, a chequered floor, the bathtub with its
// shower curtain and the wall shelf whose boards hold the little bathroom things. The basin,
// mirror, plant and mat are ornaments, so their places stay free.
#include "backdrop.h"
#include "palette.h"
#include "picture.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

P L(double x, double y) { return {bgX(x), bgY(y)}; }

void bathtub(Cv& c) {
    P a = L(600, 330), b = L(1010, 215);
    for (double x : {640.0, 970.0}) {
        P f = L(x, 222);
        c.smooth({{f.x - 14, f.y}, {f.x + 14, f.y}, {f.x + 10, f.y + 22}, {f.x - 10, f.y + 22}}).paint(gold);
    }
    c.move(a.x, a.y).to(b.x, a.y).curve(b.x, b.y - 10, b.x - 40, b.y, b.x - 80, b.y).to(a.x + 80, b.y)
        .curve(a.x + 40, b.y, a.x, b.y - 10, a.x, a.y).close();
    c.paint(white);
    c.rect(a.x - 12, a.y - 14, b.x - a.x + 24, 22, 11).paint(hex(0xf4fbff));
    // Bubbles over the rim.
    for (double x = a.x + 30; x < b.x - 20; x += 46) c.circle(x, a.y - 16 - 6 * ((int(x) / 46) % 2), 18).paint(hex(0xeaf7ff));
    // Tap and shower on the wall.
    P tap = L(960, 380);
    c.rect(tap.x - 8, tap.y, 16, 40, 5).paint(silver);
    c.move(tap.x, tap.y).to(tap.x, L(0, 600).y).curve(tap.x, L(0, 640).y, tap.x - 40, L(0, 640).y, tap.x - 60, L(0, 620).y)
        .stroke(Cv::ink(), 12);
    c.move(tap.x, tap.y).to(tap.x, L(0, 600).y).curve(tap.x, L(0, 640).y, tap.x - 40, L(0, 640).y, tap.x - 60, L(0, 620).y)
        .stroke(silver, 7);
    c.ellipse(tap.x - 66, L(0, 614).y, 20, 9).paint(silver);
    // Curtain rail and the curtain pulled to the right.
    P r0 = L(590, 700), r1 = L(1040, 700);
    c.move(r0.x, r0.y).to(r1.x, r1.y).stroke(Cv::ink(), 9);
    c.move(r0.x, r0.y).to(r1.x, r1.y).stroke(silver, 5);
    P cu = L(1015, 700);
    c.move(cu.x - 30, cu.y).to(cu.x + 40, cu.y).curve(cu.x + 50, L(0, 500).y, cu.x + 30, L(0, 420).y, cu.x + 44, L(0, 340).y)
        .to(cu.x - 10, L(0, 340).y).curve(cu.x - 20, L(0, 450).y, cu.x - 40, L(0, 560).y, cu.x - 30, cu.y).close();
    c.paint(hex(0xb9a6ff));
    for (double y : {640.0, 560.0, 480.0, 400.0}) c.circle(cu.x + 6, L(0, y).y, 6).fill(white, 0.8);
}

void wallShelf(Cv& c) {
    const Rgb w = hex(0xffffff);
    // Boards with their tops at 308, 380 and 458: each holds its two little things within
    // reach of their centres, so that they also fit the decoration panel's tray.
    P top = L(14, 560), bot = L(128, 301);
    c.rect(top.x, top.y, bot.x - top.x, bot.y - top.y, 8).paint(hex(0xd6f0ff));
    for (double y : {308.0, 380.0, 458.0}) {
        P p = L(10, y);
        c.rect(p.x, p.y, bot.x - top.x + 8, 10, 3).paint(w);
    }
    c.rect(top.x - 4, top.y - 4, bot.x - top.x + 8, 14, 5).paint(w);
}

void draw(Cv& c) {
    const double floorY = bgY(320);
    wall(c, 0, 0, 1280, floorY, hex(0xbfeef0), Wallpaper::Tiles);
    c.rect(0, floorY - 150, 1280, 150).fill(hex(0x8fd9d6), 0.45);
    tileFloor(c, floorY, 768, hex(0xf4f8ff), hex(0x9fd0f0));
    skirting(c, floorY, hex(0x7fcfd0));
    window(c, bgX(430), bgY(665), 170, 170, white, hex(0xffd36a));
    wallShelf(c);
    floorShadow(c, bgX(600), bgX(1010), bgY(212), 14);
    bathtub(c);
}

}  // namespace

void addBathroomBackground(Pictures& out) {
    out.push_back(roomBackground("Bathroombg.png", draw));
}

}  // namespace gen
