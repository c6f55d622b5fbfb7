// Paints a room as the game shows it (see compose.h).
#include "compose.h"

#include <algorithm>

#include "warn.h"

namespace gen {

namespace {

// Paints def centred on the layer point (x, y); anchorY 0.5 is the centre, 1 the top.
void place(cairo_t* cr, const Pictures& all, const std::string& name, double x, double y,
           bool mirrored, double scale = 1, double anchorY = 0.5) {
    const PictureDef* def = find(all, name);
    // A missing picture costs only itself: the rest of the room is still painted.
    if (!def) {
        warn("assets", "preview: no picture %s", name.c_str());
        return;
    }
    cairo_save(cr);
    // Layer y counts upwards and Cairo's rows downwards, so y = 80 lands on row 688.
    cairo_translate(cr, x, 768 - y);
    cairo_scale(cr, mirrored ? -scale : scale, scale);
    // This shift acts on the picture before the scale and move above, so mirroring and scaling
    // happen about the anchor point and the picture stays in place.
    cairo_translate(cr, -canvasWidth(*def) / 2.0, -canvasHeight(*def) * (1 - anchorY));
    paintInto(cr, *def);
    cairo_restore(cr);
}

std::vector<Placed> byDepth(std::vector<Placed> v) {
    // The sort is stable, so items of equal depth keep their list order: ornaments, then dust,
    // then rubbish.
    std::stable_sort(v.begin(), v.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    return v;
}

}  // namespace

void composeRoom(cairo_t* cr, const RoomLayout& room, const Pictures& all, ComposeParts parts) {
    cairo_save(cr);
    if (parts.squeeze) {
        // Scaling about 512 maps x to 512 + 0.8 * (x - 512), which brings -128 to 0 and 1152 to
        // 1024.
        cairo_translate(cr, 512, 0);
        cairo_scale(cr, 0.8, 1);
        cairo_translate(cr, -512, 0);
    }
    place(cr, all, room.background, 512, 384, false);
    std::vector<Placed> items;
    if (parts.ornaments) items.insert(items.end(), room.ornaments.begin(), room.ornaments.end());
    if (parts.mess) {
        items.insert(items.end(), room.dust.begin(), room.dust.end());
        items.insert(items.end(), room.rubbish.begin(), room.rubbish.end());
    }
    for (const Placed& p : byDepth(items)) place(cr, all, p.name, p.x, p.y, p.mirrored);
    if (parts.tools) {
        // These stay inside the squeeze, which brings x = -60 to 54.4, within the view.
        place(cr, all, "B_PanelItem1.png", -60, 80, false);
        place(cr, all, "B_PanelItem1_1.png", -60, 80, false);
        place(cr, all, "setting_Menu.png", -50, 688, false, 0.8);
        place(cr, all, "video ads.png", 80, 688, false, 0.8);
        place(cr, all, "Setting_Camera.png", -50, 558, false, 0.8);
    }
    cairo_restore(cr);
}

}  // namespace gen
