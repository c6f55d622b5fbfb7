// RenderTarget: a software renderer over an RGBA surface of the target's size.
#include "engine/render_target.h"

#include <SDL.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"
#include "sdl_texture.h"

namespace eng {

// Draws nodes into an off-screen picture that can be read back or saved as a PNG. create() checks
// the size and builds the surface and its renderer; drawing then goes begin(), visitNode(), end(),
// and readPixels() or saveToFile() takes the result. drawNodeToPng() runs that whole path for one
// node. Drawing adds up from pass to pass unless beginWithClear() starts it.
constexpr int kMaxTargetSide = 8192;

RenderTarget* RenderTarget::create(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxTargetSide || height > kMaxTargetSide) {
        warn("render", "render target %dx%d refused (sides 1..%d)", width, height, kMaxTargetSide);
        return nullptr;
    }
    RenderTarget* target = new RenderTarget();
    if (!target->init() || !target->setUp(width, height)) {
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

bool RenderTarget::setUp(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        warn("render", "no memory for a %dx%d render target: %s", width, height, SDL_GetError());
        return false;
    }
    SDL_FillRect(surface_, nullptr, 0);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl) {
        warn("render", "cannot draw into a %dx%d render target: %s", width, height, SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl);
    // One world unit is one pixel here, with y = 0 at the bottom edge: in a target 100 high, world
    // y 30 lands at pixel row 70.
    renderer_->setViewport(Size(float(width), float(height)), width, height);
    width_ = width;
    height_ = height;
    setContentSize(Size(float(width), float(height)));
    return true;
}

RenderTarget::~RenderTarget() {
    renderer_.reset();  // before the surface it draws into
    if (surface_) SDL_FreeSurface(surface_);
}

Renderer* RenderTarget::renderer() { return renderer_.get(); }

void RenderTarget::begin() { drawing_ = true; }

void RenderTarget::beginWithClear(Color4B colour) {
    // Clearing overwrites alpha as well as colour, so a transparent colour empties the picture.
    renderer_->clear(colour);
    begin();
}

void RenderTarget::visitNode(Node* node) { visitNode(node, Affine{}); }

void RenderTarget::visitNode(Node* node, const Affine& parentTransform) {
    if (!node) return;
    // The flag only drives this warning; the node is drawn either way.
    if (!drawing_) warn("render", "drawing into a render target outside begin()/end()");
    node->visit(*renderer_, parentTransform);
}

void RenderTarget::end() {
    drawing_ = false;
    SDL_RenderFlush(renderer_->sdl());
}

Image RenderTarget::readPixels() {
    // Pixels may be read before end(), so drawing still queued is pushed into the surface first.
    SDL_RenderFlush(renderer_->sdl());
    // The surface's rows are already top first: the renderer flipped y when it mapped world to pixels.
    return imageFromSurface(surface_, width_, height_);
}

bool RenderTarget::saveToFile(const std::string& path, bool withAlpha) {
    // A bare name such as shot.png goes into the writable folder; a path with a slash is used as
    // given.
    std::string full = path.find('/') == std::string::npos ? joinInside(getWritablePath(), path) : path;
    if (full.empty()) {
        warn("render", "cannot save render target to \"%s\"", path.c_str());
        return false;
    }
    return savePng(readPixels(), full, withAlpha);
}

bool drawNodeToPng(Node* node, int width, int height, const std::string& path) {
    RenderTarget* target = RenderTarget::create(width, height);
    if (!target) return false;
    target->setPosition(width / 2.0f, height / 2.0f);
    target->begin();
    // A null node draws nothing, and the transparent picture is still saved.
    target->visitNode(node);
    target->end();
    flushRenderer();
    return savePng(target->readPixels(), path, true);
}

}  // namespace eng
