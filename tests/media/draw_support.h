// Helpers for drawing tests: solid pictures, pixel probes and a headless director with a canvas.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/texture.h"

namespace mediatest {

eng::Image solidImage(int w, int h, eng::Color4B c);
eng::TexturePtr solidTexture(int w, int h, eng::Color4B c, const std::string& name = "solid");

// Whether the pixel (x, y from the top) is within tolerance of (r, g, b, a).
::testing::AssertionResult pixelIs(const eng::Image& img, int x, int y, eng::Color4B expected, int tolerance = 3);

// A clean director on a width × height view with the given design size, a running empty scene,
// and a canvas of the view's size.
struct DrawStage {
    DrawStage(int width, int height, float designWidth, float designHeight);
    ~DrawStage();
    // Steps one frame and draws it.
    eng::Image frame();

    std::unique_ptr<eng::HeadlessRunner> runner;
    eng::SoftwareCanvas canvas;
    eng::Scene* scene = nullptr;
};

}  // namespace mediatest
