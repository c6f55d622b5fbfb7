// decodeImage through SDL_image, so every format the texture loader reads can be read back by tests.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/image.h"

namespace eng {

bool decodeImage(const std::string& bytes, Image& out) {
    out = Image{};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&out.rgba[size_t(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                   size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace eng
