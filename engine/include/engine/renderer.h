// The one seam between the scene graph and whatever draws it. Nodes submit textured,
// tinted triangles in world (design) coordinates; the backend maps them to pixels.
#pragma once
#include <cstdint>
#include "engine/math.h"
#include "engine/texture.h"

namespace eng {

struct Vertex {
    float x = 0, y = 0;              // world coordinates, origin bottom-left
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;              // texture coordinates, (0,0) = top-left of the picture
};

enum class BlendMode { Alpha, PremultipliedAlpha, Additive, None };

class Renderer {
public:
    virtual ~Renderer() = default;
    // texture may be null: untextured (solid colour) triangles.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
};

}  // namespace eng
