// SDL events to script commands, with the finger state that keeps every press either lifted or
// cancelled, and a watch on SDL's left button so that a release it never heard costs no press.
#include "player/window_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/display_view.h"

using Kind = ScriptCommand::Kind;

namespace {

WindowInput::LeftButton readSdlLeftButton() {
    WindowInput::LeftButton b;
    int x = 0, y = 0;
    b.sdlHeld = (SDL_GetMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
    b.at = eng::Vec2(float(x), float(y));
    b.pointerInWindow = SDL_GetMouseFocus() != nullptr;
    // Asking the desktop costs a round trip to the display server: only when SDL says held.
    if (b.sdlHeld) b.reallyHeld = (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    return b;
}

}  // namespace

WindowInput::WindowInput() : readButton_(readSdlLeftButton) {}

void WindowInput::poll(eng::DisplayView* view, std::vector<ScriptCommand>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, view, out);
    watchLeftButton(out);
}

void WindowInput::handle(const SDL_Event& e, eng::DisplayView* view, std::vector<ScriptCommand>& out) {
    const eng::Size frame = view ? view->getFrameSize() : eng::Size();
    // Touch positions come normalised to the window.
    auto touchAt = [&](float x, float y) { return eng::Vec2(x * frame.width, y * frame.height); };
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        // Mouse events SDL made up from a touch, and touches it made up from the mouse, are
        // the same press twice: only the real ones count.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            releaseMissed_ = 0;  // SDL heard this press, so it heard the release before it
            // A system that makes the mouse follow a touch finger would press it once more.
            if (mouseDown_ || !fingers_.empty()) break;
            mouseDown_ = true;
            mousePress(Kind::Down, eng::Vec2(float(e.button.x), float(e.button.y)), out);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mousePress(Kind::Move, eng::Vec2(float(e.motion.x), float(e.motion.y)), out);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseReleased(eng::Vec2(float(e.button.x), float(e.button.y)), out);
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            fingerDown(e.tfinger.touchId, e.tfinger.fingerId, touchAt(e.tfinger.x, e.tfinger.y), out);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Finger* f = findFinger(e.tfinger.touchId, e.tfinger.fingerId);
            if (!f || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            f->at = touchAt(e.tfinger.x, e.tfinger.y);
            const bool up = e.type == SDL_FINGERUP;
            out.push_back(ScriptCommand::finger(up ? Kind::Up : Kind::Move, f->at, f->id));
            if (up) fingers_.erase(fingers_.begin() + (f - fingers_.data()));
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) out.push_back(ScriptCommand::of(Kind::Key));
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: toBackground(out); break;
        case SDL_APP_DIDENTERFOREGROUND: toForeground(out); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (view) view->setFrameSize(float(e.window.data1), float(e.window.data2));
                    break;
                // A hidden window is as gone as a minimised one; a browser tab reports only this.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: toBackground(out); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: toForeground(out); break;
                // The lift of a press would go to whatever has the pointer now, never to us.
                case SDL_WINDOWEVENT_LEAVE:
                case SDL_WINDOWEVENT_FOCUS_LOST: cancelPresses(out); break;
                default: break;
            }
            break;
        default: break;
    }
}

WindowInput::Finger* WindowInput::findFinger(int64_t device, int64_t sdlId) {
    for (Finger& f : fingers_)
        if (f.device == device && f.sdlId == sdlId) return &f;
    return nullptr;
}

// The lowest number no press holds: a finger alone is 0, as the mouse is, and a one-finger run
// reads and records as it always has.
void WindowInput::fingerDown(int64_t device, int64_t sdlId, eng::Vec2 at, std::vector<ScriptCommand>& out) {
    if (findFinger(device, sdlId)) return;
    int id = 0;
    auto taken = [&](int n) {
        if (mouseDown_ && n == 0) return true;
        return std::any_of(fingers_.begin(), fingers_.end(), [n](const Finger& f) { return f.id == n; });
    };
    while (taken(id)) ++id;
    if (id > kMaxFinger) return;  // more fingers than a script could name: a palm, not a child's play
    fingers_.push_back(Finger{device, sdlId, id, at});
    out.push_back(ScriptCommand::finger(Kind::Down, at, id));
}

void WindowInput::mousePress(Kind kind, eng::Vec2 at, std::vector<ScriptCommand>& out) {
    mouseAt_ = at;
    out.push_back(ScriptCommand::finger(kind, at));
}

void WindowInput::mouseReleased(eng::Vec2 at, std::vector<ScriptCommand>& out) {
    if (mouseDown_) {
        mouseDown_ = false;
        mousePress(Kind::Up, at, out);
        return;
    }
    // No press of ours: the lift of a cancelled press, or of a press SDL kept to itself because
    // it never heard the release before it; that press was quicker than a frame.
    const bool swallowed = releaseMissed_ >= 2 && fingers_.empty() && !background_;
    releaseMissed_ = 0;
    if (!swallowed) return;
    mousePress(Kind::Down, at, out);
    mousePress(Kind::Up, at, out);
}

// Once a frame, after the events: when SDL holds a left button the desktop has let go, SDL will
// say nothing of the next press, so the press is taken from the desktop when it comes, where the
// pointer is; SDL reports its move and release as usual, and is right again after it.
void WindowInput::watchLeftButton(std::vector<ScriptCommand>& out) {
    if (mouseDown_) releaseMissed_ = 0;
    if (mouseDown_ || !fingers_.empty()) return;
    const LeftButton b = readButton_();
    if (!b.sdlHeld) {
        releaseMissed_ = 0;
        return;
    }
    if (!b.reallyHeld) {
        releaseMissed_ = std::min(releaseMissed_ + 1, 2);
        return;
    }
    // Held for real: still the cancelled press, or a new one on some other window, unless the
    // release was missed and the pointer is in the window on screen.
    if (releaseMissed_ < 2 || !b.pointerInWindow || background_) return;
    releaseMissed_ = 0;
    mouseDown_ = true;
    mousePress(Kind::Down, b.at, out);
}

void WindowInput::cancelPresses(std::vector<ScriptCommand>& out) {
    if (mouseDown_) {
        mouseDown_ = false;
        out.push_back(ScriptCommand::finger(Kind::Cancel, mouseAt_));
    }
    for (const Finger& f : fingers_) out.push_back(ScriptCommand::finger(Kind::Cancel, f.at, f.id));
    fingers_.clear();
}

void WindowInput::toBackground(std::vector<ScriptCommand>& out) {
    // A finger held as the game leaves the screen is never lifted in it: cancel it first, so the
    // game lets go of what it held and the next press is a new touch.
    cancelPresses(out);
    if (background_) return;
    background_ = true;
    out.push_back(ScriptCommand::of(Kind::Background));
}

void WindowInput::toForeground(std::vector<ScriptCommand>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back(ScriptCommand::of(Kind::Foreground));
}
