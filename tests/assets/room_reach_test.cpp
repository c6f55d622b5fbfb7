// Everything a child must touch in a room shows whole in the window, in a 1280 x 768 and a
// 1024 x 768 window: each piece of rubbish at whatever tilt the room gives it, each tool and the
// dustbin at their homes, and the room's buttons. A piece of rubbish also shows clear of the art
// that draws over it while it lies there (the floor-dust piles, the cobwebs of white dust, the
// buttons and the dustbin). What
// a picture paints is read from its own pixels and placed by the node's own transform, so a
// drawing that runs off the screen is caught whatever its box. The spray shows its mist where it
// cleans.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "cleaning/stages.h"
#include "engine/sprite.h"
#include "manifest.h"
#include "tests/support/game_world.h"

namespace {

// A piece may lose this share of its paint under art drawn over it and still be seen and taken.
constexpr double kMostHidden = 0.25;

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// A picture's pixels as the node's content space sees them: points at pixel centres, y up.
struct Paint {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;     // row 0 at the top
    std::vector<eng::Vec2> edge;    // painted pixels with an unpainted neighbour
    std::vector<eng::Vec2> sample;  // every other painted pixel each way
    uint8_t at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : alpha[size_t(y * w + x)]; }
};

constexpr uint8_t kPaints = 24;  // alpha above this paints
constexpr uint8_t kCovers = 128; // alpha above this hides what lies below

const Paint& paintOf(const std::string& name) {
    static std::map<std::string, Paint> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Paint& p = cache[name];
    SDL_Surface* raw = IMG_Load(assets_test::assetPath(name).c_str());
    if (!raw) return p;
    Surface s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    p.w = s->w;
    p.h = s->h;
    p.alpha.resize(size_t(p.w * p.h));
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            p.alpha[size_t(y * p.w + x)] = static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (p.at(x, y) <= kPaints) continue;
            const eng::Vec2 c(float(x) + 0.5f, float(p.h - y) - 0.5f);
            if (p.at(x - 1, y) <= kPaints || p.at(x + 1, y) <= kPaints || p.at(x, y - 1) <= kPaints ||
                p.at(x, y + 1) <= kPaints)
                p.edge.push_back(c);
            if (x % 2 == 0 && y % 2 == 0) p.sample.push_back(c);
        }
    return p;
}

// Content points of a node are its picture's pixels scaled to its content size.
eng::Vec2 contentPoint(const eng::Sprite* node, const Paint& p, eng::Vec2 pixel) {
    const eng::Size size = node->getContentSize();
    return {pixel.x * size.width / float(p.w), pixel.y * size.height / float(p.h)};
}

struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Where the node paints in its parent's space.
Extent extentOf(const eng::Sprite* node, const Paint& p) {
    Extent e;
    const eng::Affine& m = node->getNodeToParentTransform();
    for (eng::Vec2 px : p.edge) {
        const eng::Vec2 q = m.apply(contentPoint(node, p, px));
        e.x0 = std::min(e.x0, q.x);
        e.x1 = std::max(e.x1, q.x);
        e.y0 = std::min(e.y0, q.y);
        e.y1 = std::max(e.y1, q.y);
    }
    return e;
}

std::string describe(const Extent& e) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "x %.0f..%.0f, y %.0f..%.0f", e.x0, e.x1, e.y0, e.y1);
    return buf;
}

