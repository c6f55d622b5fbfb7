// The player's run: the engine's services and the host, the launch, the frame loop, screenshots.
// The files and folders a run needs are made ready in session_setup.cpp.
#include "player/session.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/globals.h"
#include "app/scenes.h"
#include "app/startup.h"
#include "bridge/host_callbacks.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/files.h"
#include "engine/headless.h"
#include "engine/image.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/texture_cache.h"
#include "engine/texture_loader.h"
#include "player/session_parts.h"

namespace fs = std::filesystem;

void PlayerSession::Parts::deliver(const ScriptCommand& c) {
    if (deliverToView(c, eng::Director::getInstance()->getView())) return;
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Shot: session.shot(c.name); break;
        case Kind::Banner: hostCallScaleMyView(true); break;
        case Kind::VideoClosed: hostCallSetRewardedVideoClosed(true); break;
        case Kind::Background:
            if (app) app->applicationDidEnterBackground();
            break;
        case Kind::Foreground:
            if (app) app->applicationWillEnterForeground();
            break;
        case Kind::Wait:
        case Kind::Drag: break;  // the queue times and splits these itself
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
        case Kind::Key: break;  // given to the view above
    }
}

PlayerSession::PlayerSession(PlayerOptions options) : options_(std::move(options)) {}

PlayerSession::~PlayerSession() {
    if (parts_) eng::TextureCache::instance().setSharpenLater(false);
}

void PlayerSession::setUpEngine(const std::string& assets) {
    const PlayerOptions& o = options_;
    Parts& p = *parts_;
    eng::Director::getInstance()->reset();
    if (!o.dataDir.empty()) eng::setWritablePath(o.dataDir);
    if (!assets.empty()) {
        eng::setAssetRoot(assets);
    } else {
        std::fprintf(stderr, "sparklehome: no assets beside the program; looking in the usual folders\n");
    }
    eng::TextureCache::instance().setSearchPaths(eng::assetSearchPath());
    if (o.seeded) eng::useSeededRandom(o.seed);
    else eng::useSystemRandom();
    if (o.traceAudio) eng::AudioEngine::getInstance().setAudioTrace([](const std::string& l) { eng::log("%s", l.c_str()); });
    p.watch.setTrace(o.traceScene);
    setQuitHandler([&p] { p.quit = true; });
}

void PlayerSession::installHost() {
    Parts& p = *parts_;
    LocalHost::Options hostOptions;
    hostOptions.dataDir = options_.dataDir;
    p.host = hostMaker_ ? hostMaker_(hostOptions) : std::make_unique<LocalHost>(hostOptions);
    if (options_.traceHost) p.host->setTrace([](const std::string& l) { eng::log("%s", l.c_str()); });
    p.host->install();
}

namespace {

// The window shape in which round art is drawn round (see openWindow).
constexpr int kRoundWindowWidth = 1280, kRoundWindowHeight = 768;

}  // namespace

// Without --window a window opens 1280 x 768, scaled down on a smaller screen: in that shape the
// layers' 0.8 squeeze along the long side and the exact fit of the 1024 x 768 design cancel, so
// round things are drawn round. What it opened at is the run's size from then on: recordings and
// crash notes name it for their replay.
bool PlayerSession::openWindow() {
    PlayerOptions& o = options_;
    Parts& p = *parts_;
    if (o.headless) return true;
    p.window = std::make_unique<eng::WindowRunner>();
    const int width = o.windowSized ? o.width : kRoundWindowWidth;
    const int height = o.windowSized ? o.height : kRoundWindowHeight;
    const eng::WindowFit fit = o.windowSized ? eng::WindowFit::Exact : eng::WindowFit::ShrinkToScreen;
    if (!p.window->open(width, height, o.fullscreen, "Sparkle Home", o.drawing, fit)) return false;
    const eng::Size opened = p.window->view()->getFrameSize();
    o.width = static_cast<int>(opened.width);
    o.height = static_cast<int>(opened.height);
    // A window draws every frame: decode pictures as they load (the level screen warms a room's
    // pictures before it opens) rather than at their first draw, in the middle of a fade.
    eng::installSdlTextureLoader();
    return true;
}

