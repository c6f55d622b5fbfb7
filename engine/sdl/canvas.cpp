// SoftwareCanvas: SDL's software renderer drawing into an RGBA surface.
#include "engine/canvas.h"

#include <SDL.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"
#include "sdl_texture.h"

namespace eng {

// Draws a Director's scene off screen and hands the result back as an Image or a PNG. create() has
// to succeed first: until then renderer_ is null, drawing does nothing and readPixels() gives an
// empty Image. After that, draw() clears and fills a frame, and the pixels are read straight from
// the surface's memory, so queued drawing is flushed before a read.
SoftwareCanvas::SoftwareCanvas() = default;

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();  // before the surface it draws into
    if (surface_) SDL_FreeSurface(surface_);
}

bool SoftwareCanvas::create(int width, int height) {
    // A second create() starts over: the old canvas goes before the new size is checked, so a
    // refused size leaves no canvas at all.
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        warn("render", "canvas %dx%d refused (sides 1..8192)", width, height);
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl) {
        warn("render", "cannot make a %dx%d canvas: %s", width, height, SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl);
    width_ = width;
    height_ = height;
    renderer_->setViewport(Size(float(width), float(height)), width, height);
    return true;
}

void SoftwareCanvas::beginFrame(Size design, Color4B colour) {
    if (!renderer_) return;
    // An empty design falls back to one unit per pixel. Otherwise the design is stretched to the
    // canvas: 480x320 on 960x640 draws a unit as 2x2 pixels.
    if (design.width <= 0 || design.height <= 0) design = Size(float(width_), float(height_));
    renderer_->setViewport(design, width_, height_);
    renderer_->clear(colour);
}

void SoftwareCanvas::draw(Director& director) {
    if (!renderer_) return;
    beginFrame(director.getWinSize());
    director.drawScene(*renderer_);
    SDL_RenderFlush(renderer_->sdl());
}

Renderer* SoftwareCanvas::renderer() { return renderer_.get(); }

Image SoftwareCanvas::readPixels() {
    if (!renderer_) return Image();
    SDL_RenderFlush(renderer_->sdl());
    return imageFromSurface(surface_, width_, height_);
}

bool SoftwareCanvas::savePng(const std::string& path, bool withAlpha) {
    return eng::savePng(readPixels(), path, withAlpha);
}

}  // namespace eng
