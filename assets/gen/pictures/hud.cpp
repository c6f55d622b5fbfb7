// Buttons and panels around the play area: round icon buttons (children cannot read, so every
// button is a picture), the spinning hint pointer, the decoration panel and its page arrow.
#include <cmath>

#include "palette.h"
#include "picture.h"
#include "placement.h"

namespace gen {

using namespace pal;

namespace {

Rgb ink() { return Cv::ink(); }

// The common round button: a glossy disc with a lighter rim, the icon drawn on top.
void button(Cv& c, Rgb col) {
    c.circle(55, 57, 50).fill(tint(col, -0.45), 0.35);  // drop shadow
    c.circle(55, 53, 50).paint(col);
    c.circle(55, 53, 41).fill(tint(col, 0.12));
    c.shine(42, 30, 26, 14, 0.55);
}

void homeIcon(Cv& c) {
    c.poly({{55, 22}, {86, 50}, {78, 50}, {78, 80}, {32, 80}, {32, 50}, {24, 50}}).paint(white);
    c.rect(48, 58, 14, 22, 3).paint(orange);
    c.rect(68, 26, 8, 14, 2).paint(white);
}

void gridIcon(Cv& c) {
    const Rgb cols[] = {yellow, pink, lime, sky};
    for (int i = 0; i < 4; ++i) c.rect(29 + (i % 2) * 28, 27 + (i / 2) * 28, 24, 24, 6).paint(cols[i]);
}

void cameraIcon(Cv& c) {
    c.rect(22, 36, 66, 44, 9).paint(white);
    c.rect(42, 28, 26, 12, 4).paint(white);
    c.circle(55, 58, 15).paint(hex(0x4a5a7a));
    c.circle(55, 58, 8).fill(sky);
    c.circle(52, 55, 3).fill(white);
    c.circle(78, 44, 3.5).fill(red);
}

void videoIcon(Cv& c) {
    c.rect(22, 30, 66, 46, 10).paint(white);
    c.poly({{48, 40}, {68, 53}, {48, 66}}).paint(red);
    c.star(82, 30, 13, 6, 5).paint(yellow);
    c.move(40, 78).to(34, 88).inkStroke(4);
    c.move(70, 78).to(76, 88).inkStroke(4);
}

void speaker(Cv& c) {
    c.poly({{24, 44}, {38, 44}, {56, 28}, {56, 78}, {38, 62}, {24, 62}}).paint(white);
}

void soundOn(Cv& c) {
    speaker(c);
    c.arc(58, 53, 14, -50, 50).stroke(ink(), 9);
    c.arc(58, 53, 14, -50, 50).stroke(white, 5);
    c.arc(58, 53, 26, -50, 50).stroke(ink(), 9);
    c.arc(58, 53, 26, -50, 50).stroke(white, 5);
}

void soundOff(Cv& c) {
    speaker(c);
    for (int s : {-1, 1}) {
        c.move(66, 53 - s * 12).to(88, 53 + s * 12).stroke(ink(), 11);
        c.move(66, 53 - s * 12).to(88, 53 + s * 12).stroke(red, 6.5);
    }
}

void moreAppsIcon(Cv& c) {
    const Rgb cols[] = {red, yellow, green, blue};
    for (int i = 0; i < 4; ++i) c.circle(41 + (i % 2) * 28, 39 + (i / 2) * 28, 12).paint(cols[i]);
}

void shareIcon(Cv& c) {
    const P a{36, 53}, b{72, 33}, d{72, 73};
    c.move(a.x, a.y).to(b.x, b.y).move(a.x, a.y).to(d.x, d.y).stroke(ink(), 10);
    c.move(a.x, a.y).to(b.x, b.y).move(a.x, a.y).to(d.x, d.y).stroke(white, 5);
    for (P p : {a, b, d}) c.circle(p.x, p.y, 11).paint(white);
}

void arrowIcon(Cv& c) {
    c.poly({{30, 42}, {54, 42}, {54, 26}, {82, 53}, {54, 80}, {54, 64}, {30, 64}}).paint(white);
}

// A bright ring with four stars that reads well at any angle while it spins.
void pointer(Cv& c) {
    c.circle(35, 35, 27).stroke(ink(), 13);
    c.circle(35, 35, 27).stroke(gold, 8);
    c.circle(35, 35, 27).stroke(hex(0xfff3a0), 3);
    c.circle(35, 35, 20).fill(white, 0.25);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + M_PI / 4;
        c.star(35 + 27 * std::cos(a), 35 + 27 * std::sin(a), 9, 4, 4, 45 + i * 90).paint(i % 2 ? pink : white);
    }
}

// The decoration panel, shown squeezed to 0.6 of its width: drawn in the squeezed space and
// stretched back, so its round ends (where the page arrows sit) look round in the game.
// The decoration panel: a thin wooden frame round a tall cream tray, so that the tallest
// ornament a page shows (the fridge and the washbasin, 122 units at their page scale, their slot
// 6 units above the panel's centre) stays on the tray.
void panel(Cv& c) {
    c.scale(1000.0 / 600.0, 1);
    c.setLine(c.line() * 0.6);
    c.rect(4, 6, 592, 144, 70).fill(tint(darkWood, -0.4), 0.3);
    c.rect(4, 1, 592, 144, 70).paint(wood);
    c.rect(14, 6, 572, 132, 64).paint(cream);
    for (int i = 0; i < 9; ++i) {
        double x = 90 + i * 52.5;
        c.star(x, 14, 5, 2.2, 5).fill(i % 2 ? pink : yellow);
        c.star(x + 26, 130, 5, 2.2, 5).fill(i % 2 ? sky : lime);
    }
    c.shine(200, 20, 150, 8, 0.6);
}

void withButton(Pictures& out, const char* name, Rgb col, void (*icon)(Cv&)) {
    add(out, name, 110, 112, 112, [col, icon](Cv& c) {
        button(c, col);
        icon(c);
    });
}

}  // namespace

void addHud(Pictures& out) {
    withButton(out, "setting_Menu.png", hex(0x4a9dff), gridIcon);
    withButton(out, "video ads.png", hex(0xa06bff), videoIcon);
    withButton(out, "Setting_Camera.png", hex(0x2fbfa8), cameraIcon);
    withButton(out, "home.png", hex(0x5cc24a), homeIcon);
    withButton(out, "Sound-On.png", hex(0xffa53b), soundOn);
    withButton(out, "Sound-OFF.png", hex(0xa0a4b4), soundOff);
    withButton(out, "more-appss.png", hex(0xff7fb0), moreAppsIcon);
    withButton(out, "share.png", hex(0x3f8dff), shareIcon);
    add(out, "setting_next.png", 110, 112, 100, [](Cv& c) {
        button(c, hex(0xff8a3b));
        arrowIcon(c);
    });
    // The panel shows its arrows at half size in the squeezed layer: a clear margin makes them
    // answer a finger-sized 48 x 48 window pixels around the button.
    padTo(out.back(), 121, 97);
    add(out, "Indication1.png", 70, 70, 70, pointer, 4);
    add(out, "Decorationpenal.png", 1000, 150, 1000, panel);
}

}  // namespace gen
