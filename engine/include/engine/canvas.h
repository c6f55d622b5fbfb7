// Headless drawing: the window's draw path (SdlRenderer, SDL's software rasteriser) over an
// off-screen surface of W × H pixels, for screenshots on demand and drawing tests.
#pragma once
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/math.h"

struct SDL_Surface;

namespace eng {

class Director;
class Renderer;
class SdlRenderer;

class SoftwareCanvas {
public:
    SoftwareCanvas();
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // A canvas of width × height pixels; false (with a warning) when it cannot be made.
    bool create(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Clears to colour and maps the design area onto the whole canvas (exact fit).
    void beginFrame(Size design, Color4B colour = Color4B(0, 0, 0, 255));
    // One frame of the director's scene: beginFrame with its design size, then its drawScene.
    void draw(Director& director);
    // The renderer to hand to HeadlessRunner::setRenderer (call beginFrame before its render()).
    Renderer* renderer();
    SdlRenderer* sdlRenderer() { return renderer_.get(); }

    Image readPixels();
    bool savePng(const std::string& path, bool withAlpha = false);

private:
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
