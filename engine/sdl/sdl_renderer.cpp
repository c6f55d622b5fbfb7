// SdlRenderer: maps world vertices to target pixels and hands them to SDL_RenderGeometry.
#include "engine/sdl_renderer.h"

#include <SDL.h>

#include <map>
#include <set>

#include "engine/log.h"
#include "engine/texture_cache.h"
#include "engine/texture_loader.h"
#include "sdl_texture.h"

namespace eng {
namespace {

// Pictures the cache knows only by size (headless runs keep the header-only loader until a
// picture is asked for) are decoded here on first draw, once per name and density.
const SdlTexture* standInFor(const Texture& texture) {
    static auto& decoded = *new std::map<std::string, TexturePtr>();  // kept to the end of the process
    const std::string key = texture.name() + "@" + std::to_string(texture.density());
    auto it = decoded.find(key);
    if (it == decoded.end()) {
        std::string path = TextureCache::instance().fullPathFor(texture.name(), texture.density());
        TexturePtr t = path.empty() ? nullptr : loadTextureFile(path, texture.name(), texture.density());
        if (!t) warn("render", "cannot draw %s: no picture file to decode", texture.name().c_str());
        it = decoded.emplace(key, t).first;
    }
    return static_cast<const SdlTexture*>(it->second.get());
}

// Our textures hold straight (not premultiplied) alpha, so a premultiplied blend request from a
// particle file means ordinary alpha blending here; the software renderer has no custom modes anyway.
SDL_BlendMode toSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Alpha:
        case BlendMode::PremultipliedAlpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!sdlMemoryHasLeads()) warn("render", "SDL's memory functions could not be set");
}

SdlRenderer::~SdlRenderer() {
    if (!renderer_) return;
    SdlTexture::forgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::setViewport(Size design, int pixelWidth, int pixelHeight) {
    if (design.width <= 0 || design.height <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        warn("render", "ignoring empty viewport %gx%g -> %dx%d", design.width, design.height, pixelWidth,
             pixelHeight);
        return;
    }
    design_ = design;
    scaleX_ = float(pixelWidth) / design.width;
    scaleY_ = float(pixelHeight) / design.height;
    pixelHeight_ = float(pixelHeight);
}

void SdlRenderer::clear(Color4B c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    if (!renderer_ || !vertices || vertexCount <= 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        const SdlTexture* ours = dynamic_cast<const SdlTexture*>(texture);
        if (!ours) ours = standInFor(*texture);
        if (!ours) return;
        sdlTexture = ours->textureFor(renderer_);
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    }
    buffer_.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& o = buffer_[size_t(i)];
        o.position.x = v.x * scaleX_;
        o.position.y = pixelHeight_ - v.y * scaleY_;
        o.color = SDL_Color{v.r, v.g, v.b, v.a};
        o.tex_coord.x = v.u;
        o.tex_coord.y = v.v;
    }
    SDL_RenderGeometry(renderer_, sdlTexture, buffer_.data(), vertexCount, indices, indices ? indexCount : 0);
}

}  // namespace eng