// The part of the scene layer the window shows: the design area (exact fit) in layer space.
Extent windowInLayer(const eng::Node& layer) {
    const eng::Vec2 a = layer.convertToNodeSpace({0, 0}), b = layer.convertToNodeSpace({1024, 768});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool inside(const Extent& e, const Extent& window) {
    const float slack = 0.5f;
    return e.x0 >= window.x0 - slack && e.x1 <= window.x1 + slack && e.y0 >= window.y0 - slack &&
           e.y1 <= window.y1 + slack;
}

// Art that draws over the rubbish: the node and its picture.
struct Cover {
    const eng::Sprite* node;
    std::string picture, what;
};

// The share of the piece's paint that opaque pixels of `cover` hide.
double hiddenShare(const eng::Sprite* piece, const Paint& p, const Cover& cover) {
    const Paint& c = paintOf(cover.picture);
    if (p.sample.empty() || c.w == 0) return 0;
    const eng::Affine toCover = cover.node->getNodeToParentTransform().inverse() * piece->getNodeToParentTransform();
    const eng::Size size = cover.node->getContentSize();
    int hidden = 0;
    for (eng::Vec2 px : p.sample) {
        const eng::Vec2 q = toCover.apply(contentPoint(piece, p, px));
        const int x = int(std::floor(q.x * float(c.w) / size.width));
        const int y = c.h - 1 - int(std::floor(q.y * float(c.h) / size.height));
        hidden += c.at(x, y) > kCovers;
    }
    return double(hidden) / double(p.sample.size());
}

// Whether `over` draws above `under`, both children of one layer: by z-order, then by the order
// they were added.
bool drawsAbove(const eng::Node* over, const eng::Node* under, const eng::Node& layer) {
    if (over->getLocalZOrder() != under->getLocalZOrder()) return over->getLocalZOrder() > under->getLocalZOrder();
    const auto& kids = layer.getChildren();
    const auto a = std::find(kids.begin(), kids.end(), over), b = std::find(kids.begin(), kids.end(), under);
    return a > b;
}

struct Window {
    int w, h;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.w << "x" << w.h; }

class RoomReach : public ::testing::TestWithParam<Window> {};

TEST_P(RoomReach, EveryThingAChildTouchesShowsWholeInTheWindowAndPiecesShowClearOfTheArtOverThem) {
    const Window win = GetParam();
    const std::string size = std::to_string(win.w) + "x" + std::to_string(win.h) + ", ";
    for (int level = 1; level <= 5; ++level) {
        GameWorld::Options options;
        options.width = win.w;
        options.height = win.h;
        GameWorld world(options);
        world.run(createRoomScene(level));
        auto* scene = dynamic_cast<CleaningScene*>(world.layer());
        ASSERT_NE(scene, nullptr) << "room " << level;
        const RoomContent& room = scene->content();
        const RoomView view(*scene);
        const std::string where = size + room.className + ": ";
        const Extent window = windowInLayer(*scene);

        // The tools and the dustbin at their homes, the buttons where they stand.
        struct Thing {
            eng::Sprite* node;
            std::string picture, what;
            eng::Vec2 at;
        };
        std::vector<Thing> things = {
            {scene->panelItems.at(0), "B_PanelItem1.png", "the dustbin", {70 - scene->wideOffset, 80}},
            {scene->panelItems.at(cleaning::kTapSlot), "B_PanelItem3.png", "the tap tool", view.toolHome(cleaning::kTapSlot)},
            {scene->panelItems.at(cleaning::kSoapSlot), "B_PanelItem4.png", "the soap", view.toolHome(cleaning::kSoapSlot)},
            {scene->panelItems.at(cleaning::kSpraySlot), "B_PanelItem5.png", "the spray", view.toolHome(cleaning::kSpraySlot)},
            {scene->menuButton, "setting_Menu.png", "the menu button", scene->menuButton->getPosition()},
            {scene->videoButton, "video ads.png", "the video button", scene->videoButton->getPosition()},
            {scene->cameraButton, "Setting_Camera.png", "the camera button", scene->cameraButton->getPosition()},
        };
        for (Thing& t : things) {
            const eng::Vec2 was = t.node->getPosition();
            t.node->setPosition(t.at);
            const Extent e = extentOf(t.node, paintOf(t.picture));
            t.node->setPosition(was);
            EXPECT_TRUE(inside(e, window)) << where << t.what << " (" << t.picture << ") paints at " << describe(e)
                                           << ", past the window's " << describe(window);
        }

        // Each piece of rubbish, at every tilt the room can give it.
        std::vector<Cover> covers;
        for (int k = 1; k <= kFloorDustPieces; ++k)
            covers.push_back({view.floorDust(k), kFloorDustPictures[k - 1], "floor dust " + std::to_string(k)});
        for (int k = 1; k <= kWhiteDustPieces; ++k)
            covers.push_back({view.whiteDust(k), kWhiteDustPictures[k - 1], "white dust " + std::to_string(k)});
        covers.push_back({scene->menuButton, "setting_Menu.png", "the menu button"});
        covers.push_back({scene->videoButton, "video ads.png", "the video button"});
        covers.push_back({scene->cameraButton, "Setting_Camera.png", "the camera button"});
        covers.push_back({scene->panelItems.at(0), "B_PanelItem1.png", "the dustbin"});
        for (size_t i = 0; i < room.rubbish.size(); ++i) {
            eng::Sprite* piece = scene->dustbinItems.at(i);
            const std::string name = room.rubbish[i].picture;
            const Paint& p = paintOf(name);
            ASSERT_FALSE(p.edge.empty()) << name << " paints nothing";
            const float tilt = piece->getRotation();
            std::string off, under;
            for (int deg = 60; deg < 360; deg += 3) {
                piece->setRotation(float(deg));
                const Extent e = extentOf(piece, p);
                if (off.empty() && !inside(e, window))
                    off = " tilted " + std::to_string(deg) + " paints at " + describe(e);
                for (const Cover& c : covers) {
                    if (deg % 15 != 0 || !under.empty() || !drawsAbove(c.node, piece, *scene)) continue;
                    const double share = hiddenShare(piece, p, c);
                    if (share > kMostHidden)
                        under = " tilted " + std::to_string(deg) + " is " + std::to_string(int(share * 100 + 0.5)) +
                                "% hidden under " + c.what;
                }
            }
            piece->setRotation(tilt);
            const std::string what = where + "rubbish " + std::to_string(i) + " (" + name + ")";
            EXPECT_TRUE(off.empty()) << what << off << ", past the window's " << describe(window);
            EXPECT_TRUE(under.empty()) << what << under;
        }
    }
}

// The spray cleans through a hidden box below the finger, so its picture shows its mist there:
// held away from the dust, the spray paints at the box's middle and a little either side of it,
// and nothing below the box.
TEST(SprayMist, TheSprayPaintsItsMistWhereItCleans) {
    const Paint& spray = paintOf("B_PanelItem5.png");
    ASSERT_FALSE(spray.edge.empty());
    for (int level = 1; level <= 5; ++level) {
        GameWorld world;
        world.run(createRoomScene(level));
        auto* scene = dynamic_cast<CleaningScene*>(world.layer());
        ASSERT_NE(scene, nullptr);
        const RoomView view(*scene);
        eng::Sprite* tool = scene->panelItems.at(cleaning::kSpraySlot);
        tool->setPosition(view.toolHome(cleaning::kSpraySlot));
        world.wait(2.5f);
        const eng::Rect box = tool->getBoundingBox();
        world.down({box.getMidX(), box.getMaxY() - 100});
        world.move({480, 470});
        world.runner().step();
        ASSERT_EQ(view.heldTool(), cleaning::kSpraySlot) << "room " << level << ": the spray was not taken";
        const eng::Rect reach = view.sprayReach()->getBoundingBox();
        const eng::Affine toSpray = tool->getNodeToParentTransform().inverse();
        const eng::Size size = tool->getContentSize();
        auto paints = [&](eng::Vec2 layerPoint) {
            const eng::Vec2 q = toSpray.apply(layerPoint);
            return spray.at(int(q.x * float(spray.w) / size.width), spray.h - 1 - int(q.y * float(spray.h) / size.height)) > kPaints;
        };
        const std::string where = "room " + std::to_string(level) + ": ";
        for (float dx : {-25.0f, 0.0f, 25.0f})
            EXPECT_TRUE(paints({reach.getMidX() + dx, reach.getMidY()}))
                << where << "no mist at " << dx << " from the middle of the box the spray cleans through";
        const Extent e = extentOf(tool, spray);
        EXPECT_GE(e.y0, reach.getMinY() - 2) << where << "the spray paints down to y " << e.y0 << ", below its reach at "
                                              << reach.getMinY();
        world.up({480, 470});
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RoomReach, ::testing::Values(Window{1280, 768}, Window{1024, 768}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
