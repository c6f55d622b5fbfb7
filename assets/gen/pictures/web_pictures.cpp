// The web page's own pictures: the app icons a web manifest asks for, and the picture that asks a
// child holding the tablet upright to turn it on its side. The loading screen shows the title's
// own background and sign, which the site takes from the title's package. These are not game
// assets (the game never loads them and they stay out of its asset package), so they go to a
// folder of their own.
#include "web_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "palette.h"
#include "warn.h"

namespace gen {

using namespace pal;

namespace {

void sparkle(Cv& c, double x, double y, double r) {
    c.star(x, y, r, r * 0.32, 4, 0).paint(yellow);
    c.circle(x, y, r * 0.18).fill(white, 0.9);
}

// A little house with a sparkle over its roof on the title's sky; everything that matters stays
// inside the middle 80 %, so a launcher that cuts the icon to a circle keeps it whole.
void icon(Cv& c) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 512);
    cairo_pattern_add_color_stop_rgb(g, 0, 0x6c / 255.0, 0xca / 255.0, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0xd8 / 255.0, 0xf4 / 255.0, 1);
    cairo_rectangle(c.cr(), 0, 0, 512, 512);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
    c.ellipse(256, 560, 420, 150).paint(hex(0x8fd86a));
    c.rect(146, 236, 220, 180, 18).paint(cream);
    c.poly({{116, 256}, {256, 124}, {396, 256}}).paint(red);
    c.rect(224, 316, 64, 100, 12).paint(hex(0x4a9dff));
    c.circle(276, 368, 6).fill(yellow);
    c.rect(166, 276, 44, 44, 8).paint(sky);
    c.rect(302, 276, 44, 44, 8).paint(sky);
    sparkle(c, 370, 128, 54);
    sparkle(c, 140, 150, 26);
}

// A tablet standing upright, a curved arrow, and the same tablet lying on its side.
void turn(Cv& c) {
    c.rect(16, 16, 608, 368, 48).fill(hex(0x2a4a8a), 0.25);
    c.rect(8, 8, 608, 368, 48).paint(cream);
    auto tablet = [&](double cx, double cy, double w, double h) {
        c.rect(cx - w / 2, cy - h / 2, w, h, 18).paint(hex(0x4a4f63));
        c.rect(cx - w / 2 + 14, cy - h / 2 + 14, w - 28, h - 28, 8).paint(sky);
        c.circle(cx, cy, std::min(w, h) * 0.14).paint(yellow);
    };
    tablet(130, 196, 130, 200);
    tablet(470, 220, 220, 144);
    // The arrow sweeps from the upright tablet over to the lying one.
    c.move(170, 84).curve(230, 30, 340, 30, 392, 92).stroke(Cv::ink(), 26);
    c.move(170, 84).curve(230, 30, 340, 30, 392, 92).stroke(orange, 16);
    c.poly({{360, 96}, {420, 118}, {412, 56}}).paint(orange);
    sparkle(c, 560, 110, 24);
}

}  // namespace

bool writeWebPictures(const std::string& dir) {
    Pictures web;
    for (int px : {192, 512}) {
        PictureDef d;
        d.name = "web-icon-" + std::to_string(px) + ".png";
        d.w = d.h = 512;
        d.longPx = px;
        d.opaque = true;
        d.draw = icon;
        web.push_back(d);
    }
    add(web, "web-turn.png", 624, 392, 624, turn, 6);

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (const PictureDef& d : web) {
        cairo_surface_t* s = render(d);
        const cairo_status_t st = cairo_surface_write_to_png(s, (dir + "/" + d.name).c_str());
        cairo_surface_destroy(s);
        if (st != CAIRO_STATUS_SUCCESS) {
            warn("assets", "cannot write %s: %s", d.name.c_str(), cairo_status_to_string(st));
            ok = false;
        }
    }
    return ok;
}

}  // namespace gen
