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

class WindowRunner {
public:
    WindowRunner();
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Opens the window and installs its view (frame = window size) as the director's view, so the
    // app picks its design size from it. Without a display: one line on stderr ("no display
    // available: use --headless") and false. accelerated asks SDL for a GPU renderer instead of
    // the software one the headless pictures use.
    bool open(int width, int height, bool fullscreen, const std::string& title, bool accelerated = false);
    bool isOpen() const { return window_ != nullptr; }

    // Draws the running scene and presents it, without stepping the game.
    void drawFrame();
    // The last presented frame as the window shows it, rows top first.
    Image readPixels();

    DisplayView* view() const { return view_; }
    SDL_Window* sdlWindow() const { return window_; }
    SdlRenderer* renderer() { return renderer_.get(); }
    void close();

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    DisplayView* view_ = nullptr;  // retained
};

}  // namespace eng
