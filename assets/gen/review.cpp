// Review pictures: the contact sheet and the room previews (see review.h).
#include "review.h"

#include <algorithm>
#include <cmath>

#include "compose.h"
#include "warn.h"

namespace gen {

namespace {

// Makes two kinds of overview image for a person to look at and writes them as PNG files through
// save. The contact sheet reads finished pictures back from the asset folder, so those files have
// to be written before it runs. The room preview instead hands the picture list to composeRoom,
// which paints the same room twice in different states.
constexpr int kCellW = 190, kCellH = 205, kImage = 170, kColumns = 12;

bool save(cairo_surface_t* s, const std::string& path) {
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        warn("assets", "cannot write %s: %s", path.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

// Checkerboard under the cell so transparent parts show.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    const double k = 10;
    for (int j = 0; j * k < h; ++j)
        for (int i = 0; i * k < w; ++i) {
            double g = ((i + j) % 2) ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, g, g, g);
            // Squares in the last column and row are trimmed, so the pattern never spills past w
            // and h when they are not multiples of 10.
            cairo_rectangle(cr, x + i * k, y + j * k, std::min(k, w - i * k), std::min(k, h - j * k));
            cairo_fill(cr);
        }
}

}  // namespace

bool writeContactSheet(const Pictures& all, const std::string& assetDir, const std::string& path) {
    // Rounds up so a part-filled row gets its space: 25 pictures give 36 / 12 = 3 rows, 24 give 2.
    const int rows = int(all.size() + kColumns - 1) / kColumns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellW, rows * kCellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (size_t i = 0; i < all.size(); ++i) {
        const double x = double(i % kColumns) * kCellW + 10, y = double(i / kColumns) * kCellH + 6;
        checker(cr, x, y, kImage, kImage);
        // On failure cairo returns an error surface rather than null, so the size queries give 0,
        // the label reads "0 x 0" and the surface is still destroyed below.
        cairo_surface_t* img = cairo_image_surface_create_from_png((assetDir + "/" + all[i].name).c_str());
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS && w > 0 && h > 0) {
            // The cap of 1 keeps small pictures at their own size. One of 600 x 256 gets k = 170 /
            // 600, about 0.28, and is centred in the square.
            double k = std::min(1.0, std::min(double(kImage) / w, double(kImage) / h));
            cairo_save(cr);
            cairo_translate(cr, x + (kImage - w * k) / 2, y + (kImage - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            warn("assets", "contact sheet: cannot read %s", all[i].name.c_str());
        }
        cairo_surface_destroy(img);
        char size[32];
        std::snprintf(size, sizeof size, "%d x %d", w, h);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, x, y + kImage + 13);
        cairo_show_text(cr, all[i].name.c_str());
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
        cairo_move_to(cr, x, y + kImage + 26);
        cairo_show_text(cr, size);
    }
    cairo_destroy(cr);
    // An unreadable picture is only warned about; the result tells whether the sheet itself was
    // written.
    bool ok = save(sheet, path);
    cairo_surface_destroy(sheet);
    return ok;
}

bool writeRoomPreview(const Pictures& all, const std::string& scene, const std::string& path) {
    const RoomLayout* room = nullptr;
    // The search runs to the end, so the last layout with a matching scene wins.
    for (const RoomLayout& r : roomLayouts())
        if (r.scene == scene) room = &r;
    if (!room) {
        warn("assets", "no room called %s", scene.c_str());
        return false;
    }
    // Left: the tidy room; right: the room as it opens, with rubbish, dust, dustbin and buttons.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * 1024 + 20, 768);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_paint(cr);
    composeRoom(cr, *room, all, {true, false, false});
    cairo_translate(cr, 1044, 0);
    // Set after the shift, so the clip is in the room's own coordinates and keeps the right room
    // out of the 20 wide gap and the left one.
    cairo_rectangle(cr, 0, 0, 1024, 768);
    cairo_clip(cr);
    composeRoom(cr, *room, all, {false, true, true});
    cairo_destroy(cr);
    bool ok = save(s, path);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace gen
