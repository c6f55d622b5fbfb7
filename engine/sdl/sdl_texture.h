// The SDL picture behind eng::Texture: decoded RGBA pixels kept in memory, with one SDL texture per
// renderer made on first draw (a window and an off-screen renderer may both draw the same picture).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/texture.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

// Whether every large block SDL hands out has its lead of mapped memory (sdl_memory.cpp: the
// software renderer reads the row above a texture's first). The renderer asks, which links it in.
bool sdlMemoryHasLeads();

// Decodes a picture file into an RGBA32 surface, touching no shared state (any thread may call
// it); null when it is missing or not a plausible picture.
SDL_Surface* decodePictureFile(const std::string& path);

// The top-left width x height pixels of an RGBA32 surface, rows top first.
Image imageFromSurface(const SDL_Surface* surface, int width, int height);

class SdlTexture : public Texture {
public:
    // Takes ownership of surface (any format; kept as RGBA32), drawn at density pixels per design
    // unit. Null when surface is null, or when its sides are not whole multiples of density.
    static std::shared_ptr<SdlTexture> fromSurface(SDL_Surface* surface, const std::string& name, int density = 1);
    static std::shared_ptr<SdlTexture> fromImage(const Image& image, const std::string& name);
    ~SdlTexture() override;

    int width() const override;
    int height() const override;
    const std::string& name() const override { return name_; }
    int density() const override { return density_; }
    // Takes the surface of another SdlTexture of the same content size; the copies made for
    // renderers go, to be made again from the new pixels at the next draw.
    bool adoptPixels(Texture& sharper) override;
    bool hasBeenDrawn() const override { return !perRenderer_.empty(); }

    SDL_Surface* surface() const { return surface_; }
    // The SDL texture of this picture for renderer, made on first use; null if SDL refuses.
    SDL_Texture* textureFor(SDL_Renderer* renderer) const;
    // Drops every texture made for renderer; called just before that renderer is destroyed.
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    SdlTexture(SDL_Surface* surface, std::string name, int density);
    void dropRendererCopies();
    SDL_Surface* surface_;
    std::string name_;
    int density_;
    mutable std::map<SDL_Renderer*, SDL_Texture*> perRenderer_;
};

}  // namespace eng
