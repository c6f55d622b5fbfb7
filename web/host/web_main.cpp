// sparklehome on a web page: the player's session, driven by the browser's animation
// frames. The URL's parameters are the player's options; the data folder is the page's persistent
// storage (web/host/page_side.js mounts and stores it); the page's back button, visibility and
// first touch reach the game through SDL's events, as a window's do. Under ?step=manual the
// animation frames play nothing: the game steps only when the page calls sparkle_web_steps, so a
// test's input lands on exactly the frame it names.
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/scene_files.h"
#include "player/frame_clock.h"
#include "player/session.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/headless.h"
#include "engine/texture_cache.h"
#include "menus/main_screen.h"
#include "web/host/url_options.h"
#include "web/host/web_host.h"

namespace {

struct WebRun {
    std::unique_ptr<PlayerSession> session;
    bool fast = false;
    bool manual = false;
    bool over = false;
    bool launched = false;
    FrameClock clock{FrameClock::Rounding::Nearest};
};

WebRun* webRun = nullptr;
PlayerOptions pendingOptions;

// ?fast=1: game frames until this much of a display frame is spent, then one draw.
constexpr double kFastBudgetMs = 12.0;

void endRun(int status) {
    WebRun& r = *webRun;
    r.over = true;
    emscripten_cancel_main_loop();
    std::printf("sparklehome: exit %d\n", status);
    std::fflush(stdout);
}

// SDL shrinks the canvas to nothing when the run's window closes, and an opaque WebGL canvas then
// shows black: the picture just drawn (still in the drawing buffer within this call) is laid over
// it as a plain image, so the run's last frame stays on screen.
EM_JS(void, sparkle_keep_last_frame, (), {
    const c = Module['canvas'];
    if (!c || !c.width || !c.height || typeof document === 'undefined') return;
    try {
        const img = document.createElement('img');
        img.id = 'last-frame';
        img.className = 'layer';
        img.alt = '';
        img.draggable = false;
        img.style.zIndex = '1';
        img.style.pointerEvents = 'none';
        img.src = c.toDataURL();
        c.parentNode.insertBefore(img, c.nextSibling);
    } catch (e) {
        err('sparklehome: the last frame cannot be kept: ' + e);
    }
});

void finishRun() {
    webRun->session->present();
    sparkle_keep_last_frame();
    endRun(webRun->session->finish());
}

// While a scene waits for its files the game's clock stands still: no step at all, so no
// animation, timer or fade moves on until they are there.
bool holding() { return !scene_files::waiting().empty(); }

void frame() {
    WebRun& r = *webRun;
    if (r.over || r.manual || holding()) return;
    const double now = emscripten_get_now();
    if (r.fast) {
        do {
            if (!r.session->step()) return finishRun();
        } while (!holding() && emscripten_get_now() - now < kFastBudgetMs);
        r.session->present();
        return;
    }
    // Fixed game steps at the display's pace: the nearest whole number of steps, so a 60 Hz
    // display's jitter neither skips nor doubles a frame.
    const int steps = r.clock.stepsAt(now / 1000.0);
    for (int i = 0; i < steps && !holding(); ++i) {
        if (!r.session->step()) return finishRun();
    }
    if (steps > 0) r.session->present();
}

// A scene that just opened is drawn at once, outside the animation frames: the page takes its
// loading screen away right after this and asks for the scene's sharp pictures two animation
// frames later (web/page/page.js), and the game's own first animation frame may come later than
// those. The clock starts here, as a fresh clock's first reading gives this one step.
void drawOpenedScene() {
    WebRun& r = *webRun;
    r.clock.stepsAt(emscripten_get_now() / 1000.0);
    if (r.manual || holding()) return;
    if (!r.session->step()) return finishRun();
    r.session->present();
}

// The viewport's size in CSS pixels: the game's frame is that size (web/README.md).
EM_JS(int, sparkle_viewport_width, (), { return window.innerWidth | 0; });
EM_JS(int, sparkle_viewport_height, (), { return window.innerHeight | 0; });
// The screen's device pixels per CSS pixel, as the browser gives them (the drawing buffer is
// bounded further, web/host/pixel_ratio.js).
EM_JS(double, sparkle_device_pixel_ratio, (), { return (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1; });
// The game's data folder, as the page's storage names it (web/page/storage_names.js, built in
// ahead of the game's code): the IDBFS mount the gallery reads too.
EM_JS(char*, sparkle_data_folder, (), {
    const s = globalThis.sparkleStorage.folder;
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
EM_JS(char*, sparkle_location_search, (), {
    const s = location.search || "";
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
// Fetches the ?script= file from this site into the file the player reads, then begins the run.
EM_JS(void, sparkle_fetch_script, (const char* path, const char* file), {
    const rel = UTF8ToString(path), out = UTF8ToString(file);
    const url = new URL(rel, location.href);
    if (url.origin !== location.origin) {
        err('sparklehome: ?script=' + rel + ': not a file of this site');
        return _sparkle_web_begin(0);
    }
    fetch(url.href, { credentials: 'same-origin' })
        .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.arrayBuffer(); })
        .then(function (b) { FS.writeFile(out, new Uint8Array(b)); _sparkle_web_begin(1); })
        .catch(function (e) { err('sparklehome: cannot fetch the script ' + rel + ': ' + e.message); _sparkle_web_begin(0); });
});
// Whether the page has written a scene's files into /assets (web/page/packages.js); a page
// without the question has every file there from the start.
EM_JS(int, sparkle_scene_here, (const char* scene), {
    const ask = Module['sparkleSceneHere'];
    return ask ? ask(UTF8ToString(scene)) : 1;
});
// Whether a file the game lacks is in a package the page has not written yet (web/page/packages.js):
// the title's sounds come after its pictures. A page without the question has every file there.
EM_JS(int, sparkle_file_coming, (const char* name), {
    const files = typeof window !== 'undefined' ? window.sparkleFiles : undefined;
    return files && files.fileComing && files.fileComing(UTF8ToString(name)) ? 1 : 0;
});
// Launches the game once the title's files are in /assets: at once when they are, else when the
// page has written them (web/page/packages.js). A page without the question has them all.
EM_JS(void, sparkle_when_title_here, (), {
    const when = Module['sparkleWhenSceneHere'];
    if (!when) return _sparkle_web_launch();
    when('MainScreen', function () { _sparkle_web_launch(); });
});
// The title is drawn: the page takes its loading screen away now.
EM_JS(void, sparkle_title_shown, (), {
    if (Module['sparkleTitleShown']) Module['sparkleTitleShown']();
});
// The page's listeners that must come after SDL's own (web/host/page_side.js).
EM_JS(void, sparkle_page_started, (), {
    if (Module['sparkleStarted']) Module['sparkleStarted']();
});

}  // namespace

extern "C" {

// The window, the sound and the engine are made while the title's files may still be on the way
// (they take a slow phone a good part of a second); the game launches once they are there.
EMSCRIPTEN_KEEPALIVE void sparkle_web_begin(int scriptFetched) {
    if (!scriptFetched) return endRun(2);
    webRun->session = std::make_unique<PlayerSession>(pendingOptions);
    webRun->session->setHostMaker(
        [](const LocalHost::Options& o) -> std::unique_ptr<LocalHost> { return std::make_unique<WebHost>(o); });
    webRun->session->setAccelerated(true);
    webRun->session->setSoundAfterFrames(2);
    eng::setAssetComingCheck([](const std::string& name) { return sparkle_file_coming(name.c_str()) != 0; });
    if (const int status = webRun->session->open()) {
        webRun->session.reset();
        return endRun(status);
    }
    sparkle_when_title_here();
}

// The title's pictures are decoded one to a task before the launch, which then builds the title
// from them: the page's main thread is not held for all of them at once while the loading screen
// is up (the title's set-up itself stays one call).
static void launchTitle();

static void warmTitle(void* next) {
    if (!webRun || webRun->over || !webRun->session) return;
    static const std::vector<std::string> pictures = MainScreen::pictureFiles();
    eng::TextureCache& cache = eng::TextureCache::instance();
    for (size_t i = reinterpret_cast<size_t>(next); i < pictures.size(); ++i) {
        if (cache.getTextureForKey(pictures[i]) || cache.fullPathFor(pictures[i]).empty()) continue;
        cache.addImage(pictures[i]);
        return emscripten_async_call(warmTitle, reinterpret_cast<void*>(i + 1), 0);
    }
    launchTitle();
}

static void launchTitle() {
    if (const int status = webRun->session->start()) {
        webRun->session.reset();
        endRun(status);
        return sparkle_title_shown();
    }
    scene_files::setCheck([](const std::string& scene) { return sparkle_scene_here(scene.c_str()) != 0; });
    sparkle_page_started();
    emscripten_set_main_loop(frame, 0, 0);
    drawOpenedScene();
    sparkle_title_shown();
}

EMSCRIPTEN_KEEPALIVE void sparkle_web_launch() {
    if (!webRun || webRun->over || !webRun->session || webRun->launched) return;
    webRun->launched = true;
    warmTitle(nullptr);
}

// The page's back button: the back key, through the same events as a window's Escape.
EMSCRIPTEN_KEEPALIVE void sparkle_web_back() {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

// The page has written the files of the scene the game waits for: it opens now, between frames, and
// the clock starts again from here, so the time spent waiting is not played back.
EMSCRIPTEN_KEEPALIVE void sparkle_web_files_arrived() {
    if (!webRun || webRun->over || !webRun->session) return;
    if (!scene_files::openWaiting()) return;
    webRun->clock = FrameClock(FrameClock::Rounding::Nearest);
    drawOpenedScene();
}

// The page has written a package: music that waited for its file starts now (an effect asked for
// before its file came was dropped).
EMSCRIPTEN_KEEPALIVE void sparkle_web_assets_arrived() {
    if (!webRun || webRun->over || !webRun->session) return;
    eng::AudioEngine::getInstance().assetsArrived();
}

// One game frame now, outside the animation frames: a hidden page gets none, yet the game must
// hear that it went to the background while it is away.
// Under ?step=manual the page's test steps the game itself: a frame here would be one it did not ask for.
EMSCRIPTEN_KEEPALIVE void sparkle_web_step_now() {
    if (!webRun || webRun->over || !webRun->session || webRun->manual || holding()) return;
    if (!webRun->session->step()) finishRun();
}

// ?step=manual: plays `frames` game frames now, then draws the last. Gives how many were played
// (fewer when the run ends meanwhile or a scene starts to wait for its files), or -1 when the run
// is over or the page is not stepped by hand.
EMSCRIPTEN_KEEPALIVE int sparkle_web_steps(int frames) {
    if (!webRun || webRun->over || !webRun->session || !webRun->manual) return -1;
    int played = 0;
    while (played < frames && !holding()) {
        if (!webRun->session->step()) {
            finishRun();
            return played;
        }
        ++played;
    }
    if (played > 0) webRun->session->present();
    return played;
}

// The set of pictures the game draws from: 2 when the screen has the pixels for the sharp set
// (chosen in main from its device pixels), else 1. The page fetches the sharp pictures only for a game that wants them.
EMSCRIPTEN_KEEPALIVE int sparkle_web_density() { return eng::TextureCache::instance().density(); }

// The page has written sharp pictures into /assets/2x/: every picture on screen that has its twin
// there now is drawn from it, in place, at the same size. Gives how many changed.
EMSCRIPTEN_KEEPALIVE int sparkle_web_sharpen() {
    if (!webRun || webRun->over || !webRun->session) return 0;
    return eng::TextureCache::instance().sharpen();
}

}  // extern "C"

int main() {
    char* search = sparkle_location_search();
    const UrlRun url = parseUrlQuery(search);
    std::free(search);
    webRun = new WebRun();
    webRun->fast = url.fast;
    webRun->manual = url.manualSteps;
    if (!url.parsed.ok()) {
        std::fprintf(stderr, "sparklehome: %s\n", url.parsed.error.c_str());
        endRun(2);
        return 0;
    }
    PlayerOptions o = url.parsed.options;
    o.headless = false;
    // The canvas is the page's viewport, exactly.
    o.width = sparkle_viewport_width();
    o.height = sparkle_viewport_height();
    o.windowSized = true;
    // The set of pictures follows the screen's own device pixels, not the drawing buffer, which is
    // bounded at two pixels per design unit: 844 x 390 at ratio 3 is 2532 x 1170, the sharp set.
    if (o.density == 0) {
        const double ratio = sparkle_device_pixel_ratio();
        const eng::Size design = designSizeFor(eng::Size(float(o.width), float(o.height)));
        o.density = eng::densityForScreen(design.width, design.height, float(o.width * ratio), float(o.height * ratio));
    }
    o.assetDir = "/assets";
    char* folder = sparkle_data_folder();
    o.dataDir = folder;
    std::free(folder);
    // A back on the title screen must not leave the page: it starts a new title screen.
    o.relaunch = true;
    pendingOptions = o;
    // SDL's browser driver; the window code asks for a named driver when there is no X or Wayland.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    if (!url.scriptPath.empty()) {
        sparkle_fetch_script(url.scriptPath.c_str(), kUrlScriptFile);
        return 0;
    }
    // The window and its WebGL context in a task of their own, apart from the runtime's start.
    emscripten_async_call([](void*) { sparkle_web_begin(1); }, nullptr, 0);
    return 0;
}
