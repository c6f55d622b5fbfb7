// The live window's events as script commands: the mouse is finger 0 and every touch-screen
// finger a finger of its own (the lowest number free when it goes down), Escape / Backspace /
// AC Back the back key, minimise and restore (or the system's background and foreground events)
// the app's background and foreground. Every press still down when the app goes to the background
// or the window loses the pointer is cancelled. They go through the input queue like any other
// input, so --record sees them.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "player/script.h"

union SDL_Event;

namespace eng {
class DisplayView;
}

class WindowInput {
public:
    // The left button as SDL's mouse keeps it and as the desktop has it now. SDL learns of a
    // release only from the window that took the press; a window minimised meanwhile never hears
    // it, and SDL then takes the next press for the button it thinks is still down and says nothing.
    struct LeftButton {
        bool sdlHeld = false;
        bool reallyHeld = false;
        bool pointerInWindow = false;
        eng::Vec2 at;  // the pointer in window pixels
    };
    using ButtonReader = std::function<LeftButton()>;

    // Reads the left button from SDL.
    WindowInput();
    // Reads it with `read` (tests).
    explicit WindowInput(ButtonReader read) : readButton_(std::move(read)) {}

    // Takes every pending window event; commands for the game go to `out`. Resizes go straight to
    // `view` (they change how pixels map, not what the game is told).
    void poll(eng::DisplayView* view, std::vector<ScriptCommand>& out);
    bool quitAsked() const { return quit_; }

private:
    struct Finger {
        int64_t device;  // SDL's touch device and finger
        int64_t sdlId;
        int id;       // the game's finger
        eng::Vec2 at;  // where it last was, for its cancel
    };

    void handle(const SDL_Event& e, eng::DisplayView* view, std::vector<ScriptCommand>& out);
    void fingerDown(int64_t device, int64_t sdlId, eng::Vec2 at, std::vector<ScriptCommand>& out);
    Finger* findFinger(int64_t device, int64_t sdlId);
    void mousePress(ScriptCommand::Kind kind, eng::Vec2 at, std::vector<ScriptCommand>& out);
    void mouseReleased(eng::Vec2 at, std::vector<ScriptCommand>& out);
    void watchLeftButton(std::vector<ScriptCommand>& out);
    void cancelPresses(std::vector<ScriptCommand>& out);
    void toBackground(std::vector<ScriptCommand>& out);
    void toForeground(std::vector<ScriptCommand>& out);

    ButtonReader readButton_;
    bool quit_ = false;
    bool mouseDown_ = false;
    eng::Vec2 mouseAt_;
    std::vector<Finger> fingers_;  // in the order they went down
    // Polls in a row (at most 2) that found SDL holding a left button that is really up, with no
    // press of ours down. Two mean the release went elsewhere: one could still be on its way.
    int releaseMissed_ = 0;
    bool background_ = false;
};
