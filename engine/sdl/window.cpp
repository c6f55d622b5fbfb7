// WindowRunner: the SDL window, its renderer and the view that reports its size.
#include "engine/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"

namespace eng {

WindowRunner::WindowRunner() = default;

WindowRunner::~WindowRunner() { close(); }

bool WindowRunner::open(int width, int height, bool fullscreen, const std::string& title, bool accelerated) {
    close();
    // Whoever reads the events tells mouse and touch apart, so SDL must not invent one from the other.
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
    // A window just opened has nothing to tell the game: a GPU renderer recreates it, hiding and
    // showing it again, which must not reach the game as a trip to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);

    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    view_ = DisplayView::create("gameView");
    view_->retain();
    view_->setFrameSize(float(w), float(h));
    Director::getInstance()->setView(view_);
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
