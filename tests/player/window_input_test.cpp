// The live window's events as the game's input: the mouse or a single finger is the touch, a
// second pointer is ignored while one is down, the back keys and minimise/restore map to their
// commands. Events are pushed into SDL's queue; no display is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/window_input.h"
#include "engine/display_view.h"

namespace {

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        view = eng::DisplayView::create("gameView");
        view->retain();
        view->setFrameSize(1000, 500);
    }
    void TearDown() override {
        view->release();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    static void window(Uint8 event, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = a;
        e.window.data2 = b;
        SDL_PushEvent(&e);
    }
    std::vector<std::string> poll() {
        std::vector<ScriptCommand> out;
        input.poll(view, out);
        std::vector<std::string> lines;
        for (const ScriptCommand& c : out) lines.push_back(formatCommand(c));
        return lines;
    }

    eng::DisplayView* view = nullptr;
    WindowInput input;
};

TEST_F(WindowInputTest, TheLeftMouseButtonIsTheFinger) {
    mouse(SDL_MOUSEMOTION, 5, 5);  // no button down: not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 11, 22);
    mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, 12, 24);
    mouse(SDL_MOUSEMOTION, 13, 26);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 10 20", "move 11 22", "up 12 24"}));
}

TEST_F(WindowInputTest, OneFingerAtATimeInWindowPixels) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is no touch of the game's
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1);        // nor is the mouse while a finger is down
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);
    finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    finger(SDL_FINGERUP, 7, 0.6f, 0.5f);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 500 125", "move 600 250", "up 600 250"}));
}

TEST_F(WindowInputTest, BackKeysLifecycleAndQuit) {
    key(SDLK_ESCAPE);
    key(SDLK_a);
    key(SDLK_BACKSPACE);
    key(SDLK_AC_BACK);
    window(SDL_WINDOWEVENT_RESTORED);  // not minimised: nothing to come back from
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(poll(), (std::vector<std::string>{"key back", "key back", "key back", "background", "foreground"}));
    EXPECT_FALSE(input.quitAsked());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    poll();
    EXPECT_TRUE(input.quitAsked());
}

TEST_F(WindowInputTest, AResizeChangesHowPixelsMapButTellsTheGameNothing) {
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
    EXPECT_TRUE(poll().empty());
    EXPECT_EQ(view->getFrameSize(), eng::Size(640, 480));
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 320 240"}));
}

// However the press is lost (the app sent to the background, the window losing the pointer), the
// finger that is down is cancelled where it last was, its lift arriving later is no touch, and the
// next press is a new one.
TEST_F(WindowInputTest, APressLostToTheBackgroundOrThePointerIsCancelledAndTheNextPressWorks) {
    struct Case {
        const char* name;
        std::function<void()> lose, comeBack;
        std::vector<std::string> between;  // what the game is told after the cancel
    };
    auto app = [](Uint32 type) {
        return [type] {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        };
    };
    const Case cases[] = {
        {"minimised", [] { window(SDL_WINDOWEVENT_MINIMIZED); }, [] { window(SDL_WINDOWEVENT_RESTORED); },
         {"background", "foreground"}},
        {"system background", app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND),
         {"background", "foreground"}},
        {"background without the warning", app(SDL_APP_DIDENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND),
         {"background", "foreground"}},
        {"pointer left", [] { window(SDL_WINDOWEVENT_LEAVE); }, [] { window(SDL_WINDOWEVENT_ENTER); }, {}},
        {"focus lost", [] { window(SDL_WINDOWEVENT_FOCUS_LOST); }, [] { window(SDL_WINDOWEVENT_FOCUS_GAINED); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool touch : {false, true}) {
            SCOPED_TRACE(touch ? "a finger" : "the mouse");
            WindowInput fresh;
            std::swap(input, fresh);
            if (touch) {
                finger(SDL_FINGERDOWN, 3, 0.01f, 0.04f);
                finger(SDL_FINGERMOTION, 3, 0.03f, 0.04f);
            } else {
                mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
                mouse(SDL_MOUSEMOTION, 30, 20);
            }
            c.lose();
            c.lose();  // said twice: one cancel, one background
            if (touch) finger(SDL_FINGERUP, 3, 0.05f, 0.04f);
            else mouse(SDL_MOUSEBUTTONUP, 50, 20);
            c.comeBack();
            if (touch) finger(SDL_FINGERDOWN, 4, 0.04f, 0.08f);
            else mouse(SDL_MOUSEBUTTONDOWN, 40, 40);
            std::vector<std::string> expected = {"down 10 20", "move 30 20", "cancel 30 20"};
            expected.insert(expected.end(), c.between.begin(), c.between.end());
            expected.push_back("down 40 40");
            EXPECT_EQ(poll(), expected);
        }
    }
}

// Nothing is cancelled when no finger is down, and a lift ends a press for good.
TEST_F(WindowInputTest, OnlyAPressStillDownIsCancelled) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEBUTTONUP, 12, 20);
    window(SDL_WINDOWEVENT_LEAVE);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 10 20", "up 12 20", "background"}));
}

}  // namespace
