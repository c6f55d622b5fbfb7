// SDL events to script commands.
#include "desktop/window_input.h"

#include <SDL.h>

#include "engine/display_view.h"

using Kind = ScriptCommand::Kind;

// Drains SDL's queue in arrival order, so one call can append several commands, or none.
void WindowInput::poll(eng::DisplayView* view, std::vector<ScriptCommand>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, view, out);
}

void WindowInput::handle(const SDL_Event& e, eng::DisplayView* view, std::vector<ScriptCommand>& out) {
    // Read afresh for each event, so a resize earlier in the same poll already scales the touches
    // after it: x 0.5 on a 1024-wide frame gives 512.
    const eng::Size frame = view ? view->getFrameSize() : eng::Size();
    // Touch positions come normalised to the window.
    auto touchAt = [&](float x, float y) { return eng::Vec2(x * frame.width, y * frame.height); };
    switch (e.type) {
        // Only raises the flag. The session's step() tests it right after poll() and stops there,
        // so commands gathered in the same poll are not queued.
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; taking those too
            // would deliver one tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_ || finger_ != -1) break;  // one finger at a time
            mouseDown_ = true;
            out.push_back(ScriptCommand::finger(Kind::Down, eng::Vec2(float(e.button.x), float(e.button.y))));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back(ScriptCommand::finger(Kind::Move, eng::Vec2(float(e.motion.x), float(e.motion.y))));
            break;
        case SDL_MOUSEBUTTONUP:
            // The release of a press that was refused, say one made while a finger was down, finds
            // mouseDown_ false and is dropped, so no Up goes out without its Down.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            out.push_back(ScriptCommand::finger(Kind::Up, eng::Vec2(float(e.button.x), float(e.button.y))));
            break;
        case SDL_FINGERDOWN:
            // The mirror case: touches SDL makes from the mouse are skipped, and a second finger
            // is ignored until the first lifts.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || mouseDown_ || finger_ != -1) break;
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            out.push_back(ScriptCommand::finger(Kind::Down, touchAt(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            out.push_back(ScriptCommand::finger(Kind::Move, touchAt(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            finger_ = -1;
            out.push_back(ScriptCommand::finger(Kind::Up, touchAt(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            // Acting on release gives one command per press, since a held key repeats only
            // SDL_KEYDOWN.
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) out.push_back(ScriptCommand::of(Kind::Key));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && view) {
                view->setFrameSize(float(e.window.data1), float(e.window.data2));
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                out.push_back(ScriptCommand::of(Kind::Background));
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                // SDL also sends RESTORED when a maximised window returns to its normal size; the
                // flag keeps that from sending a Foreground with no Background before it.
                minimised_ = false;
                out.push_back(ScriptCommand::of(Kind::Foreground));
            }
            break;
        default: break;
    }
}
