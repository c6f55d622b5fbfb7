// SdlTexture: surface ownership and the per-renderer texture bookkeeping.
#include "sdl_texture.h"

#include <SDL.h>

#include <set>

#include "engine/log.h"

namespace eng {
namespace {

// Every live SdlTexture, so a renderer going away can take its textures with it. Never destroyed:
// textures held by other statics may outlive any static set at exit.
std::set<const SdlTexture*>& liveTextures() {
    // Built at the first call, so a texture made during static initialisation of another file
    // already finds it.
    static auto* live = new std::set<const SdlTexture*>();
    return *live;
}

}  // namespace

SdlTexture::SdlTexture(SDL_Surface* surface, std::string name, int density)
    : surface_(surface), name_(std::move(name)), density_(density) {
    liveTextures().insert(this);
}

SdlTexture::~SdlTexture() {
    liveTextures().erase(this);
    dropRendererCopies();
    SDL_FreeSurface(surface_);
}

void SdlTexture::dropRendererCopies() {
    for (auto& entry : perRenderer_)
        if (entry.second) SDL_DestroyTexture(entry.second);
    // Clearing also forgets refused uploads, so textureFor() tries them again.
    perRenderer_.clear();
}

bool SdlTexture::adoptPixels(Texture& sharper) {
    SdlTexture* other = dynamic_cast<SdlTexture*>(&sharper);
    // Sizes are compared in design units, so 100x50 pixels at density 1 matches 200x100 at density
    // 2.
    if (!other || other == this || other->width() != width() || other->height() != height()) return false;
    dropRendererCopies();
    // A swap, not a copy: each surface keeps exactly one owner, and the old pixels are freed with
    // the other texture. Density moves along because width() and height() divide by it.
    std::swap(surface_, other->surface_);
    std::swap(density_, other->density_);
    other->dropRendererCopies();
    return true;
}

// The surface is used up on failure too, so a caller can pass a fresh load straight in and must
// not free it afterwards.
std::shared_ptr<SdlTexture> SdlTexture::fromSurface(SDL_Surface* surface, const std::string& name, int density) {
    if (!surface) return nullptr;
    // Testing density first keeps zero out of the remainders. At density 2, 200x100 pixels is a
    // 100x50 picture, while a side of 201 is refused.
    if (density < 1 || surface->w % density || surface->h % density) {
        warn("texture", "%s: %dx%d pixels is no picture at %d pixels per unit", name.c_str(), surface->w, surface->h,
             density);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            warn("texture", "cannot convert %s to RGBA: %s", name.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    return std::shared_ptr<SdlTexture>(new SdlTexture(rgba, name, density));
}

std::shared_ptr<SdlTexture> SdlTexture::fromImage(const Image& image, const std::string& name) {
    if (image.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Rows are copied one by one because a surface row may be padded: pitch can exceed width * 4,
    // while the Image is packed.
    for (int y = 0; y < image.height; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                   &image.rgba[size_t(y) * image.width * 4], size_t(image.width) * 4);
    return fromSurface(s, name);
}

int SdlTexture::width() const { return surface_->w / density_; }
int SdlTexture::height() const { return surface_->h / density_; }

SDL_Texture* SdlTexture::textureFor(SDL_Renderer* renderer) const {
    auto it = perRenderer_.find(renderer);
    if (it != perRenderer_.end()) return it->second;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!t) warn("texture", "cannot upload %s: %s", name_.c_str(), SDL_GetError());
    perRenderer_[renderer] = t;  // a refusal is remembered too, so it warns once
    return t;
}

void SdlTexture::forgetRenderer(SDL_Renderer* renderer) {
    // SDL_DestroyRenderer frees its textures too, so entries left here would be dangling pointers,
    // and a later renderer at the same address would be given them.
    for (const SdlTexture* t : liveTextures()) {
        auto it = t->perRenderer_.find(renderer);
        if (it == t->perRenderer_.end()) continue;
        if (it->second) SDL_DestroyTexture(it->second);
        t->perRenderer_.erase(it);
    }
}

// width and height must not exceed the surface's sides, as the row copies do not check. A null
// surface gives an empty Image.
Image imageFromSurface(const SDL_Surface* surface, int width, int height) {
    Image out;
    if (!surface) return out;
    out.width = width;
    out.height = height;
    out.rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        SDL_memcpy(&out.rgba[size_t(y) * width * 4], static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch,
                   size_t(width) * 4);
    return out;
}

}  // namespace eng