void PlayerSession::chooseInputSource() {
    const PlayerOptions& o = options_;
    Parts& p = *parts_;
    p.queue.setWholePixels(o.wholePixels);
    if (p.script) p.queue.setSource(p.script.get());
    if (!o.autoplayLevels.empty()) {
        p.autoplay = std::make_unique<Autoplay>(o.autoplayLevels, p.queue, p.watch);
        p.queue.setSource(p.autoplay.get());
    }
    if (o.monkeyEvents) {
        p.monkey = std::make_unique<Monkey>(o.monkeyEvents, o.seed, p.watch);
        p.queue.setSource(p.monkey.get());
    }
}

int PlayerSession::prepare(bool checkAssets) {
    std::string assets;
    if (int status = loadScript()) return status;
    if (int status = findAssets(assets)) return status;
    if (int status = makeScreenshotFolder()) return status;
    if (int status = openLogFile()) return status;
    if (int status = chooseDataFolder()) return status;
    pickMonkeySeed();
    // The engine's services, before anything of the game exists.
    setUpEngine(assets);
    if (checkAssets) sayIfNoAssets();
    installHost();
    if (!openWindow()) return 1;
    installView();
    chooseDensity();
    // After the window, whose size they name.
    if (int status = openRecording()) return status;
    writeCrashNote();
    notePortrait();
    chooseInputSource();
    return 0;
}

// The set of pictures, before the first is loaded. A headless run has no screen to be sharp on:
// it keeps the plain set unless told, so its pictures and log are those of every other run.
// With the sharp set, each scene opens from the plain one and is sharpened in the frames after
// (the director hands the twins over): a window decodes the twins on a thread, so its frames never
// wait for them; a headless run loads them itself at the same frames every time. The page fetches
// and sharpens its pictures itself.
void PlayerSession::chooseDensity() {
    int density = options_.density;
    if (density == 0 && parts_->window) {
        int pw = 0, ph = 0;
        parts_->window->pixelSize(pw, ph);
        const eng::Size design = designSizeFor(parts_->window->view()->getFrameSize());
        density = eng::densityForScreen(design.width, design.height, float(pw), float(ph));
    }
    eng::TextureCache& cache = eng::TextureCache::instance();
    cache.setDensity(density == 0 ? 1 : density);
#ifndef __EMSCRIPTEN__
    if (cache.density() == 1) return;
    cache.setSharpenLater(true, parts_->window ? eng::makeBackgroundTwinDecoder() : nullptr);
#endif
}

// Every host presents the game in landscape. A portrait window gets the portrait design, whose
// numbers put rubbish, tools and level pictures beyond the window's edges: say so once.
void PlayerSession::notePortrait() {
    const eng::DisplayView* view = eng::Director::getInstance()->getView();
    if (!view) return;
    const eng::Size size = view->getFrameSize();
    if (size.width > size.height) return;
    std::fprintf(stderr,
                 "sparklehome: a %.0fx%.0f window is portrait: its portrait design cannot be finished by touch, "
                 "as some of what must be touched lies beyond the window's edges; play in a landscape window "
                 "such as 1024x768\n",
                 static_cast<double>(size.width), static_cast<double>(size.height));
}

void PlayerSession::installView() {
    eng::Director* d = eng::Director::getInstance();
    if (parts_->window) {
        d->setView(parts_->window->view());
        return;
    }
    eng::DisplayView* view = eng::DisplayView::create("gameView");
    view->setFrameSize(static_cast<float>(options_.width), static_cast<float>(options_.height));
    d->setView(view);
}

