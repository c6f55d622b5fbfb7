// Sprite: one textured quad, tinted and faded through its vertex colours.
#include "engine/sprite.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace eng {

// Draws a textured rectangle the size of the node's content, anchored at its centre by default.
// Setting a texture also sets the content size, and draw turns that size into four corners, moves
// them by the world matrix it is given and submits two triangles with the tint and opacity in each
// vertex.
Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() {
    Sprite* s = new Sprite();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    TexturePtr t = TextureCache::instance().addImage(file);
    if (!t) return nullptr;  // the cache has already warned about the file
    return createWithTexture(std::move(t));
}

Sprite* Sprite::createWithTexture(TexturePtr texture) {
    if (!texture) {
        warn("sprite", "createWithTexture with a null texture");
        return nullptr;
    }
    Sprite* s = create();
    if (s) s->setTexture(std::move(texture));
    return s;
}

void Sprite::setTexture(TexturePtr texture) {
    // Null keeps the current texture. Otherwise the content size becomes the texture's, replacing
    // any size set before.
    if (!texture) return;
    texture_ = std::move(texture);
    setContentSize(Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height())));
}

void Sprite::setTexture(const std::string& file) {
    TexturePtr t = TextureCache::instance().addImage(file);
    if (t) setTexture(std::move(t));
}

void Sprite::draw(Renderer& renderer, const Affine& m, uint8_t opacity, Color3B color) {
    if (!texture_) return;
    Size s = getContentSize();
    // Mirroring swaps the texture coordinates only, so position and bounding box stay the same.
    float u0 = flippedX_ ? 1.f : 0.f, u1 = flippedX_ ? 0.f : 1.f;
    // Texture v runs down from the top of the picture; world y runs up.
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    const float us[4] = {u0, u1, u0, u1};
    // The corners run bottom left, bottom right, top left, top right, so the bottom pair takes v
    // 1.
    const float vs[4] = {1, 1, 0, 0};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply(corners[i]);
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].r = color.r;
        v[i].g = color.g;
        v[i].b = color.b;
        v[i].a = opacity;
        v[i].u = us[i];
        v[i].v = vs[i];
    }
    // The triangles share the diagonal between corners 1 and 2 and wind the same way.
    static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(texture_.get(), v, 4, kIndices, 6, blend_);
}

}  // namespace eng
