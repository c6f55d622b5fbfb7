// Ornaments stay where they belong, measured on what the game builds: every placed ornament
// paints inside the room picture, and every ornament a panel page shows paints inside the
// panel's tray. What a picture paints is taken from its own pixels, so a drawing that runs off
// its place is caught whatever its box.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "engine/sprite.h"
#include "manifest.h"
#include "panel_pages.h"
#include "tests/support/game_world.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface loadRgba(const std::string& name) {
    SDL_Surface* raw = IMG_Load(assets_test::assetPath(name).c_str());
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return Surface(rgba, SDL_FreeSurface);
}

const uint8_t* at(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// The part of the picture that paints (alpha over 24), as shares of its width and height with
// y counted from the bottom, the way a node's box is.
struct Share {
    double x0 = 1, y0 = 1, x1 = 0, y1 = 0;
};

Share paints(const std::string& name) {
    static std::map<std::string, Share> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Share out;
    if (Surface s = loadRgba(name)) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                if (at(s.get(), x, y)[3] <= 24) continue;
                out.x0 = std::min(out.x0, double(x) / s->w);
                out.x1 = std::max(out.x1, double(x + 1) / s->w);
                out.y0 = std::min(out.y0, double(s->h - y - 1) / s->h);
                out.y1 = std::max(out.y1, double(s->h - y) / s->h);
            }
    }
    cache[name] = out;
    return out;
}

// What the node paints, in its parent's space.
eng::Rect painted(const eng::Sprite* node, const std::string& picture, bool mirrored) {
    const eng::Rect box = node->getBoundingBox();
    Share s = paints(picture);
    if (mirrored) s = {1 - s.x1, s.y0, 1 - s.x0, s.y1};
    return eng::Rect(box.origin.x + float(s.x0) * box.size.width, box.origin.y + float(s.y0) * box.size.height,
                     float(s.x1 - s.x0) * box.size.width, float(s.y1 - s.y0) * box.size.height);
}

std::string describe(const eng::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "x %.0f..%.0f, y %.0f..%.0f", r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY());
    return buf;
}

bool inside(const eng::Rect& r, float x0, float y0, float x1, float y1) {
    const float slack = 0.5f;
    return r.getMinX() >= x0 - slack && r.getMaxX() <= x1 + slack && r.getMinY() >= y0 - slack &&
           r.getMaxY() <= y1 + slack;
}

// The cream tray inside the panel's frame: the rows of the picture's middle column that are
// cream, as shares of its height from the bottom.
std::pair<double, double> trayRows() {
    Surface s = loadRgba("Decorationpenal.png");
    if (!s) return {0, 0};
    double lo = 1, hi = 0;
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* p = at(s.get(), s->w / 2, y);
        // Cream, lighter at the top and shaded towards the bottom; the wood frame is far less green.
        const bool cream = p[3] > 250 && p[0] > 200 && p[1] > 190 && p[2] > 150;
        if (!cream) continue;
        lo = std::min(lo, double(s->h - y - 1) / s->h);
        hi = std::max(hi, double(s->h - y) / s->h);
    }
    return {lo, hi};
}

TEST(OrnamentPlaces, PlacedOrnamentsPaintInsideTheRoomAndPanelOrnamentsInsideTheTray) {
    const auto tray = trayRows();
    ASSERT_LT(tray.first, tray.second) << "no cream tray found in Decorationpenal.png";
    for (int level = 1; level <= 5; ++level) {
        GameWorld world;
        world.run(createRoomScene(level));
        auto* scene = dynamic_cast<CleaningScene*>(world.layer());
        ASSERT_NE(scene, nullptr);
        const RoomContent& room = scene->content();
        const RoomView view(*scene);
        const std::string where = "room " + std::to_string(level) + ", ornament ";
        // The room picture spans layer x -128..1152 (the 0.8 squeeze fits it to the window) and
        // y 0..768.
        for (size_t i = 0; i < room.ornaments.size(); ++i) {
            const OrnamentEntry& o = room.ornaments[i];
            const eng::Rect r = painted(view.silhouette(int(i)), o.picture, o.mirrored);
            EXPECT_TRUE(inside(r, -128, 0, 1152, 768)) << where << i << " (" << o.picture << ") paints at "
                                                       << describe(r) << ", off the room picture";
        }
        const eng::Rect bar = view.panelBar()->getBoundingBox();
        const float trayBottom = bar.getMinY() + float(tray.first) * bar.size.height;
        const float trayTop = bar.getMinY() + float(tray.second) * bar.size.height;
        assets_test::eachPanelOrnament(world, *scene, [&](int i, const std::string& when) {
            const OrnamentEntry& o = room.ornaments[size_t(i)];
            const eng::Rect r = painted(view.ornament(i), o.picture, o.mirrored);
            EXPECT_TRUE(inside(r, bar.getMinX(), trayBottom, bar.getMaxX(), trayTop))
                << where << i << " (" << o.picture << ") " << when << " paints at " << describe(r)
                << ", past the tray (y " << trayBottom << ".." << trayTop << ")";
        });
    }
}

}  // namespace
