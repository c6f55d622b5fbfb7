// The live window's events as the game's input: the mouse is finger 0 and every touch finger a
// finger of its own, the back keys and minimise/restore map to their commands, a press lost to
// the background is cancelled, a release SDL never heard costs no press, and each reaches the
// game's listeners once. Events are pushed into SDL's queue, so no display is needed; one real
// window under Xvfb shows a resize reaching the view and the drawing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/input_queue.h"
#include "player/window_input.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/headless.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_loader.h"
#include "engine/window.h"
#include "tests/support/virtual_display.h"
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

// Each finger is the lowest number free as it goes down, whatever SDL calls it, so a finger alone
// is 0 as the mouse is; the mouse stays 0, and is no press while a finger is down (a system that
// moves the pointer with a finger would press it too).
TEST_F(WindowInputTest, EveryFingerIsAFingerOfItsOwnInWindowPixels) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.6f, 0.5f);
    finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);  // takes 0, free again
    finger(SDL_FINGERDOWN, 9, 0.2f, 0.2f);  // said twice: one finger
    finger(SDL_FINGERDOWN, 10, 0.3f, 0.3f);
    finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    finger(SDL_FINGERUP, 8, 0.8f, 0.8f);  // a lift of nothing down
    finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 9, 0.1f, 0.2f);
    finger(SDL_FINGERUP, 10, 0.3f, 0.4f);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 500 125", "down 900 450 1", "move 800 400 1", "move 600 250",
                                                "up 600 250", "down 100 50", "down 300 150 2", "up 800 400 1",
                                                "up 100 100", "up 300 200 2"}));
    // With the mouse down a finger is the next number; the mouse's lift is its own.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, 12, 10);
    finger(SDL_FINGERDOWN, 2, 0.6f, 0.6f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 2, 0.6f, 0.6f);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 10 10", "down 500 250 1", "up 12 10", "down 600 300",
                                                "up 500 250 1", "up 600 300"}));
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

TEST_F(WindowInputTest, HidingIsGoingToTheBackgroundOnceHoweverItIsSaid) {
    // A browser tab says only hidden/shown; a desktop minimise may say both hidden and minimised.
    window(SDL_WINDOWEVENT_SHOWN);  // shown at start: nothing to come back from
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_SHOWN);
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_EQ(poll(), (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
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

// Every finger down is cancelled, each where it last was, and lifts nothing later.
TEST_F(WindowInputTest, EveryPressDownIsCancelledWithItsFinger) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f);
    finger(SDL_FINGERMOTION, 6, 0.2f, 0.1f);
    window(SDL_WINDOWEVENT_MINIMIZED);
    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 6, 0.2f, 0.1f);
    mouse(SDL_MOUSEBUTTONUP, 10, 20);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 10 20", "down 500 250 1", "down 100 50 2", "move 200 50 2",
                                                "cancel 10 20", "cancel 500 250 1", "cancel 200 50 2",
                                                "background"}));
}

// Nothing is cancelled when no finger is down, and a lift ends a press for good.
TEST_F(WindowInputTest, OnlyAPressStillDownIsCancelled) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEBUTTONUP, 12, 20);
    window(SDL_WINDOWEVENT_LEAVE);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 10 20", "up 12 20", "background"}));
}

