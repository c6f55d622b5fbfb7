// A picture node: draws one texture as a tinted, possibly mirrored quad the size of the texture.
#pragma once
#include <string>
#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

class Sprite : public Node {
public:
    // A picture loaded through the texture cache; nullptr when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(TexturePtr texture);
    // A blank picture node (draws nothing until it gets a texture).
    static Sprite* create();

    // Swaps the picture and takes its size as the content size. A null texture is ignored.
    void setTexture(TexturePtr texture);
    // Swaps the picture through the texture cache; a missing file leaves the old picture.
    void setTexture(const std::string& file);
    const TexturePtr& getTexture() const { return texture_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const Affine& worldTransform, uint8_t opacity,
              Color3B color) override;

protected:
    Sprite();

private:
    TexturePtr texture_;
    bool flippedX_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
