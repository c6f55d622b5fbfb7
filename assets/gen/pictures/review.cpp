// Review pictures: the contact sheet and the room previews (see review.h).
#include "review.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "compose.h"
#include "placement.h"
#include "warn.h"

namespace gen {

namespace {

// Paints pictures for people to look at and writes them as PNG files. The contact sheet reads back
// the PNGs already on disk, while the room and menu views paint straight from the definitions.
// Layer points have y going up and x squeezed to 0.8 about 512, so the helpers here turn them into
// 1024 x 768 view pixels with y going down. Each writer owns its surface, frees it after saving
// and reports whether the save worked.
constexpr int kCellW = 190, kCellH = 205, kImage = 170, kColumns = 12;

// Leaves the surface to the caller, which destroys it whether or not the write succeeded.
bool save(cairo_surface_t* s, const std::string& path) {
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        warn("assets", "cannot write %s: %s", path.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

// The named room's layout, or null after a warning.
const RoomLayout* findRoom(const std::string& scene) {
    // The result points into the static table behind roomLayouts, so it stays valid and nobody
    // frees it.
    for (const RoomLayout& r : roomLayouts())
        if (r.scene == scene) return &r;
    warn("assets", "no room called %s", scene.c_str());
    return nullptr;
}

// Checkerboard under the cell so transparent parts show.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    const double k = 10;
    for (int j = 0; j * k < h; ++j)
        for (int i = 0; i * k < w; ++i) {
            double g = ((i + j) % 2) ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, g, g, g);
            // The last column and row are cut to what is left of the area, so a size that is no
            // multiple of 10 does not spill over.
            cairo_rectangle(cr, x + i * k, y + j * k, std::min(k, w - i * k), std::min(k, h - j * k));
            cairo_fill(cr);
        }
}

}  // namespace

bool writeContactSheet(const Pictures& all, const std::string& assetDir, const std::string& path) {
    // Rounds up, so a part-filled row counts: 25 pictures give 36 / 12 = 3 rows.
    const int rows = int(all.size() + kColumns - 1) / kColumns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellW, rows * kCellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (size_t i = 0; i < all.size(); ++i) {
        // Picture 13 falls in column 1 of row 1, at x = 200 and y = 211. The image and its two
        // caption lines end 202 below the cell's top, inside the 205.
        const double x = double(i % kColumns) * kCellW + 10, y = double(i / kColumns) * kCellH + 6;
        checker(cr, x, y, kImage, kImage);
        // On failure cairo returns an error surface, not null, so the size queries and the destroy
        // below still work and the caption reads 0 x 0.
        cairo_surface_t* img = cairo_image_surface_create_from_png((assetDir + "/" + all[i].name).c_str());
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS && w > 0 && h > 0) {
            // Capped at 1, so small pictures keep their true size. One of 340 x 100 gets 0.5 and
            // is centred as 170 x 50.
            double k = std::min(1.0, std::min(double(kImage) / w, double(kImage) / h));
            cairo_save(cr);
            cairo_translate(cr, x + (kImage - w * k) / 2, y + (kImage - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            // An unreadable picture costs only its image: the cell keeps its caption, and the
            // function's result depends on saving the sheet alone.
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
    bool ok = save(sheet, path);
    cairo_surface_destroy(sheet);
    return ok;
}

bool writeRoomPreview(const Pictures& all, const std::string& scene, const std::string& path) {
    const RoomLayout* room = findRoom(scene);
    if (!room) return false;
    // Left: the tidy room; right: the room as it opens, with rubbish, dust, dustbin and buttons.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * 1024 + 20, 768);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_paint(cr);
    composeRoom(cr, *room, all, {true, false, false});
    // One view of 1024 plus the 20 pixel gap, which keeps the dark fill.
    cairo_translate(cr, 1044, 0);
    cairo_rectangle(cr, 0, 0, 1024, 768);
    // Keeps whatever the second room paints outside its view out of the gap and the left-hand
    // room.
    cairo_clip(cr);
    composeRoom(cr, *room, all, {false, true, true});
    cairo_destroy(cr);
    bool ok = save(s, path);
    cairo_surface_destroy(s);
    return ok;
}

namespace {

// Outlines, in view space, the layer rectangle that spans x0..x1 and y0..y1 about the layer
// point (cx, cy), squeezed as the game squeezes its layers.
void outline(cairo_t* cr, double cx, double cy, double x0, double y0, double x1, double y1, double r, double g,
             double b, bool dashed) {
    cairo_save(cr);
    // Only x is squeezed, about the view's middle: a layer x of 112 becomes 512 - 400 * 0.8 = 192.
    const double left = 512 + (cx + x0 - 512) * 0.8, right = 512 + (cx + x1 - 512) * 0.8;
    // The layer's upper edge, cy + y1, becomes the rectangle's top, since y turns over against
    // 768.
    cairo_rectangle(cr, left, 768 - cy - y1, right - left, y1 - y0);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_line_width(cr, dashed ? 1.5 : 2);
    const double dash[] = {6, 4};
    // A dash count of 0 makes the line solid, so the array is then ignored.
    cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

bool writeRoomBoxes(const Pictures& all, const std::string& scene, const std::string& path) {
    const RoomLayout* room = findRoom(scene);
    if (!room) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(s);
    composeRoom(cr, *room, all, {true, false, false});
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    for (size_t i = 0; i < room->ornaments.size(); ++i) {
        const Placed& p = room->ornaments[i];
        const PictureDef* def = find(all, p.name);
        // Skipped without a number; the others keep their index in the room's list, so a label
        // still finds its table entry.
        if (!def) continue;
        const double w = canvasWidth(*def), h = canvasHeight(*def);
        // The silhouette's box: the node at its target, scale 1, what the drop is tested against.
        outline(cr, p.x, p.y, -w / 2, -h / 2, w / 2, h / 2, 0.1, 0.45, 1.0, true);
        // The ornament as painted; mirrored pictures paint their extent the other way round.
        const Extent e = paintedExtent(*def);
        if (!e.empty) {
            // For a canvas 100 wide painted from 10 to 60, the plain extent is -40 to 10 about the
            // centre and the mirrored one -10 to 40.
            const double x0 = p.mirrored ? w / 2 - e.x1 : e.x0 - w / 2, x1 = p.mirrored ? w / 2 - e.x0 : e.x1 - w / 2;
            outline(cr, p.x, p.y, x0, h / 2 - e.y1, x1, h / 2 - e.y0, 1.0, 0.15, 0.3, false);
        }
        char label[24];
        // Room for the 20 digits of the largest 64-bit index and the end mark.
        std::snprintf(label, sizeof label, "%zu", i);
        // Just inside the dashed box's top left corner, 3 right and 13 down, as text is placed by
        // its baseline.
        const double lx = 512 + (p.x - w / 2 - 512) * 0.8 + 3, ly = 768 - p.y - h / 2 + 13;
        // The white copy goes first, one pixel off, so that the blue number stays readable on dark
        // art.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, lx + 1, ly + 1);
        cairo_show_text(cr, label);
        cairo_set_source_rgb(cr, 0.1, 0.2, 0.7);
        cairo_move_to(cr, lx, ly);
        cairo_show_text(cr, label);
    }
    cairo_destroy(cr);
    bool ok = save(s, path);
    cairo_surface_destroy(s);
    return ok;
}

namespace {

// Paints def with its anchor at the layer point (x, y), rotated clockwise by rotDeg.
void put(cairo_t* cr, const Pictures& all, const char* name, double x, double y, double ax = 0.5,
         double ay = 0.5, double rotDeg = 0, double sx = 1) {
    // A picture that is not in the list is left out without a warning, and the preview is still
    // written.
    const PictureDef* def = find(all, name);
    if (!def) return;
    cairo_save(cr);
    cairo_translate(cr, x, 768 - y);
    cairo_rotate(cr, rotDeg * M_PI / 180);
    cairo_scale(cr, sx, 1);
    // The anchor is a fraction from the bottom left: ay 0 is the bottom edge, 1 the top. This is
    // the last transform set, so it applies first, and the scale and rotation turn about the
    // anchor.
    cairo_translate(cr, -canvasWidth(*def) * ax, -canvasHeight(*def) * (1 - ay));
    paintInto(cr, *def);
    cairo_restore(cr);
}

void squeeze(cairo_t* cr) {
    // Moves 512 to the origin, scales there and moves it back, so the centre stays put while layer
    // x -128 lands on 0 and 1152 on 1024. Must come before the puts it is to affect.
    cairo_translate(cr, 512, 0);
    cairo_scale(cr, 0.8, 1);
    cairo_translate(cr, -512, 0);
}

}  // namespace

bool writeMenuPreviews(const Pictures& all, const std::string& dir) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(s);
    squeeze(cr);
    put(cr, all, "MS_background.png", 512, 384, 0.5, 0.5, 0, 1.27);
    const PictureDef* title = find(all, "Ms_title.png");
    put(cr, all, "Ms_title.png", 512, 800, 0.5, 1);
    // The title hangs by its top centre at (512, 800), so half its width to the left and its full
    // height below give the corner.
    if (title) {
        // The title's children sit in its own space, measured from its bottom-left corner.
        const double left = 512 - canvasWidth(*title) / 2.0, bottom = 800 - canvasHeight(*title);
        // Anchored at its bottom centre, so the 30 degrees swing it about its foot.
        put(cr, all, "B_PanelItem3.png", left + 335, bottom + 85, 0.5, 0, 30);
        put(cr, all, "B_PanelItem4.png", left + 12, bottom + 106);
    }
    put(cr, all, "MS_Character.png", 496, 324);
    put(cr, all, "more-appss.png", 338, 91);
    put(cr, all, "share.png", 522, 91);
    put(cr, all, "Sound-On.png", 710, 91);
    put(cr, all, "MS_rays.png", 522, 291);
    put(cr, all, "MS_play-button.png", 522, 291);
    cairo_destroy(cr);
    bool ok = save(s, dir + "/preview_MainScreen.png");

    // The surface is used again with a new context, whose transform starts plain, so the squeeze
    // is set again. Nothing clears the title screen, so this background has to cover it.
    cr = cairo_create(s);
    squeeze(cr);
    put(cr, all, "level bg.png", 512, 384, 0.5, 0.5, 0, 1.27);
    const double spots[5][2] = {{192, 820}, {204, 412}, {570, 770}, {943, 770}, {953, 412}};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Level" + std::to_string(i + 1) + ".png";
        put(cr, all, name.c_str(), spots[i][0], spots[i][1], 0.5, 1);
    }
    put(cr, all, "home.png", -40, 678);
    cairo_destroy(cr);
    // The save stands before the && so that the second file is written even when the first one
    // failed.
    ok = save(s, dir + "/preview_LevelScreen.png") && ok;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace gen
