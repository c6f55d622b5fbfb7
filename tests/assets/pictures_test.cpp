// Every picture of the manifest decodes with SDL2_image to an RGBA surface of a sane size, with a
// transparent background (backgrounds: fully opaque), at the sizes the layout was planned for.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "manifest.h"

namespace {

using assets_test::assetPath;
using assets_test::manifestNames;
using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

const std::set<std::string> kBackgrounds = {"R_bg.png",        "Bathroombg.png", "K_bg.png",
                                            "FoodTablebg.png", "Hall_bg.png",    "MS_background.png",
                                            "level bg.png"};

// The picture as 32-bit RGBA, or null with the reason in `why`.
Surface load(const std::string& name, std::string& why) {
    SDL_Surface* raw = IMG_Load(assetPath(name).c_str());
    if (!raw) {
        why = IMG_GetError();
        return Surface(nullptr, SDL_FreeSurface);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) why = SDL_GetError();
    return Surface(rgba, SDL_FreeSurface);
}

uint8_t alphaAt(const SDL_Surface* s, int x, int y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

TEST_F(Pictures, DecodeToRgbaOfSaneSize) {
    const auto names = manifestNames(".png");
    ASSERT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        std::string why;
        Surface s = load(name, why);
        if (!s) {
            ADD_FAILURE() << name << ": missing or does not decode (" << why << ")";
            continue;
        }
        EXPECT_TRUE(s->w >= 16 && s->h >= 16 && s->w <= 2048 && s->h <= 2048)
            << name << ": odd size " << s->w << " x " << s->h;
        int opaque = 0;
        for (int y = 0; y < s->h; y += 2)
            for (int x = 0; x < s->w; x += 2) opaque += alphaAt(s.get(), x, y) > 200;
        EXPECT_GT(opaque, 0) << name << ": has nothing visible";
    }
}

TEST_F(Pictures, BackgroundsAreOpaqueAndEverythingElseStandsOnTransparency) {
    for (const std::string& name : manifestNames(".png")) {
        std::string why;
        Surface s = load(name, why);
        if (!s) continue;  // reported by DecodeToRgbaOfSaneSize
        if (kBackgrounds.count(name)) {
            int holes = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) holes += alphaAt(s.get(), x, y) != 255;
            EXPECT_EQ(holes, 0) << name << ": a background must be opaque";
            continue;
        }
        const int w = s->w - 1, h = s->h - 1;
        EXPECT_TRUE(alphaAt(s.get(), 0, 0) == 0 && alphaAt(s.get(), w, 0) == 0 && alphaAt(s.get(), 0, h) == 0 &&
                    alphaAt(s.get(), w, h) == 0)
            << name << ": corners must be transparent";
    }
}

// The sharp set: each picture's twin in "2x/" is exactly twice as wide and twice as tall, and is
// the same drawing: averaged back over 2 x 2 blocks it gives the plain picture, up to the few
// pixels where an edge falls differently on the finer grid.
TEST_F(Pictures, EachHasASharpTwinOfTheSameDrawingAtTwiceThePixels) {
    for (const std::string& name : manifestNames(".png")) {
        std::string why;
        Surface plain = load(name, why);
        if (!plain) continue;  // reported by DecodeToRgbaOfSaneSize
        Surface sharp = load("2x/" + name, why);
        if (!sharp) {
            ADD_FAILURE() << "2x/" << name << ": missing or does not decode (" << why << ")";
            continue;
        }
        ASSERT_EQ(sharp->w, 2 * plain->w) << name;
        ASSERT_EQ(sharp->h, 2 * plain->h) << name;
        // Colours weighed by their alpha: a nearly clear pixel's colour shows nothing.
        auto premultiplied = [](const SDL_Surface* s, int x, int y, int c) {
            const uint8_t* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return c == 3 ? int(px[3]) : int(px[c]) * px[3] / 255;
        };
        long long off = 0, far = 0;
        for (int y = 0; y < plain->h; ++y)
            for (int x = 0; x < plain->w; ++x) {
                int worst = 0;
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) sum += premultiplied(sharp.get(), 2 * x + dx, 2 * y + dy, c);
                    worst = std::max(worst, std::abs((sum + 2) / 4 - premultiplied(plain.get(), x, y, c)));
                }
                off += worst;
                far += worst > 96;
            }
        const double pixels = double(plain->w) * plain->h;
        EXPECT_LT(off / pixels, 3.0) << name << ": the twin is another drawing (mean difference " << off / pixels << ")";
        EXPECT_LT(far / pixels, 0.005) << name << ": " << far << " pixels far from the twin's";
    }
}

struct Size {
    const char* name;
    int w, h;
    double tolerance;  // share of the planned size; 0 means exact
};

