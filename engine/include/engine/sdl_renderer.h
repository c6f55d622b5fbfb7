// The SDL backend of eng::Renderer: world triangles become SDL_RenderGeometry calls. The same class
// draws into a window and into off-screen surfaces, so tests see what players see.
#pragma once
#include <vector>

#include "engine/math.h"
#include "engine/renderer.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace eng {

class SdlRenderer : public Renderer {
public:
    // Takes ownership of renderer (destroyed with this object, with its textures).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // World rectangle (0,0)-(design) fills the pixelWidth × pixelHeight target: x and y scaled
    // independently, y flipped (world origin bottom-left, pixels top-left).
    void setViewport(Size design, int pixelWidth, int pixelHeight);
    Size designSize() const { return design_; }

    void clear(Color4B colour);
    // Textures from other loaders (the cache's header-only one) are decoded from their file on
    // first draw; one that has no file is skipped with one warning.
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;

    SDL_Renderer* sdl() const { return renderer_; }

private:
    SDL_Renderer* renderer_;
    Size design_{1, 1};
    float scaleX_ = 1, scaleY_ = 1, pixelHeight_ = 1;
    std::vector<SDL_Vertex> buffer_;
};

}  // namespace eng
