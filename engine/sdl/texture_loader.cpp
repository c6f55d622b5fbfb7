// The SDL_image loader behind the texture cache.
#include "engine/texture_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/files.h"
#include "engine/texture_cache.h"
#include "sdl_texture.h"

namespace eng {
namespace {

constexpr int kMaxPictureSide = 8192;  // 256 MB of RGBA at most; the game's pictures are far smaller

// A PNG must have a sane header before libpng sees it: a damaged length field can otherwise make
// it chew on a file for a second or allocate what the header claims.
bool plausiblePicture(const std::string& head) {
    if (head.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) return true;  // other formats: SDL_image decides
    int w = 0, h = 0;
    return pngSize(head, w, h) && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

}  // namespace

void installSdlTextureLoader() {
    TextureCache& cache = TextureCache::instance();
    cache.setLoader([](const std::string& fullPath, const std::string& name, int density) {
        return loadTextureFile(fullPath, name, density);
    });
    cache.setSearchPaths(assetSearchPath());
}

SDL_Surface* decodePictureFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    char head[24] = {};
    size_t got = SDL_RWread(rw, head, 1, sizeof head);
    if (!plausiblePicture(std::string(head, got)) || SDL_RWseek(rw, 0, RW_SEEK_SET) != 0) {
        SDL_RWclose(rw);
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded || loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

TexturePtr loadTextureFile(const std::string& path, const std::string& name, int density) {
    return SdlTexture::fromSurface(decodePictureFile(path), name, density);
}

TexturePtr textureFromBytes(const std::string& bytes, const std::string& name) {
    if (!plausiblePicture(bytes.substr(0, 24))) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    return SdlTexture::fromSurface(IMG_Load_RW(rw, 1), name);
}

TexturePtr textureFromImage(const Image& image, const std::string& name) { return SdlTexture::fromImage(image, name); }

Image textureImage(const Texture& texture) {
    Image out;
    const SdlTexture* ours = dynamic_cast<const SdlTexture*>(&texture);
    if (!ours) return out;
    SDL_Surface* s = ours->surface();
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(size_t(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y)
        SDL_memcpy(&out.rgba[size_t(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                   size_t(s->w) * 4);
    return out;
}

}  // namespace eng