void PlayerSession::launch() {
    parts_->app->run();
    if (options_.startScene.empty()) return;
    // The title is built as at any launch and replaced before its first frame.
    eng::Scene* scene = createSceneNamed(options_.startScene);
    if (!scene) return eng::warn("player", "the scene %s could not be built", options_.startScene.c_str());
    eng::Director::getInstance()->replaceScene(scene);
}

void PlayerSession::relaunch() {
    Parts& p = *parts_;
    p.quit = false;
    // What a new process would start from: the game's process-wide values as at load, the
    // settings as the file holds them (a value never flushed is gone), silence at full volume.
    // The settings file, the app object and the sound device stay.
    resetProcessValues();
    eng::Settings::getInstance().reset();
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.setBackgroundMusicVolume(1);
    audio.setEffectsVolume(1);
    eng::Director::getInstance()->reset();
    installView();
    launch();
    p.watch = SceneWatch();
    p.watch.setTrace(options_.traceScene);
    p.watch.afterFrame(p.queue.frame());
    if (p.monkey) {
        p.monkey->relaunched();
        p.monkey->afterFrame();
    }
    if (options_.bannerAfter >= 0) p.host->reportBannerLoadedAfter(static_cast<float>(options_.bannerAfter));
}

void PlayerSession::crashed() {
    Parts& p = *parts_;
    // The frame that crashed is played in full by a replay: the wait runs to its end.
    const uint64_t frame = p.queue.frame() + 1;
    const bool recorded = p.recorder.isOpen();
    p.recorder.finishAfterCrash(frame);
    // Log lines are flushed as they are written and stderr has no buffer: write(2) is all it takes.
    if (p.monkey) {
        writeAll(2, "monkey: crashed after ");
        writeDecimal(2, p.monkey->eventsSent());
        writeAll(2, " events in frame ");
    } else {
        writeAll(2, "sparklehome: crashed in frame ");
    }
    writeDecimal(2, frame);
    writeAll(2, p.crashSeed.data(), p.crashSeed.size());
    if (recorded) writeAll(2, p.crashReplay.data(), p.crashReplay.size());
}

void PlayerSession::shot(const std::string& name) {
    Parts& p = *parts_;
    if (options_.screenshotDir.empty()) {
        // The autoplay's stage pictures are only wanted with the folder; a script's shot line is.
        if (p.script && !p.shotWarned) std::fprintf(stderr, "sparklehome: shot %s: no --screenshots folder, not saved\n", name.c_str());
        p.shotWarned = true;
        return;
    }
    const std::string path = (fs::path(options_.screenshotDir) / (name + ".png")).string();
    eng::Director* d = eng::Director::getInstance();
    if (p.window) {
        present();
        eng::savePng(p.window->readPixels(), path, false);
        return;
    }
    if (!p.canvas) {
        p.canvas = std::make_unique<eng::SoftwareCanvas>();
        if (!p.canvas->create(options_.width, options_.height)) return;
    }
    p.canvas->draw(*d);
    p.canvas->savePng(path, false);
}

void PlayerSession::present() {
    if (parts_->window) parts_->present();
}

bool PlayerSession::step() {
    Parts& p = *parts_;
    eng::Director* d = eng::Director::getInstance();
    if (p.quit || d->isEnded()) return false;
    if (p.window) {
        p.live.clear();
        p.windowInput.poll(p.window->view(), p.live);
        if (p.windowInput.quitAsked()) return false;
        for (const ScriptCommand& c : p.live) p.queue.live(c);
    }
    p.queue.beforeFrame();
    if (p.quit && options_.relaunch) relaunch();
    if (p.quit || d->isEnded()) return false;
    const bool fed = p.script || p.autoplay || p.monkey;
    if (fed && p.queue.drained()) return false;
    d->mainLoop(eng::HeadlessRunner::kStep);
    if (options_.traceTextures) traceTextures();
    p.queue.afterFrame();
    p.watch.afterFrame(p.queue.frame());
    if (p.monkey) p.monkey->afterFrame();
    const uint64_t limit = options_.seconds > 0 ? framesFor(options_.seconds) : 0;
    return !(limit && p.queue.frame() >= limit);
}

