// WindowRunner: SDL window, event translation and the paced main loop.
#include "engine/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"

namespace eng {
namespace {

// The view the window reports its size through.
class WindowView : public DisplayView {
public:
    WindowView() : DisplayView("gameView") {}
};

enum FingerKind { kDown, kMove, kUp };

}  // namespace

WindowRunner::WindowRunner() = default;

WindowRunner::~WindowRunner() { close(); }

bool WindowRunner::open(int width, int height, bool fullscreen, const std::string& title, bool accelerated) {
    close();
    // Mouse and touch are told apart below, so SDL must not invent one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!asked && !(x11 && *x11) && !(wayland && *wayland)) {
        std::fprintf(stderr, "no display available: use --headless\n");
        return false;
    }
    // Probing Wayland with no Wayland session prints its own complaint; go straight to X then.
    if (!asked && !(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display available: use --headless (%s)\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to its off-screen driver; a window nobody sees is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
        std::fprintf(stderr, "no display available: use --headless\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // The software renderer presents through the window's own framebuffer; left to itself SDL
    // builds that framebuffer on an OpenGL texture, loading a GL driver (~90 ms, ~90 MB) for nothing.
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        std::fprintf(stderr, "no display available: use --headless (%s)\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_Renderer* sdl = nullptr;
    if (accelerated) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::fprintf(stderr, "no display available: use --headless (%s)\n", SDL_GetError());
        close();
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl);

    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    view_ = new WindowView();
    view_->setFrameSize(float(w), float(h));
    Director::getInstance()->setView(view_);
    quit_ = false;
    lastFrameTicks_ = SDL_GetTicks64();
    return true;
}

void WindowRunner::close() {
    if (view_) {
        Director* d = Director::getInstance();
        if (d->getView() == view_) d->setView(nullptr);
        view_->release();
        view_ = nullptr;
    }
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    mouseDown_ = false;
    activeFinger_ = -1;
}

bool WindowRunner::shouldQuit() const { return quit_ || !window_ || Director::getInstance()->isEnded(); }

void WindowRunner::fingerEvent(int kind, float x, float y) {
    if (!view_) return;
    if (kind == kDown) view_->handleTouchesBegin(x, y);
    if (kind == kMove) view_->handleTouchesMove(x, y);
    if (kind == kUp) view_->handleTouchesEnd(x, y);
}

void WindowRunner::handleEvent(const SDL_Event& e) {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_ || activeFinger_ != -1) break;  // one finger at a time
            mouseDown_ = true;
            fingerEvent(kDown, float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            fingerEvent(kMove, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            fingerEvent(kUp, float(e.button.x), float(e.button.y));
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || mouseDown_ || activeFinger_ != -1) break;
            activeFinger_ = (long long)e.tfinger.fingerId;
            fingerEvent(kDown, e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || (long long)e.tfinger.fingerId != activeFinger_) break;
            fingerEvent(kMove, e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || (long long)e.tfinger.fingerId != activeFinger_) break;
            activeFinger_ = -1;
            fingerEvent(kUp, e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            if (view_ && (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK)) view_->handleKey(KeyCode::Back);
            break;
        }
        case SDL_WINDOWEVENT: {
            Application* app = Application::getInstance();
            Director* director = Director::getInstance();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && view_) {
                view_->setFrameSize(float(e.window.data1), float(e.window.data2));
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                director->pause();
                if (app) app->applicationDidEnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                minimised_ = false;
                if (app) app->applicationWillEnterForeground();
                director->resume();
            }
            break;
        }
        default: break;
    }
}

void WindowRunner::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void WindowRunner::drawFrame() {
    if (!renderer_ || !view_) return;
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
    Director* director = Director::getInstance();
    renderer_->setViewport(director->getWinSize(), pw, ph);
    renderer_->clear(Color4B(0, 0, 0, 255));
    director->drawScene(*renderer_);
    SDL_RenderPresent(renderer_->sdl());
}

bool WindowRunner::runFrame() {
    if (shouldQuit()) return false;
    pollEvents();
    if (shouldQuit()) return false;
    Director* director = Director::getInstance();
    float step = director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.f / 60.f;
    director->mainLoop(step);
    if (director->isEnded()) return false;
    if (!minimised_) drawFrame();
    // Software presents do not wait for vsync: sleep out the rest of the frame interval.
    Uint64 frameMs = Uint64(step * 1000.f + 0.5f);
    Uint64 spent = SDL_GetTicks64() - lastFrameTicks_;
    if (spent < frameMs) SDL_Delay(Uint32(frameMs - spent));
    lastFrameTicks_ = SDL_GetTicks64();
    return !shouldQuit();
}

int WindowRunner::run() {
    while (runFrame()) {
    }
    return 0;
}

Image WindowRunner::readPixels() {
    Image out;
    if (!renderer_) return out;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        warn("window", "cannot read the window back: %s", SDL_GetError());
        return Image{};
    }
    return out;
}

}  // namespace eng
