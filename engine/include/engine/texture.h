// A picture the renderer can draw. The core knows only its size and name; the media layer
// owns the pixels and the backend handle.
//
// The size is the picture's content size in design units, the same for every set of pictures:
// a picture drawn at two pixels per design unit is as big on screen, and as big to a hit test,
// as its one-pixel twin. Only the backend looks at pixels.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class Texture {
public:
    virtual ~Texture() = default;
    // Content size, in design units.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual const std::string& name() const = 0;
    // Pixels per design unit along each side: 1 for the plain set, 2 for the sharp one.
    virtual int density() const { return 1; }
    // Takes over the pixels of sharper, a twin of the same content size at another density, so
    // every node already drawing this picture draws the new pixels from its next frame on. False
    // (and nothing changes) when the sizes differ or the backend cannot swap.
    virtual bool adoptPixels(Texture& sharper) {
        (void)sharper;
        return false;
    }
    // Whether a renderer has drawn these pixels yet. A picture that only knows its size has
    // nothing to draw and counts as drawn.
    virtual bool hasBeenDrawn() const { return true; }

    int pixelWidth() const { return width() * density(); }
    int pixelHeight() const { return height() * density(); }
    // What the decoded RGBA pixels take in memory.
    size_t pixelBytes() const { return size_t(pixelWidth()) * size_t(pixelHeight()) * 4; }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
