// The live window's events as script commands: the mouse or one touch finger is the game's
// finger, Escape / Backspace / AC Back the back key, minimise and restore (or the system's
// background and foreground events) the app's background and foreground. A press still down when
// the app goes to the background or the window loses the pointer is cancelled. They go through the
// input queue like any other input, so --record sees them.
#pragma once
#include <vector>

#include "player/script.h"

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
    void press(ScriptCommand::Kind kind, eng::Vec2 at, std::vector<ScriptCommand>& out);
    void cancelPress(std::vector<ScriptCommand>& out);
    void toBackground(std::vector<ScriptCommand>& out);
    void toForeground(std::vector<ScriptCommand>& out);

    bool quit_ = false;
    bool mouseDown_ = false;
    long long finger_ = -1;  // the SDL finger that is the game's touch, -1 for none
    eng::Vec2 at_;           // where the press last was, for its cancel
    bool background_ = false;
};
