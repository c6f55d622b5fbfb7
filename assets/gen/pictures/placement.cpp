// Fitting pictures to their places (see placement.h).
#include "placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "room_layout.h"
#include "warn.h"

namespace gen {

// Measures what a picture really paints by rendering it and scanning the pixels, then edits its
// definition so the drawing sits right in its room. Moves and padding go through one helper that
// enlarges the box and wraps the draw callback, so edits stack up on the same definition. Standing
// a picture may shrink it, margins included, so finger padding belongs after it.
Extent paintedExtent(const PictureDef& def) {
    cairo_surface_t* s = render(def);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Extent e;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            if ((px >> 24) < 24) continue;
            // The first painted pixel seeds the box; otherwise the zeros in x0 and y0 would win
            // every min. The far edges are exclusive, so one pixel at 5 spans 5 to 6.
            if (e.empty) e = {double(x), double(y), double(x + 1), double(y + 1), false};
            e.x0 = std::min(e.x0, double(x));
            e.y0 = std::min(e.y0, double(y));
            e.x1 = std::max(e.x1, double(x + 1));
            e.y1 = std::max(e.y1, double(y + 1));
        }
    cairo_surface_destroy(s);
    return e;
}

namespace {

// Adds transparent design units around the drawing: `left` and `top` move it, the totals grow
// the box. The pixels per unit stay, so the drawing keeps its size.
void grow(PictureDef& def, double left, double top, double right, double bottom) {
    // Taken before the box changes, because unitPx divides by the box's longer side.
    const double unit = unitPx(def);
    // A copy, since def.draw is replaced next and the new callback must call the old one, not
    // itself.
    auto draw = def.draw;
    def.draw = [draw, left, top](Cv& c) {
        c.save();
        c.translate(left, top);
        draw(c);
        c.restore();
    };
    def.w += left + right;
    def.h += top + bottom;
    // A 100 x 50 box at 100 px that gains 60 units of height becomes 100 x 110 and needs 110 px to
    // stay at 1 px per unit.
    if (def.longPx > 0) def.longPx = unit * std::max(def.w, def.h);
}

}  // namespace

void shiftArt(PictureDef& def, double rightPx, double upPx) {
    const double unit = unitPx(def);
    // Doubled because growing one side also moves the centre by half the growth: 20 px added on
    // the left leave the drawing 10 px right of the new centre.
    const double dx = 2 * std::fabs(rightPx) / unit, dy = 2 * std::fabs(upPx) / unit;
    grow(def, rightPx > 0 ? dx : 0, upPx < 0 ? dy : 0, rightPx < 0 ? dx : 0, upPx > 0 ? dy : 0);
}

void padTo(PictureDef& def, double minW, double minH) {
    const double unit = unitPx(def);
    const double dx = std::max(0.0, (minW - canvasWidth(def)) / unit / 2);
    const double dy = std::max(0.0, (minH - canvasHeight(def)) / unit / 2);
    if (dx > 0 || dy > 0) grow(def, dx, dy, dx, dy);
}

void standOn(PictureDef& def, double centreY, double floorY, double ceilingY) {
    Extent e = paintedExtent(def);
    if (e.empty) return;
    // The outline keeps its pixel width, so a shrunk drawing is measured again.
    for (int pass = 0; pass < 3 && e.y1 - e.y0 > ceilingY - floorY; ++pass) {
        const double k = (ceilingY - floorY) / (e.y1 - e.y0);
        // A size of 0 means 1 px per unit and cannot be scaled, so it is first written out as the
        // equal explicit size.
        if (def.longPx <= 0) def.longPx = std::max(def.w, def.h);
        def.longPx *= k;
        e = paintedExtent(def);
    }
    // Layer heights go up, canvas rows go down. With centre 300, a canvas 100 tall and e.y1 of 95,
    // the painted bottom is at 300 + 50 - 95 = 255.
    const double bottom = centreY + canvasHeight(def) / 2.0 - e.y1;
    shiftArt(def, 0, floorY - bottom);
}

void standOn(Pictures& all, const std::string& name, double floorY, double ceilingY) {
    auto it = std::find_if(all.begin(), all.end(), [&](const PictureDef& d) { return d.name == name; });
    if (it == all.end()) {
        warn("assets", "no picture %s to stand", name.c_str());
        return;
    }
    const double centre = ornamentCentreY(name), reach = panelReach(name);
    if (floorY < centre - reach)
        warn("assets", "%s: its floor at %.0f is too far under its centre %.0f for the panel's tray", name.c_str(),
             floorY, centre);
    standOn(*it, centre, floorY, std::min(ceilingY, centre + reach));
}

double ornamentCentreY(const std::string& name) {
    for (const RoomLayout& r : roomLayouts())
        for (const Placed& p : r.ornaments)
            if (p.name == name) return p.y;
    return 0;
}

double panelReach(const std::string& name) {
    const double trayHalf = 65;
    // The smallest reach over all the ornament's uses wins; one that no room places keeps 1e9, in
    // effect no limit.
    double reach = 1e9;
    for (const RoomLayout& r : roomLayouts())
        for (const Placed& p : r.ornaments)
            if (p.name == name) reach = std::min(reach, trayHalf / p.pageScale);
    return reach;
}

void padOrnamentsForFingers(Pictures& all) {
    const double finger = 48, squeeze = 0.8;
    for (const RoomLayout& r : roomLayouts())
        for (const Placed& p : r.ornaments) {
            auto it = std::find_if(all.begin(), all.end(), [&](const PictureDef& d) { return d.name == p.name; });
            if (it == all.end()) {
                warn("assets", "no picture for the ornament %s", p.name.c_str());
                continue;
            }
            // One pixel over, so that rounding in the scene's scales cannot take it under.
            padTo(*it, std::ceil(finger / squeeze / p.pageScale) + 1, std::ceil(finger / p.pageScale) + 1);
        }
}

}  // namespace gen
