// The five room pictures of the level screen. They hang from their top like framed pictures,
// and each shows a miniature of its room, tidy, painted from the same pictures the room uses,
// with the room's sign (bed, bath, pot, plate, sofa) on a ribbon below.
#include <memory>

#include "compose.h"
#include "palette.h"
#include "picture.h"

namespace gen {

using namespace pal;

namespace {

Rgb ink() { return Cv::ink(); }

void bedSign(Cv& c) {
    c.rect(-40, -22, 18, 40, 6).paint(hex(0x7fb8ff));
    c.rect(-36, -4, 76, 18, 6).paint(white);
    c.rect(-26, -14, 24, 12, 5).paint(pink);
    c.rect(-40, 12, 82, 10, 4).paint(hex(0x7fb8ff));
}

void bathSign(Cv& c) {
    c.move(-42, -6).to(42, -6).curve(42, 20, 24, 24, 0, 24).curve(-24, 24, -42, 20, -42, -6).close();
    c.paint(white);
    for (double x : {-24.0, -4.0, 16.0}) c.circle(x, -12, 10).paint(hex(0xd8f0ff));
    c.move(34, -6).to(34, -28).to(22, -28).stroke(ink(), 7);
    c.move(34, -6).to(34, -28).to(22, -28).stroke(silver, 3.5);
}

void potSign(Cv& c) {
    c.rect(-34, -14, 68, 38, 10).paint(red);
    c.rect(-40, -20, 80, 10, 5).paint(tint(red, 0.2));
    c.rect(-8, -30, 16, 10, 4).paint(darkGrey);
    c.rect(-52, -10, 14, 8, 3).paint(darkGrey);
    c.rect(38, -10, 14, 8, 3).paint(darkGrey);
}

void plateSign(Cv& c) {
    c.circle(0, 0, 26).paint(white);
    c.circle(0, 0, 16).paint(hex(0xeef6ff));
    c.rect(-46, -24, 8, 48, 4).paint(silver);
    c.rect(38, -24, 8, 48, 4).paint(silver);
}

void sofaSign(Cv& c) {
    const Rgb s = hex(0x9d8cff);
    c.rect(-34, -26, 68, 30, 12).paint(s);
    c.rect(-40, 0, 80, 20, 8).paint(tint(s, 0.1));
    c.rect(-48, -10, 16, 32, 8).paint(s);
    c.rect(32, -10, 16, 32, 8).paint(s);
}

struct LevelCard {
    const char* name;
    const char* scene;
    Rgb frame;
    void (*sign)(Cv&);
};

void card(Cv& c, const LevelCard& lc, const Pictures& all) {
    // Ribbon bow on the nail at the top.
    c.move(160, 36).to(96, 70).move(160, 36).to(224, 70).stroke(ink(), 8);
    c.move(160, 36).to(96, 70).move(160, 36).to(224, 70).stroke(gold, 4);
    c.poly({{160, 22}, {128, 6}, {128, 38}}).paint(red);
    c.poly({{160, 22}, {192, 6}, {192, 38}}).paint(red);
    c.circle(160, 22, 9).paint(tint(red, 0.2));
    c.rect(14, 60, 292, 316, 34).fill(tint(lc.frame, -0.5), 0.3);
    c.rect(10, 54, 300, 316, 34).paint(lc.frame);
    c.rect(24, 68, 272, 194, 14).fill(white);
    const RoomLayout* room = nullptr;
    for (const RoomLayout& r : roomLayouts())
        if (r.scene == lc.scene) room = &r;
    if (room) {
        // The whole room background is 1280 x 768; fit its middle into the window.
        const double s = 272.0 / 1100.0;
        c.save();
        c.rect(24, 68, 272, 194, 14);
        cairo_clip(c.cr());
        c.translate(24 - 90 * s, 68 + 97 - 768 * s / 2);
        c.scale(s, s);
        c.translate(128, 0);
        composeRoom(c.cr(), *room, all, {true, false, false, false});
        c.restore();
    }
    c.rect(24, 68, 272, 194, 14).outline(lc.frame);
    c.rect(40, 276, 240, 80, 30).paint(white);
    c.save();
    c.translate(160, 316);
    lc.sign(c);
    c.restore();
    for (P p : {P{64, 316}, P{256, 316}}) c.star(p.x, p.y, 14, 6, 5).paint(yellow);
}

}  // namespace

void addLevelPictures(Pictures& out) {
    // The miniatures paint the room pictures, so they keep their own copy of the list.
    auto all = std::make_shared<Pictures>(out);
    const LevelCard cards[] = {
        {"Level1.png", "Room", hex(0xb48cff), bedSign},
        {"Level2.png", "Bathroom", hex(0x4fc4e0), bathSign},
        {"Level3.png", "Kitchen", hex(0xffa53b), potSign},
        {"Level4.png", "FoodTable", hex(0x5cc24a), plateSign},
        {"Level5.png", "Hall", hex(0xff7fae), sofaSign},
    };
    for (const LevelCard& lc : cards)
        add(out, lc.name, 320, 380, 380, [lc, all](Cv& c) { card(c, lc, *all); });
}

}  // namespace gen
