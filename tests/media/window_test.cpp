// The real window under a virtual X server: a drawn frame read back, a size scaled down to the
// screen, and the message when there is no display at all. What its events become is the desktop player's window input (tests/player).
#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "draw_support.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/sprite.h"
#include "engine/window.h"
#include "tests/support/virtual_display.h"

using eng::Color4B;
using mediatest::pixelIs;

namespace {

// A window of 160 × 120 with the same design size and a red 20 × 20 picture at (40, 90).
struct WindowFixture : ::testing::Test {
    VirtualDisplay display;
    eng::WindowRunner window;
    eng::Scene* scene = nullptr;

    void SetUp() override {
        if (!display.ready()) GTEST_SKIP() << display.why();
        eng::Director::getInstance()->reset();
        ASSERT_TRUE(window.open(160, 120, false, "media test"));
        window.view()->setDesignResolutionSize(160, 120, eng::ResolutionPolicy::ExactFit);
        scene = eng::Scene::create();
        eng::Sprite* s = eng::Sprite::createWithTexture(mediatest::solidTexture(20, 20, Color4B(255, 0, 0, 255)));
        s->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        s->setPosition(40, 90);
        scene->addChild(s);
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        window.close();
        eng::Director::getInstance()->reset();
    }
};

}  // namespace

TEST_F(WindowFixture, DrawsAFrameThatReadsBack) {
    window.drawFrame();
    eng::Image img = window.readPixels();
    ASSERT_EQ(img.width, 160);
    ASSERT_EQ(img.height, 120);
    EXPECT_TRUE(pixelIs(img, 40, 30, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelIs(img, 40, 90, Color4B(0, 0, 0, 255)));
}

TEST(WindowWithoutDisplay, SaysSoInOneLineAndFails) {
    setenv("DISPLAY", ":31999", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    eng::Director::getInstance()->reset();
    eng::WindowRunner window;
    ::testing::internal::CaptureStderr();
    bool opened = window.open(100, 100, false, "none");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_NE(err.find("no display available: use --headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    unsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(window.open(100, 100, false, "none"));
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "no display available: use --headless\n");
}

// Each way of drawing shows the frame and reads it back after presenting it, and auto never takes
// a GL that draws on the processor.
TEST(WindowDrawing, EachWayShowsTheFrameAndAutoLeavesProcessorGlAside) {
    VirtualDisplay display;
    if (!display.ready()) GTEST_SKIP() << display.why();
    const char* only = std::getenv("SDL_RENDER_DRIVER");
    const bool softwareOnly = only && std::string(only) == "software";
    struct Way {
        const char* name;
        eng::WindowDrawing drawing;
    };
    for (Way way : {Way{"software", eng::WindowDrawing::Software}, Way{"auto", eng::WindowDrawing::Auto},
                    Way{"gpu", eng::WindowDrawing::Gpu}}) {
        SCOPED_TRACE(way.name);
        if (way.drawing == eng::WindowDrawing::Gpu && softwareOnly) continue;
        eng::Director::getInstance()->reset();
        eng::WindowRunner window;
        ASSERT_TRUE(window.open(160, 120, false, "drawing test", way.drawing));
        // Xvfb has no graphics card: its GL is llvmpipe, which only gpu takes.
        EXPECT_EQ(window.accelerated(), way.drawing == eng::WindowDrawing::Gpu);
        window.view()->setDesignResolutionSize(160, 120, eng::ResolutionPolicy::ExactFit);
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* s = eng::Sprite::createWithTexture(mediatest::solidTexture(20, 20, Color4B(255, 0, 0, 255)));
        s->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        s->setPosition(40, 90);
        scene->addChild(s);
        eng::Director::getInstance()->runWithScene(scene);
        for (int frame = 0; frame < 3; ++frame) window.drawFrame();
        eng::Image img = window.readPixels();
        ASSERT_EQ(img.width, 160);
        EXPECT_TRUE(pixelIs(img, 40, 30, Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(pixelIs(img, 40, 90, Color4B(0, 0, 0, 255)));
        window.close();
        eng::Director::getInstance()->reset();
    }
}

// Scaled down, a size keeps its shape in whole pixels; a size that fits is left as it is.
TEST(WindowFit, ASizeTooBigForTheScreenShrinksKeepingItsShape) {
    struct Case {
        int width, height, maxWidth, maxHeight, fitWidth, fitHeight;
    };
    const Case cases[] = {
        {1280, 768, 1920, 1080, 1280, 768},  // fits: kept
        {1280, 768, 1280, 768, 1280, 768},   // fits exactly: kept
        {1280, 768, 1024, 768, 1024, 614},   // too wide: the width decides (614.4 rounded down)
        {1280, 768, 1366, 720, 1200, 720},   // too tall: the height decides
        {1280, 768, 800, 600, 800, 480},     // both too big, the width tighter
        {1280, 768, 1000, 500, 833, 500},    // both too big, the height tighter
        {768, 1024, 1280, 800, 600, 800},    // a portrait size keeps its shape too
        {4000, 3, 400, 300, 400, 1},         // never below a pixel
        {1280, 768, 0, 0, 1280, 768},        // the screen's size unknown: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + std::to_string(c.maxWidth) +
                     "x" + std::to_string(c.maxHeight));
        int w = c.width, h = c.height;
        eng::shrinkToFit(w, h, c.maxWidth, c.maxHeight);
        EXPECT_EQ(w, c.fitWidth);
        EXPECT_EQ(h, c.fitHeight);
    }
}

// A window asked to fit the screen opens no bigger than the screen's usable area, in the shape
// asked for; asked for its exact size, it keeps it.
TEST(WindowFit, AWindowAskedToFitTheScreenOpensWithinItInItsShape) {
    VirtualDisplay display;
    if (!display.ready()) GTEST_SKIP() << display.why();
    eng::Director::getInstance()->reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect area{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &area), 0) << SDL_GetError();
    const int askedWidth = area.w * 5 / 4 + 100, askedHeight = askedWidth * 3 / 5;
    int fitWidth = askedWidth, fitHeight = askedHeight;
    eng::shrinkToFit(fitWidth, fitHeight, area.w, area.h);
    ASSERT_LT(fitWidth, askedWidth);
    {
        eng::WindowRunner window;
        ASSERT_TRUE(window.open(askedWidth, askedHeight, false, "fit test", eng::WindowDrawing::Software,
                                eng::WindowFit::ShrinkToScreen));
        EXPECT_EQ(window.view()->getFrameSize(), eng::Size(float(fitWidth), float(fitHeight)));
        window.close();
    }
    {
        eng::WindowRunner window;
        ASSERT_TRUE(window.open(160, 120, false, "exact test", eng::WindowDrawing::Software, eng::WindowFit::ShrinkToScreen));
        EXPECT_EQ(window.view()->getFrameSize(), eng::Size(160, 120)) << "a size that fits is kept";
        window.close();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    eng::Director::getInstance()->reset();
}
