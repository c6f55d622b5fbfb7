// The view: window size in pixels, the design resolution the game lays out in, and the
// conversions between them. This one has no window; the media layer derives window-backed
// views. Input from the window enters here in view pixels.
#pragma once
#include <string>
#include "engine/events.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

// Exact fit: the design area fills the frame, x and y scaled independently.
enum class ResolutionPolicy { ExactFit };

// Drawing-surface wishes (bits per channel, depth, stencil); zero means "whatever the backend likes".
struct SurfaceAttrs {
    int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0, depthBits = 0, stencilBits = 0;
};

class DisplayView : public Ref {
public:
    static DisplayView* create(const std::string& name);
    const std::string& getName() const { return name_; }

    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    // Until set, the design size equals the frame size.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // View pixels (origin top-left) to world units (origin bottom-left) and back.
    Vec2 convertViewToWorld(Vec2 viewPx) const;
    Vec2 convertWorldToView(Vec2 world) const;

    // Window input, in view pixels; forwarded to the director's dispatcher.
    void handleTouchesBegin(float x, float y, int id = 0);
    void handleTouchesMove(float x, float y, int id = 0);
    void handleTouchesEnd(float x, float y, int id = 0);
    void handleTouchesCancel(float x, float y, int id = 0);
    // A key press and release.
    void handleKey(KeyCode code);

    static void setSurfaceAttrs(SurfaceAttrs attrs);
    static SurfaceAttrs getSurfaceAttrs();

protected:
    explicit DisplayView(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
    Size frame_;
    Size design_;
    bool designSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace eng
