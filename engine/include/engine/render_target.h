// An off-screen picture of W × H pixels that nodes can be drawn into, read back and saved as PNG
// (the share picture, the room photograph). World coordinates map 1:1 to its pixels, y flipped.
#pragma once
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/node.h"

struct SDL_Surface;

namespace eng {

class SdlRenderer;

class RenderTarget : public Node {
public:
    // Null (with a warning) for sizes outside 1..8192.
    static RenderTarget* create(int width, int height);
    ~RenderTarget() override;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Drawing goes into the target between begin() and end(); the picture starts transparent.
    void begin();
    // Clears to colour, then begins.
    void beginWithClear(Color4B colour);
    // Draws node and its children as if its parent were the world (a scene, or a layer of one).
    void visitNode(Node* node);
    void visitNode(Node* node, const Affine& parentTransform);
    void end();

    // The picture the right way up: RGBA rows, top first.
    Image readPixels();
    // PNG file; a name without '/' goes into the writable directory. False (with a warning) when
    // the file cannot be written; never throws.
    bool saveToFile(const std::string& path, bool withAlpha = true);

    Renderer* renderer();

protected:
    RenderTarget() = default;

private:
    bool setUp(int width, int height);
    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool drawing_ = false;
};

// Draws node and its children into a new width x height target standing at its own centre, has
// the renderer execute the drawing, and writes the picture the right way up to path as a PNG with
// its alpha channel. False (with a warning) when the target cannot be made or the file cannot be
// written. Which node, at what scale, and any flush before it are the caller's.
bool drawNodeToPng(Node* node, int width, int height, const std::string& path);

// The engine's "execute queued drawing now". Every draw call reaches the target as it is made and
// end() completes it, so there is nothing left to flush; kept so callers can say what they mean.
inline void flushRenderer() {}

}  // namespace eng
