// Drawing test helpers.
#include "draw_support.h"

#include <cstdio>
#include <cstdlib>

#include "engine/display_view.h"
#include "engine/texture_loader.h"

namespace mediatest {

// Makes one-colour pictures and textures, compares single pixels, and runs an empty scene whose
// frames can be read back. A test hangs its nodes on the stage's scene and calls frame, which
// steps the director before drawing, so the picture shows the state after that step.
eng::Image solidImage(int w, int h, eng::Color4B c) {
    eng::Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    return img;
}

eng::TexturePtr solidTexture(int w, int h, eng::Color4B c, const std::string& name) {
    return eng::textureFromImage(solidImage(w, h, c), name);
}

::testing::AssertionResult pixelIs(const eng::Image& img, int x, int y, eng::Color4B e, int tolerance) {
    uint32_t p = img.pixel(x, y);
    // Pixels are packed with red in the top byte and alpha in the lowest.
    int r = int(p >> 24), g = int((p >> 16) & 255), b = int((p >> 8) & 255), a = int(p & 255);
    if (std::abs(r - e.r) <= tolerance && std::abs(g - e.g) <= tolerance && std::abs(b - e.b) <= tolerance &&
        std::abs(a - e.a) <= tolerance)
        return ::testing::AssertionSuccess();
    char buf[160];
    std::snprintf(buf, sizeof buf, "pixel (%d,%d) is (%d,%d,%d,%d), expected (%d,%d,%d,%d)", x, y, r, g, b, a, e.r,
                  e.g, e.b, e.a);
    return ::testing::AssertionFailure() << buf;
}

DrawStage::DrawStage(int width, int height, float designWidth, float designHeight) {
    runner = std::make_unique<eng::HeadlessRunner>(width, height);
    // ExactFit stretches each axis by itself, so the design always fills the whole canvas.
    runner->view()->setDesignResolutionSize(designWidth, designHeight, eng::ResolutionPolicy::ExactFit);
    canvas.create(width, height);
    scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
}

// Ends the runner first, while the canvas still exists.
DrawStage::~DrawStage() { runner.reset(); }

eng::Image DrawStage::frame() {
    runner->step();
    canvas.draw(*eng::Director::getInstance());
    return canvas.readPixels();
}

}  // namespace mediatest