// SDL hears a release only in the window that took the press. Minimised meanwhile, the window never
// hears it; SDL's mouse then holds the button, takes the next press for it and says nothing of
// it. The watch sees SDL holding a button the desktop has let go, and takes that press from the
// desktop. Each step: the window's events, then one poll with the left button as given.
TEST_F(WindowInputTest, APressAfterAReleaseSdlNeverHeardIsNotLost) {
    using Button = WindowInput::LeftButton;
    const Button up{false, false, true, {}};
    const Button stuck{true, false, true, {}};                    // SDL holds what the desktop let go
    const Button pressed{true, true, true, {40, 40}};             // held, pointer in the window
    const Button elsewhere{true, true, false, {0, 0}};            // held on another window
    struct Step {
        std::function<void()> events;
        Button button;
        std::vector<std::string> said;
    };
    auto none = [] {};
    auto minimise = [] { window(SDL_WINDOWEVENT_MINIMIZED); };
    auto restore = [] { window(SDL_WINDOWEVENT_RESTORED); };
    const std::vector<Step> pressThenMinimise = {
        {[] { mouse(SDL_MOUSEBUTTONDOWN, 10, 20); }, {true, true, true, {10, 20}}, {"down 10 20"}},
        {minimise, {true, true, false, {10, 20}}, {"cancel 10 20", "background"}},
    };
    auto after = [&](std::vector<Step> more) {
        std::vector<Step> all = pressThenMinimise;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"let go while minimised, then a press and a drag",
         after({{none, stuck, {}},
                {none, stuck, {}},
                {restore, stuck, {"foreground"}},
                {none, pressed, {"down 40 40"}},
                {[] { mouse(SDL_MOUSEMOTION, 45, 40); }, pressed, {"move 45 40"}},
                {[] { mouse(SDL_MOUSEBUTTONUP, 50, 40); }, up, {"up 50 40"}},
                {[] { mouse(SDL_MOUSEBUTTONDOWN, 60, 60); }, {true, true, true, {60, 60}}, {"down 60 60"}}})},
        {"a tap quicker than a frame",
         after({{none, stuck, {}},
                {none, stuck, {}},
                {restore, stuck, {"foreground"}},
                {[] { mouse(SDL_MOUSEBUTTONUP, 30, 35); }, up, {"down 30 35", "up 30 35"}}})},
        {"a release still on its way is no tap",
         after({{none, stuck, {}},
                {[] { mouse(SDL_MOUSEBUTTONUP, 30, 35); }, up, {}},
                {restore, up, {"foreground"}}})},
        {"held all along, let go in the window",
         after({{none, {true, true, false, {10, 20}}, {}},
                {restore, pressed, {"foreground"}},
                {[] { mouse(SDL_MOUSEBUTTONUP, 30, 35); }, up, {}},
                {[] { mouse(SDL_MOUSEBUTTONDOWN, 60, 60); }, {true, true, true, {60, 60}}, {"down 60 60"}}})},
        {"presses elsewhere or while minimised are not the game's",
         after({{none, stuck, {}},
                {none, stuck, {}},
                {none, pressed, {}},
                {restore, elsewhere, {"foreground"}},
                {none, stuck, {}},
                {none, stuck, {}},
                {none, pressed, {"down 40 40"}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Button now;
        WindowInput watched([&now] { return now; });
        std::swap(input, watched);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.steps[i].events();
            now = c.steps[i].button;
            EXPECT_EQ(poll(), c.steps[i].said);
        }
    }
}

// The game behind the window: a scene whose listeners note every touch and key that reaches
// them, fed the way the player feeds it, window input through the input queue to the view.
class WindowToGame : public WindowInputTest, public InputTarget {
protected:
    void SetUp() override {
        WindowInputTest::SetUp();
        runner = std::make_unique<eng::HeadlessRunner>(160, 120);
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        auto note = [this](const char* what, eng::Touch* t) {
            const eng::Vec2 at = t->getLocationInView();
            std::string line = std::string(what) + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
            if (t->getID() != 0) line += " " + std::to_string(t->getID());
            seen.push_back(line);
        };
        auto* touch = eng::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [note](eng::Touch* t, eng::Event*) {
            note("began", t);
            return true;
        };
        touch->onTouchMoved = [note](eng::Touch* t, eng::Event*) { note("moved", t); };
        touch->onTouchEnded = [note](eng::Touch* t, eng::Event*) { note("ended", t); };
        touch->onTouchCancelled = [note](eng::Touch* t, eng::Event*) { note("cancelled", t); };
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](eng::KeyCode k, eng::Event*) { seen.push_back("key " + std::to_string(int(k))); };
        eng::EventDispatcher* d = eng::Director::getInstance()->getEventDispatcher();
        d->addEventListenerWithSceneGraphPriority(touch, scene);
        d->addEventListenerWithSceneGraphPriority(keys, scene);
        runner->step();
    }
    void TearDown() override {
        runner.reset();
        eng::Director::getInstance()->reset();
        WindowInputTest::TearDown();
    }
    void deliver(const ScriptCommand& c) override { deliverToView(c, runner->view()); }
    // One frame of the player: the window's events into the queue, then a step.
    void frame() {
        std::vector<ScriptCommand> live;
        input.poll(runner->view(), live);
        for (const ScriptCommand& c : live) queue.live(c);
        queue.beforeFrame();
        runner->step();
        queue.afterFrame();
    }

    std::unique_ptr<eng::HeadlessRunner> runner;
    InputQueue queue{*this};
    std::vector<std::string> seen;
};

TEST_F(WindowToGame, MouseFingerAndKeysReachTheGameOnce) {
    SDL_Event made{};
    made.type = SDL_MOUSEBUTTONDOWN;  // a press SDL made up from a touch: no touch of the game's
    made.button.button = SDL_BUTTON_LEFT;
    made.button.which = SDL_TOUCH_MOUSEID;
    made.button.x = 99;
    SDL_PushEvent(&made);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);  // a second finger while the mouse is down: a touch of its own
    mouse(SDL_MOUSEMOTION, 30, 20);
    mouse(SDL_MOUSEBUTTONUP, 31, 20);
    finger(SDL_FINGERMOTION, 5, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 5, 0.25f, 0.5f);
    made = SDL_Event{};
    made.type = SDL_FINGERDOWN;  // a touch SDL made up from the mouse
    made.tfinger.touchId = SDL_MOUSE_TOUCHID;
    SDL_PushEvent(&made);
    frame();
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);  // x and y are fractions of the window
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
        key(k);
    }
    frame();
    // Held when the window is minimised: the game is told the touch is cancelled, and the press
    // after the restore is a touch of its own.
    mouse(SDL_MOUSEBUTTONDOWN, 40, 60);
    mouse(SDL_MOUSEMOTION, 50, 60);
    window(SDL_WINDOWEVENT_MINIMIZED);
    mouse(SDL_MOUSEBUTTONUP, 55, 60);
    window(SDL_WINDOWEVENT_RESTORED);
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, 70, 80);
    mouse(SDL_MOUSEBUTTONUP, 70, 80);
    frame();
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10 20", "began 80 60 1", "moved 30 20", "ended 31 20",
                                              "moved 40 60 1", "ended 40 60 1", "began 80 60", "ended 80 60",
                                              "key 6", "key 6", "key 6", "began 40 60", "moved 50 60",
                                              "cancelled 50 60", "began 70 80", "ended 70 80"}));
}

