// SDL events to script commands, with the finger state that keeps every press either lifted or
// cancelled.
#include "player/window_input.h"

#include <SDL.h>

#include "engine/display_view.h"

using Kind = ScriptCommand::Kind;

void WindowInput::poll(eng::DisplayView* view, std::vector<ScriptCommand>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, view, out);
}

void WindowInput::handle(const SDL_Event& e, eng::DisplayView* view, std::vector<ScriptCommand>& out) {
    const eng::Size frame = view ? view->getFrameSize() : eng::Size();
    // Touch positions come normalised to the window.
    auto touchAt = [&](float x, float y) { return eng::Vec2(x * frame.width, y * frame.height); };
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_ || finger_ != -1) break;  // one finger at a time
            mouseDown_ = true;
            press(Kind::Down, eng::Vec2(float(e.button.x), float(e.button.y)), out);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            press(Kind::Move, eng::Vec2(float(e.motion.x), float(e.motion.y)), out);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            press(Kind::Up, eng::Vec2(float(e.button.x), float(e.button.y)), out);
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || mouseDown_ || finger_ != -1) break;
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            press(Kind::Down, touchAt(e.tfinger.x, e.tfinger.y), out);
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            press(Kind::Move, touchAt(e.tfinger.x, e.tfinger.y), out);
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            finger_ = -1;
            press(Kind::Up, touchAt(e.tfinger.x, e.tfinger.y), out);
            break;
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
                case SDL_WINDOWEVENT_FOCUS_LOST: cancelPress(out); break;
                default: break;
            }
            break;
        default: break;
    }
}

void WindowInput::press(Kind kind, eng::Vec2 at, std::vector<ScriptCommand>& out) {
    at_ = at;
    out.push_back(ScriptCommand::finger(kind, at));
}

void WindowInput::cancelPress(std::vector<ScriptCommand>& out) {
    if (!mouseDown_ && finger_ == -1) return;
    mouseDown_ = false;
    finger_ = -1;
    out.push_back(ScriptCommand::finger(Kind::Cancel, at_));
}

void WindowInput::toBackground(std::vector<ScriptCommand>& out) {
    // A finger held as the game leaves the screen is never lifted in it: cancel it first, so the
    // game lets go of what it held and the next press is a new touch.
    cancelPress(out);
    if (background_) return;
    background_ = true;
    out.push_back(ScriptCommand::of(Kind::Background));
}

void WindowInput::toForeground(std::vector<ScriptCommand>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back(ScriptCommand::of(Kind::Foreground));
}
