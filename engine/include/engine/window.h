// The desktop window: an SDL window whose frames are drawn by the same SdlRenderer as headless
// pictures. It owns no loop and reads no events: whoever drives the frames (the desktop player, a
// browser's animation-frame callback) polls SDL's events, steps the game and asks for a draw.
#pragma once
#include <memory>
#include <string>

#include "engine/image.h"

struct SDL_Window;

namespace eng {

class SdlRenderer;
class DisplayView;

// How a window draws. Auto takes SDL's accelerated renderer when there is one and the software
// renderer when there is none or it fails; Gpu insists on the accelerated one; Software never loads
// a graphics driver.
enum class WindowDrawing { Auto, Gpu, Software };

// How a window takes the size asked for: exactly, or scaled down, keeping its shape, until it fits
// the usable area of the screen it opens on (a size that fits already is kept).
enum class WindowFit { Exact, ShrinkToScreen };

// width x height scaled down, keeping its shape, to fit within maxWidth x maxHeight, in whole
// pixels rounded down (at least 1 x 1); unchanged when it fits already or the bounds are unknown (0).
void shrinkToFit(int& width, int& height, int maxWidth, int maxHeight);

class WindowRunner {
public:
    WindowRunner();
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Opens the window and installs its view (frame = window size) as the director's view, so the
    // app picks its design size from it. Without a display: one line on stderr ("no display
    // available: use --headless") and false; so too when Gpu is asked for and there is none
    // ("no accelerated renderer: ...").
    bool open(int width, int height, bool fullscreen, const std::string& title,
              WindowDrawing drawing = WindowDrawing::Software, WindowFit fit = WindowFit::Exact);
    bool isOpen() const { return window_ != nullptr; }
    // Whether the window draws through SDL's accelerated renderer (after open).
    bool accelerated() const { return accelerated_; }

    // Draws the running scene and presents it, without stepping the game.
    void drawFrame();
    // The frame the window shows, rows top first (drawn once more where presenting left the
    // back buffer undefined).
    Image readPixels();

    DisplayView* view() const { return view_; }
    SDL_Window* sdlWindow() const { return window_; }
    SdlRenderer* renderer() { return renderer_.get(); }
    void close();

private:
    void render();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    DisplayView* view_ = nullptr;  // retained
    bool accelerated_ = false;
};

}  // namespace eng