// A real window under Xvfb resized from outside: the resize reaches the view only through the
// window input, and the next drawing fills the new size with the design area stretched to fit.
TEST(LiveWindow, AResizeReachesTheViewAndTheDrawingFollows) {
    VirtualDisplay display;
    if (!display.ready()) GTEST_SKIP() << display.why();
    eng::Director::getInstance()->reset();
    eng::WindowRunner window;
    ASSERT_TRUE(window.open(160, 120, false, "window input test"));
    window.view()->setDesignResolutionSize(160, 120, eng::ResolutionPolicy::ExactFit);
    eng::Scene* scene = eng::Scene::create();
    // A red 20 x 20 picture centred at (40, 90): window pixels (40, 30) at 160 wide, (80, 30) at 320.
    eng::Image red;
    red.width = red.height = 20;
    for (int i = 0; i < 20 * 20; ++i) red.rgba.insert(red.rgba.end(), {255, 0, 0, 255});
    eng::Sprite* s = eng::Sprite::createWithTexture(eng::textureFromImage(red, "red"));
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    s->setPosition(40, 90);
    scene->addChild(s);
    eng::Director::getInstance()->runWithScene(scene);

    SDL_SetWindowSize(window.sdlWindow(), 320, 120);
    WindowInput input;
    std::vector<ScriptCommand> out;
    // The X server answers in its own time, which under load can be long: wait for it, not a count.
    const Uint64 deadline = SDL_GetTicks64() + 10000;
    while (!(window.view()->getFrameSize() == eng::Size(320, 120)) && SDL_GetTicks64() < deadline) {
        input.poll(window.view(), out);
        SDL_Delay(10);
    }
    ASSERT_EQ(window.view()->getFrameSize(), eng::Size(320, 120));
    EXPECT_TRUE(out.empty()) << "a resize is nothing the game is told";
    window.drawFrame();
    const eng::Image img = window.readPixels();
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 120);
    EXPECT_EQ(img.pixel(80, 30) | 0xff, 0xff0000ffu) << "x doubles with the window";
    EXPECT_EQ(img.pixel(100, 30) | 0xff, 0x000000ffu);
    window.close();
    eng::Director::getInstance()->reset();
}

}  // namespace
