// The desktop window: an SDL window whose frames are drawn by the same SdlRenderer as headless
// pictures, with mouse and touch as the single finger and Escape/Backspace/AC Back as the back key.
#pragma once
#include <memory>
#include <string>

#include "engine/image.h"

struct SDL_Window;
union SDL_Event;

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

    // One frame: poll events → view input → Director::mainLoop(fixed step) → draw → present,
    // paced to the director's frame interval. False once the window closed or the director ended.
    bool runFrame();
    // runFrame until it returns false; 0 on a normal end.
    int run();
    bool shouldQuit() const;
    void requestQuit() { quit_ = true; }

    // Handles pending window events without stepping the game (tests, start-up).
    void pollEvents();
    // Draws the running scene and presents it, without stepping the game.
    void drawFrame();
    // The last presented frame as the window shows it, rows top first.
    Image readPixels();

    DisplayView* view() const { return view_; }
    SDL_Window* sdlWindow() const { return window_; }
    SdlRenderer* renderer() { return renderer_.get(); }
    void close();

private:
    void handleEvent(const SDL_Event& e);
    void fingerEvent(int kind, float x, float y);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    DisplayView* view_ = nullptr;  // retained
    bool quit_ = false;
    bool mouseDown_ = false;
    long long activeFinger_ = -1;  // SDL finger id that is the game's touch, -1 for none
    bool minimised_ = false;
    unsigned long long lastFrameTicks_ = 0;
};

}  // namespace eng