// The decoder's thread ends before the window and SDL go; the pictures' sharpening with it.
void PlayerSession::endParts() {
    eng::TextureCache::instance().setSharpenLater(false);
    parts_.reset();
    eng::Director::getInstance()->reset();
}

int PlayerSession::open() {
    parts_ = std::make_unique<Parts>(*this);
    parts_->soundAfterFrames = soundAfterFrames_;
    return prepare(false);
}

int PlayerSession::start() {
    if (parts_) {
        sayIfNoAssets();
    } else {
        parts_ = std::make_unique<Parts>(*this);
        parts_->soundAfterFrames = soundAfterFrames_;
        const int status = prepare(true);
        if (status != 0) return status;
    }
    // The player is the host glue here: the start-up hook makes the one app, then launch.
    armCrashReport([this] { crashed(); });
    parts_->app = sparkle_app_init(nullptr);
    launch();
    parts_->watch.afterFrame(0);
    if (parts_->monkey) parts_->monkey->afterFrame();
    if (options_.bannerAfter >= 0) parts_->host->reportBannerLoadedAfter(static_cast<float>(options_.bannerAfter));
    return 0;
}

// A line whenever the pictures held change, so a run shows each scene's pictures arriving with it
// and going once it has left. A headless run decodes none: its bytes are what they would take.
void PlayerSession::traceTextures() {
    Parts& p = *parts_;
    const eng::TextureCache& cache = eng::TextureCache::instance();
    const size_t bytes = cache.textureBytes();
    if (bytes == p.texturesShown) return;
    p.texturesShown = bytes;
    eng::log("textures: %zu pictures, %zu of them sharp, %.1f MB of pixels", cache.size(),
             cache.countAtDensity(eng::kSharpDensity), double(bytes) / 1e6);
    if (bytes <= p.texturesPeak) return;
    p.texturesPeak = bytes;
    p.picturesAtPeak = cache.size();
}

int PlayerSession::finish() {
    Parts& p = *parts_;
    if (options_.traceTextures)
        eng::log("textures: peak %.1f MB of pixels in %zu pictures", double(p.texturesPeak) / 1e6, p.picturesAtPeak);
    p.recorder.finish(p.queue.frame());
    if (p.monkey) {
        eng::log("%s", p.monkey->report().c_str());
        std::error_code ec;
        if (!p.monkeyRecording.empty()) fs::remove(p.monkeyRecording, ec);
    }
    int status = 0;
    if (p.autoplay && !p.autoplay->finished()) {
        std::fprintf(stderr, "sparklehome: the run ended with %d of %zu rooms completed\n",
                     p.autoplay->roomsCompleted(), options_.autoplayLevels.size());
        status = 1;
    } else if (p.autoplay) {
        status = p.autoplay->exitCode();
    }
    endParts();
    return status;
}

namespace {

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

bool PlayerSession::frame() {
    Parts& p = *parts_;
    if (!p.window) return step();
    // Game time keeps pace with the clock: a slow frame is followed by the steps it held up, each
    // a whole fixed step, so every input still lands on the step a script or a recording gives it.
    const int steps = p.clock.stepsAt(secondsNow());
    for (int i = 0; i < steps; ++i)
        if (!step()) return false;
    if (steps == 0) return true;
    present();
    if (options_.drawDelay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(options_.drawDelay));
    return true;
}

void PlayerSession::waitForNextStep() {
    // A software present does not wait for the screen: sleep until the next step is owed.
    if (!parts_->window) return;
    const double wait = parts_->clock.untilNextStep(secondsNow());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

int PlayerSession::run() {
    const int status = start();
    if (status != 0) {
        endParts();
        return status;
    }
    while (frame()) waitForNextStep();
    return finish();
}