// Sizes the scenes' layout was planned around. The spray is as tall as its reach: it hangs 100
// above the finger and cleans 200 below it, and its picture shows the mist there.
const Size kPlannedSizes[] = {
    {"R_bg.png", 1280, 768, 0},          {"Bathroombg.png", 1280, 768, 0},    {"K_bg.png", 1280, 768, 0},
    {"FoodTablebg.png", 1280, 768, 0},   {"Hall_bg.png", 1280, 768, 0},       {"MS_background.png", 1024, 768, 0},
    {"level bg.png", 1024, 768, 0},      {"B_PanelItem1.png", 130, 150, 0.2}, {"B_PanelItem3.png", 70, 220, 0.3},
    {"B_PanelItem4.png", 120, 90, 0.2},  {"B_PanelItem5.png", 100, 318, 0.1}, {"Decorationpenal.png", 1000, 150, 0.2},
    {"setting_next.png", 122, 108, 0.1}, {"setting_Menu.png", 110, 110, 0.2}, {"video ads.png", 110, 110, 0.2},
    {"Setting_Camera.png", 110, 110, 0.2}, {"home.png", 110, 110, 0.2},      {"Sound-On.png", 110, 110, 0.2},
    {"Sound-OFF.png", 110, 110, 0.2},    {"more-appss.png", 110, 110, 0.2},   {"share.png", 110, 110, 0.2},
    {"Indication1.png", 70, 70, 0.2},    {"Level1.png", 320, 380, 0.15},      {"Level5.png", 320, 380, 0.15},
    {"Ms_title.png", 600, 260, 0.15},    {"MS_play-button.png", 220, 220, 0.15}, {"MS_rays.png", 420, 420, 0.15},
    {"MS_Character.png", 300, 400, 0.15}, {"BedWhiteDust1.png", 120, 100, 0.3}, {"BathroomFloorDust3.png", 100, 80, 0.3},
    {"Kids_WallDust2.png", 100, 80, 0.3}, {"BedFloorDust2.png", 140, 70, 0.3},
};

TEST_F(Pictures, HaveThePlannedSizes) {
    for (const Size& p : kPlannedSizes) {
        std::string why;
        Surface s = load(p.name, why);
        if (!s) {
            ADD_FAILURE() << p.name << ": missing or does not decode (" << why << ")";
            continue;
        }
        EXPECT_NEAR(s->w, p.w, p.w * p.tolerance) << p.name << " width";
        EXPECT_NEAR(s->h, p.h, p.h * p.tolerance) << p.name << " height";
    }
}

TEST_F(Pictures, DustbinFrontMatchesTheDustbin) {
    std::string why;
    Surface bin = load("B_PanelItem1.png", why), front = load("B_PanelItem1_1.png", why);
    ASSERT_TRUE(bin && front) << why;
    EXPECT_EQ(bin->w, front->w);
    EXPECT_EQ(bin->h, front->h);
    // The front covers the lower body but leaves the opening at the top free.
    EXPECT_EQ(alphaAt(front.get(), front->w / 2, 16), 0);
    EXPECT_EQ(alphaAt(front.get(), front->w / 2, front->h * 3 / 4), 255);
}

// Rubbish lies about at its own size: between 60 and 110 px, plus the outline margin.
TEST_F(Pictures, RubbishIsHandSized) {
    for (const std::string& name : manifestNames(".png")) {
        const bool rubbish = name.rfind("B_DustbinItem", 0) == 0 || name.rfind("Bathroom_DustBinItem", 0) == 0 ||
                             name.rfind("BedRoom_Toy", 0) == 0 || name.rfind("GardenDustBinItem", 0) == 0 ||
                             name.rfind("Kitchen_DustBinItem", 0) == 0;
        if (!rubbish) continue;
        std::string why;
        Surface s = load(name, why);
        if (!s) continue;
        const int longSide = std::max(s->w, s->h);
        EXPECT_TRUE(longSide >= 60 && longSide <= 120) << name << ": longer side " << longSide;
    }
}

struct PanelScale {
    const char* name;
    double scale;  // the scale the decoration panel shows the ornament at
};

// A panel slot shows an ornament at about 120 px whatever its size in the room.
const PanelScale kPanelScales[] = {
    {"R_FixItem1.png", 0.3},   {"R_FixItem4.png", 0.8},          {"R_FixItem7.png", 1.4},
    {"R_FixItem12.png", 0.5},  {"Bath_FixItems1.png", 0.5},      {"Bath_FixItems4.png", 0.7},
    {"Bath_FixItems8.png", 1.3}, {"K_FixItem1.png", 0.3},        {"K_FixItem5.png", 1.4},
    {"K_FixItem12.png", 1.0},  {"FoodTable_FixItem1.png", 0.4}, {"FoodTable_FixItem2.png", 0.2},
    {"FoodTable_FixItem11.png", 0.5}, {"FoodTable_FixItem17.png", 1.0}, {"Hall_FixItem4.png", 1.4},
    {"Hall_FixItem11.png", 0.3}, {"Hall_FixItem12.png", 0.5},    {"Hall_FixItem16.png", 0.5},
};

TEST_F(Pictures, OrnamentsFillAPanelSlot) {
    for (const PanelScale& p : kPanelScales) {
        std::string why;
        Surface s = load(p.name, why);
        if (!s) {
            ADD_FAILURE() << p.name << ": missing or does not decode (" << why << ")";
            continue;
        }
        const double shown = std::max(s->w, s->h) * p.scale;
        EXPECT_TRUE(shown >= 70 && shown <= 150) << p.name << ": a panel slot shows it at " << shown << " px";
    }
}

}  // namespace
