// The bedroom background: a starry wall with a window and bunting, a wooden floor, a wardrobe
// and the bed that the pillows, quilt and soft toys are put back on. Bedside tables, lamps and
// pictures are ornaments, so their places stay free.
#include "backdrop.h"
#include "palette.h"
#include "picture.h"
#include "room_layout.h"

namespace gen {

using namespace pal;

namespace {

P L(double x, double y) { return {bgX(x), bgY(y)}; }

void bed(Cv& c) {
    const Rgb frame = hex(0x7fb8ff);
    P hb0 = L(418, 478), hb1 = L(688, 300);
    c.move(hb0.x, hb1.y).to(hb0.x, hb0.y + 40).curve(hb0.x, hb0.y - 10, hb1.x, hb0.y - 10, hb1.x, hb0.y + 40)
        .to(hb1.x, hb1.y).close();
    c.paint(frame);
    c.move(hb0.x + 24, hb1.y).to(hb0.x + 24, hb0.y + 56).curve(hb0.x + 30, hb0.y + 14, hb1.x - 30, hb0.y + 14,
                                                            hb1.x - 24, hb0.y + 56).to(hb1.x - 24, hb1.y).close();
    c.paint(tint(frame, 0.3));
    P h = L(553, 430);
    c.move(h.x, h.y + 18).curve(h.x - 30, h.y, h.x - 24, h.y - 22, h.x, h.y - 10)
        .curve(h.x + 24, h.y - 22, h.x + 30, h.y, h.x, h.y + 18).close();
    c.paint(pink);
    // Mattress: its top seen from above, then its front face.
    P b0 = L(428, 322), b1 = L(678, 322), f0 = L(404, 178), f1 = L(702, 178);
    c.poly({b0, b1, f1, f0}).paint(white);
    P d0 = L(404, 128), d1 = L(702, 128);
    c.poly({f0, f1, d1, d0}).paint(hex(0xe8f2ff));
    P base0 = L(398, 128), base1 = L(708, 104);
    c.rect(base0.x, base0.y, base1.x - base0.x, base1.y - base0.y, 8).paint(frame);
    for (double x : {414.0, 692.0}) {
        P leg = L(x, 104);
        c.rect(leg.x - 9, leg.y, 18, 18, 4).paint(tint(frame, -0.2));
    }
}

void wardrobe(Cv& c) {
    const Rgb w = hex(0xf7c98a);
    P a = L(1000, 700), b = L(1152, 290);
    c.rect(a.x, a.y, b.x - a.x + 40, b.y - a.y, 10).paint(w);
    c.rect(a.x + 14, a.y + 16, 110, b.y - a.y - 40, 8).paint(tint(w, 0.2));
    c.circle(a.x + 112, (a.y + b.y) / 2, 7).paint(gold);
    c.rect(a.x + 6, b.y - 6, 20, 16, 3).paint(darkWood);
}

void draw(Cv& c) {
    const double floorY = bgY(305);
    wall(c, 0, 0, 1280, floorY, hex(0xdccbff), Wallpaper::Stars);
    woodFloor(c, floorY, 768, hex(0xe2b27a));
    skirting(c, floorY, white);
    window(c, bgX(40), bgY(650), 180, 200, white, hex(0xff9cc4));
    bunting(c, -10, 1290, 8, 60);
    wardrobe(c);
    floorShadow(c, bgX(390), bgX(720), bgY(98), 16);
    bed(c);
}

}  // namespace

void addBedroomBackground(Pictures& out) {
    out.push_back(roomBackground("R_bg.png", draw));
}

}  // namespace gen
