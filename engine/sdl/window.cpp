// WindowRunner: the SDL window, its renderer and the view that reports its size.
#include "engine/window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <string>
#include <unistd.h>

#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"

namespace eng {
namespace {

// A Linux machine without a render node (and without NVIDIA's own devices) has no graphics card a
// GL driver could use: its GL would be Mesa's llvmpipe, the same drawing done on the processor at
// more processor time, ~85 MB more memory and ~0.3 s more start-up than SDL's software renderer.
// Knowing it from the device files spares loading the driver to find out.
bool noGraphicsCard() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    for (const char* device : {"/dev/dri", "/dev/nvidiactl"})
        if (access(device, F_OK) == 0) return false;
    return true;
#else
    return false;
#endif
}

// The GL driver's name for itself names a rasteriser on the processor (llvmpipe, softpipe,
// SwiftShader, a "software renderer"): a card's driver is there but not in use (a virtual X server).
// Never on a web page: there the name is WebGL's (Firefox says "llvmpipe, or similar" on a
// software GPU), the browser composites the canvas either way, and the software renderer's 2D
// context cannot be had from a canvas that already holds the WebGL one.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return false;
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const unsigned char* raw = getString ? getString(kGlRenderer) : nullptr;
    if (!raw) return false;
    std::string name = reinterpret_cast<const char*>(raw);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software", "swrast"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
#endif
}

// The pixels the window draws into. On a web page SDL takes them for the canvas's CSS size times
// one ratio, while the page bounds each axis of the canvas on its own (web/host/pixel_ratio.js):
// there the canvas's own size is the drawing buffer, never wider or taller than SDL believes.
void outputSize(SDL_Renderer* renderer, int& width, int& height) {
#ifdef __EMSCRIPTEN__
    if (emscripten_get_canvas_element_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS && width > 0 &&
        height > 0)
        return;
#endif
    SDL_GetRendererOutputSize(renderer, &width, &height);
}

bool isAccelerated(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// The screen the window opens on (centred: the first), less its panels where the system says so.
void fitScreen(int& width, int& height) {
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0) return;
    shrinkToFit(width, height, area.w, area.h);
}

}  // namespace

void shrinkToFit(int& width, int& height, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0 || width <= 0 || height <= 0) return;
    if (width <= maxWidth && height <= maxHeight) return;
    // Whichever side is tighter decides; the other follows it in whole pixels.
    if (int64_t(width) * maxHeight >= int64_t(height) * maxWidth) {
        height = std::max(1, int(int64_t(height) * maxWidth / width));
        width = maxWidth;
    } else {
        width = std::max(1, int(int64_t(width) * maxHeight / height));
        height = maxHeight;
    }
}

WindowRunner::WindowRunner() = default;

WindowRunner::~WindowRunner() { close(); }

bool WindowRunner::open(int width, int height, bool fullscreen, const std::string& title, WindowDrawing drawing,
                        WindowFit fit) {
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
    if (drawing == WindowDrawing::Auto && noGraphicsCard()) drawing = WindowDrawing::Software;
    // The software renderer presents through the window's own framebuffer; left to itself SDL
    // builds that framebuffer on an OpenGL texture, loading a GL driver (~90 ms, ~90 MB) for nothing.
    if (drawing == WindowDrawing::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (fit == WindowFit::ShrinkToScreen && !fullscreen) fitScreen(width, height);
    // On a high-density screen (macOS, Wayland with scaling, the browser) the window is sized in
    // points and draws at its pixels; the view's frame stays in points, the renderer's output is
    // the pixels.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        std::fprintf(stderr, "no display available: use --headless (%s)\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // No vsync: the player paces its frames itself, and a present that also waited would lose some.
    SDL_Renderer* sdl = nullptr;
    if (drawing != WindowDrawing::Software) {
        sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        // SDL_RENDER_DRIVER=software (the sanitizer builds) answers an accelerated request too.
        if (sdl && !isAccelerated(sdl)) {
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
            SDL_SetError("SDL_RENDER_DRIVER asks for %s", SDL_GetHint(SDL_HINT_RENDER_DRIVER));
        }
        if (!sdl && drawing == WindowDrawing::Gpu) {
            std::fprintf(stderr, "no accelerated renderer: %s\n", SDL_GetError());
            close();
            return false;
        }
        if (!sdl) warn("window", "no accelerated renderer (%s): drawing in software", SDL_GetError());
        if (sdl && drawing == WindowDrawing::Auto && drawsOnTheProcessor(sdl)) {
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
        }
    }
    accelerated_ = sdl != nullptr;
    if (!sdl) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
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
    accelerated_ = false;
}

void WindowRunner::pixelSize(int& width, int& height) const {
    width = height = 0;
    if (renderer_) outputSize(renderer_->sdl(), width, height);
}

void WindowRunner::drawFrame() {
    if (!renderer_ || !view_) return;
    render();
    SDL_RenderPresent(renderer_->sdl());
}

void WindowRunner::render() {
    int pw = 0, ph = 0;
    outputSize(renderer_->sdl(), pw, ph);
    Director* director = Director::getInstance();
    renderer_->setViewport(director->getWinSize(), pw, ph);
    renderer_->clear(Color4B(0, 0, 0, 255));
    director->drawScene(*renderer_);
}

Image WindowRunner::readPixels() {
    Image out;
    if (!renderer_) return out;
    // A GL present swaps buffers and leaves the back one undefined; the software one keeps it.
    if (accelerated_ && view_) render();
    int w = 0, h = 0;
    outputSize(renderer_->sdl(), w, h);
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * h * 4);
    const SDL_Rect whole{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_->sdl(), &whole, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        warn("window", "cannot read the window back: %s", SDL_GetError());
        return Image{};
    }
    return out;
}

}  // namespace eng
