// The finished room's confetti is bright and festive: rained as the game rains it (the room
// reward's particle file, flipped and placed above the screen) and drawn by the engine over
// black, its pieces are mostly strong colours of many hues, not greys and olives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "app/helpers.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "tests/support/game_world.h"

namespace {

TEST(Confetti, RoomRewardRainsBrightColoursOfManyHues) {
    GameWorld::Options options;
    options.realPictures = true;
    GameWorld world(options);
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    world.run(scene);
    setParticle(layer, {0, 0}, true);
    world.wait(2.0f);

    eng::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.create(1024, 768));
    canvas.draw(*eng::Director::getInstance());
    const eng::Image image = canvas.readPixels();

    int pieces = 0, grey = 0, dark = 0;
    std::array<int, 6> hues{};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[size_t(4 * (y * image.width + x))];
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (hi < 24) continue;  // the black behind
            ++pieces;
            const double saturation = double(hi - lo) / hi;
            if (saturation < 0.3) ++grey;
            if (hi < 150) ++dark;
            if (saturation < 0.3) continue;
            // Hue sector: red, yellow, green, cyan, blue, magenta.
            double h = 0;
            const double d = hi - lo;
            if (hi == p[0]) h = (p[1] - p[2]) / d;
            else if (hi == p[1]) h = 2 + (p[2] - p[0]) / d;
            else h = 4 + (p[0] - p[1]) / d;
            hues[size_t((int(h * 60 + 390) % 360) / 60)] += 1;
        }
    std::printf("confetti: %d pixels, %.0f %% grey, %.0f %% dark; hues", pieces, 100.0 * grey / std::max(1, pieces),
                100.0 * dark / std::max(1, pieces));
    for (int n : hues) std::printf(" %d", n);
    std::printf("\n");
    ASSERT_GT(pieces, 5000) << "hardly any confetti on screen";
    // Edges blend into the black, so a share of "dull" pixels is there in any case.
    EXPECT_LT(grey * 100, pieces * 12) << "too many grey pieces";
    EXPECT_LT(dark * 100, pieces * 24) << "too many dull pieces";
    int sectors = 0;
    for (int n : hues) sectors += n * 20 > pieces - grey;  // at least 5 % of the coloured pieces
    EXPECT_GE(sectors, 5) << "the confetti keeps to a few colours";
}

}  // namespace
