// The live window's events as script commands: the mouse or one touch finger is the game's
// finger, Escape / Backspace / AC Back the back key, minimise and restore the app's background
// and foreground. They go through the input queue like any other input, so --record sees them.
#pragma once
#include <vector>

#include "desktop/script.h"

union SDL_Event;

namespace eng {
class DisplayView;
}

class WindowInput {
public:
    // Takes every pending window event; commands for the game go to `out`. Resizes go straight to
    // `view` (they change how pixels map, not what the game is told).
    void poll(eng::DisplayView* view, std::vector<ScriptCommand>& out);
    bool quitAsked() const { return quit_; }

private:
    void handle(const SDL_Event& e, eng::DisplayView* view, std::vector<ScriptCommand>& out);

    bool quit_ = false;
    bool mouseDown_ = false;
    long long finger_ = -1;  // the SDL finger that is the game's touch, -1 for none
    bool minimised_ = false;
};
