// The real window under a virtual X server: a drawn frame read back, input translation, resize,
// minimise, and the message when there is no display at all.
#include <gtest/gtest.h>
#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "draw_support.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/display_view.h"
#include "engine/sprite.h"
#include "engine/window.h"

using eng::Color4B;
using mediatest::pixelIs;

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Uses $DISPLAY when set; otherwise starts a private Xvfb for this test and stops it afterwards.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) {
            ready_ = true;
            return;
        }
        const char* xvfb = "/usr/bin/Xvfb";
        if (!exists(xvfb)) {
            why_ = "no DISPLAY and no Xvfb installed";
            return;
        }
        int n = 100 + int(getpid() % 800);
        while (exists("/tmp/.X11-unix/X" + std::to_string(n)) || exists("/tmp/.X" + std::to_string(n) + "-lock")) ++n;
        std::string display = ":" + std::to_string(n);
        pid_ = fork();
        if (pid_ == 0) {
            execl(xvfb, "Xvfb", display.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i) usleep(50000);
        // Still running: the socket is ours, not that of a server another test started on n.
        if (!exists("/tmp/.X11-unix/X" + std::to_string(n)) || waitpid(pid_, nullptr, WNOHANG) != 0) {
            ADD_FAILURE() << "Xvfb is installed but did not start on " << display;
            why_ = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", display.c_str(), 1);
        ready_ = true;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
    std::string why_;
};

// A window of 160 × 120 with the same design size and a red 20 × 20 picture at (40, 90).
struct WindowFixture : ::testing::Test {
    VirtualDisplay display;
    eng::WindowRunner window;
    eng::Scene* scene = nullptr;

    void SetUp() override {
        if (!display.ready()) GTEST_SKIP() << display.why();
        eng::Director::getInstance()->reset();
        ASSERT_TRUE(window.open(160, 120, false, "media test"));
        window.view()->setDesignResolutionSize(160, 120, eng::ResolutionPolicy::ExactFit);
        scene = eng::Scene::create();
        eng::Sprite* s = eng::Sprite::createWithTexture(mediatest::solidTexture(20, 20, Color4B(255, 0, 0, 255)));
        s->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        s->setPosition(40, 90);
        scene->addChild(s);
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        window.close();
        eng::Director::getInstance()->reset();
    }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
};

}  // namespace

TEST_F(WindowFixture, DrawsAFrameThatReadsBack) {
    ASSERT_TRUE(window.runFrame());
    window.drawFrame();
    eng::Image img = window.readPixels();
    ASSERT_EQ(img.width, 160);
    ASSERT_EQ(img.height, 120);
    EXPECT_TRUE(pixelIs(img, 40, 30, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelIs(img, 40, 90, Color4B(0, 0, 0, 255)));
}

TEST_F(WindowFixture, MouseTouchAndKeysReachTheGameOnce) {
    std::vector<std::string> seen;
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        seen.push_back("began " + std::to_string(int(t->getLocationInView().x)));
        return true;
    };
    touch->onTouchMoved = [&](eng::Touch* t, eng::Event*) { seen.push_back("moved " + std::to_string(int(t->getLocationInView().x))); };
    touch->onTouchEnded = [&](eng::Touch* t, eng::Event*) { seen.push_back("ended " + std::to_string(int(t->getLocationInView().x))); };
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](eng::KeyCode k, eng::Event*) { seen.push_back("key " + std::to_string(int(k))); };
    eng::EventDispatcher* d = eng::Director::getInstance()->getEventDispatcher();
    d->addEventListenerWithSceneGraphPriority(touch, scene);
    d->addEventListenerWithSceneGraphPriority(keys, scene);
    ASSERT_TRUE(window.runFrame());

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;  // a mouse press SDL made up from a touch: ignored
    e.button.x = 99;
    push(e);
    e.button.which = 0;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    e.type = SDL_FINGERDOWN;  // a second finger while the mouse is down: ignored
    e.tfinger.touchId = 1;
    e.tfinger.x = 0.5f;
    push(e);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 30;
    m.motion.y = 20;
    push(m);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 31;
    e.button.y = 20;
    push(e);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;  // a touch SDL made up from the mouse: ignored
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    push(e);
    e.type = SDL_FINGERDOWN;  // a real finger: x is a fraction of the window width
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    push(e);
    e.type = SDL_FINGERUP;
    push(e);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k;
        push(key);
        key.type = SDL_KEYUP;
        push(key);
    }
    ASSERT_TRUE(window.runFrame());
    window.runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10", "moved 30", "ended 31", "began 80", "ended 80", "key 6",
                                              "key 6", "key 6"}));
}

TEST_F(WindowFixture, ResizeKeepsExactFit) {
    SDL_SetWindowSize(window.sdlWindow(), 320, 120);
    for (int i = 0; i < 10 && window.view()->getFrameSize().width != 320; ++i) {
        SDL_PumpEvents();
        window.runFrame();
        usleep(20000);
    }
    ASSERT_EQ(window.view()->getFrameSize(), eng::Size(320, 120));
    window.drawFrame();
    eng::Image img = window.readPixels();
    ASSERT_EQ(img.width, 320);
    EXPECT_TRUE(pixelIs(img, 80, 30, Color4B(255, 0, 0, 255))) << "x doubles with the window";
    EXPECT_TRUE(pixelIs(img, 100, 30, Color4B(0, 0, 0, 255)));
}

TEST_F(WindowFixture, MinimisePausesAndRestoreResumes) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    window.runFrame();
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    window.runFrame();
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

TEST_F(WindowFixture, QuitEventEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(window.runFrame());
    EXPECT_TRUE(window.shouldQuit());
}

TEST(WindowWithoutDisplay, SaysSoInOneLineAndFails) {
    setenv("DISPLAY", ":31999", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    eng::Director::getInstance()->reset();
    eng::WindowRunner window;
    ::testing::internal::CaptureStderr();
    bool opened = window.open(100, 100, false, "none");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_NE(err.find("no display available: use --headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    unsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(window.open(100, 100, false, "none"));
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "no display available: use --headless\n");
}
