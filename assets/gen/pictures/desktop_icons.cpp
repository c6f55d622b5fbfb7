// The installed game's icon: the little house under a sparkle that the web page's icons show,
// on a rounded tile of the title's sky, as desktop menus and docks draw their apps. They are not
// game assets (the game never loads them), so they go to a folder of their own, laid out as the
// hicolor icon theme is, for the package to copy as it stands.
#include "desktop_icons.h"

#include <cairo-svg.h>

#include <algorithm>
#include <filesystem>

#include "palette.h"
#include "picture.h"
#include "warn.h"

namespace gen {

using namespace pal;

namespace {

// The icon's grid: a 512-unit square, the tile inset a little as theme icons are.
constexpr double kSide = 512, kInset = 28, kCorner = 96;

void sparkle(Cv& c, double x, double y, double r) {
    c.star(x, y, r, r * 0.32, 4, 0).paint(yellow);
    c.circle(x, y, r * 0.18).fill(white, 0.9);
}

void tilePath(Cv& c) { c.rect(kInset, kInset, kSide - 2 * kInset, kSide - 2 * kInset, kCorner); }

// small: at 24 pixels and under, the windows, the door's knob and the second sparkle would be
// a pixel or less, so the house keeps only its roof, walls and door, and the sparkle grows and
// loses its outline.
void paintIcon(Cv& c, bool small) {
    cairo_t* cr = c.cr();
    c.save();
    tilePath(c);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kInset, 0, kSide - kInset);
    cairo_pattern_add_color_stop_rgb(g, 0, 0x6c / 255.0, 0xca / 255.0, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0xd8 / 255.0, 0xf4 / 255.0, 1);
    cairo_rectangle(cr, 0, 0, kSide, kSide);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.ellipse(256, 540, 400, 130).paint(hex(0x8fd86a));
    c.rect(150, 250, 212, 170, 18).paint(cream);
    c.poly({{114, 266}, {256, 136}, {398, 266}}).paint(red);
    c.rect(220, 320, 72, 100, 12).paint(blue);
    if (!small) {
        c.circle(278, 372, 6).fill(yellow);
        c.rect(168, 288, 40, 40, 8).paint(sky);
        c.rect(304, 288, 40, 40, 8).paint(sky);
        sparkle(c, 136, 140, 28);
    }
    if (small) c.star(372, 128, 76, 24, 4, 0).fill(yellow);  // an outline would darken it whole
    else sparkle(c, 372, 128, 56);
    c.restore();
    tilePath(c);
    c.outline(hex(0x4f7fb8));
}

PictureDef iconAt(int px) {
    PictureDef d;
    d.name = "sparklehome.png";
    d.w = d.h = kSide;
    d.longPx = px;
    // No margin: the canvas is the square itself, its corners left clear by the tile.
    d.opaque = true;
    // The web icon's outline at 512 pixels, and never under one pixel, so the small icons keep theirs.
    d.outlinePx = std::max(1.0, px / 100.0);
    const bool small = px <= 24;
    d.draw = [small](Cv& c) { paintIcon(c, small); };
    return d;
}

bool writePng(const PictureDef& def, const std::string& path) {
    cairo_surface_t* s = render(def);
    const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st == CAIRO_STATUS_SUCCESS) return true;
    warn("assets", "cannot write %s: %s", path.c_str(), cairo_status_to_string(st));
    return false;
}

bool writeSvg(const PictureDef& def, const std::string& path) {
    cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), kSide, kSide);
    cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(s);
    paintInto(cr, def);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    const cairo_status_t st = cairo_surface_status(s);
    cairo_surface_destroy(s);
    if (st == CAIRO_STATUS_SUCCESS) return true;
    warn("assets", "cannot write %s: %s", path.c_str(), cairo_status_to_string(st));
    return false;
}

}  // namespace

const std::vector<int>& desktopIconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

bool writeDesktopIcons(const std::string& dir) {
    namespace fs = std::filesystem;
    bool ok = true;
    std::error_code ec;
    for (int px : desktopIconSizes()) {
        const std::string size = std::to_string(px);
        const fs::path apps = fs::path(dir) / "hicolor" / (size + "x" + size) / "apps";
        fs::create_directories(apps, ec);
        ok = writePng(iconAt(px), (apps / "sparklehome.png").string()) && ok;
    }
    const fs::path scalable = fs::path(dir) / "hicolor" / "scalable" / "apps";
    fs::create_directories(scalable, ec);
    return writeSvg(iconAt(int(kSide)), (scalable / "sparklehome.svg").string()) && ok;
}

}  // namespace gen
