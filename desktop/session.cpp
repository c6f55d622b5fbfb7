// The player's run: set-up, the frame loop, screenshots.
#include "desktop/session.h"

#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/globals.h"
#include "app/startup.h"
#include "bridge/host_callbacks.h"
#include "desktop/autoplay.h"
#include "desktop/crash_report.h"
#include "desktop/desktop_host.h"
#include "desktop/frame_clock.h"
#include "desktop/input_queue.h"
#include "desktop/monkey.h"
#include "desktop/recorder.h"
#include "desktop/scene_watch.h"
#include "desktop/script.h"
#include "desktop/window_input.h"
#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/display_view.h"
#include "engine/headless.h"
#include "engine/texture_loader.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/texture_cache.h"
#include "engine/window.h"
#include "cleaning/rooms.h"
#include "rooms/room_content.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "menus/quit.h"

namespace fs = std::filesystem;

namespace {

// A parsed script handed to the queue in one piece.
class ScriptSource : public InputSource {
public:
    explicit ScriptSource(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    void refill(std::deque<ScriptCommand>& queue) override {
        queue.insert(queue.end(), commands_.begin(), commands_.end());
        commands_.clear();
        given_ = true;
    }
    bool finished() const override { return given_; }

private:
    std::vector<ScriptCommand> commands_;
    bool given_ = false;
};

}  // namespace

// What a run holds; destroyed in reverse order, the game's view and host before the engine.
struct PlayerSession::Parts : public InputTarget {
    explicit Parts(PlayerSession& s) : session(s), queue(*this) {}

    void deliver(const ScriptCommand& c) override;

    PlayerSession& session;
    std::FILE* logFile = nullptr;
    int logSink = -1;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<eng::WindowRunner> window;
    std::unique_ptr<eng::SoftwareCanvas> canvas;  // headless pictures, made on the first shot
    bool audioOpened = false;  // windows: the sound device opens after the first frame
    WindowInput windowInput;
    FrameClock clock;  // windows: the steps each drawn frame takes
    std::vector<ScriptCommand> live;  // this frame's window input, kept to spare an allocation a frame
    Recorder recorder;
    InputQueue queue;
    SceneWatch watch;
    std::unique_ptr<ScriptSource> script;
    std::unique_ptr<Autoplay> autoplay;
    std::unique_ptr<Monkey> monkey;
    std::string monkeyRecording;  // the recording the monkey keeps on its own, removed after a clean run
    GameApp* app = nullptr;
    bool quit = false;
    bool shotWarned = false;
    // The crash lines' fixed parts, made before any crash: ", seed N" and the replay command.
    std::string crashSeed, crashReplay;

    // Draws and presents the running scene. The sound device opens once the first frame is on
    // screen: probing for it can take a tenth of a second, and the music the launch asked for
    // carries over to it.
    void present() {
        window->drawFrame();
        if (audioOpened) return;
        audioOpened = true;
        eng::AudioEngine::getInstance().openDevice();
    }

    ~Parts() override {
        disarmCrashReport();
        eng::AudioEngine::getInstance().setAudioTrace(nullptr);
        setQuitHandler(nullptr);
        if (logSink >= 0) eng::removeLogSink(logSink);
        if (logFile) std::fclose(logFile);
    }
};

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

std::string assetsBesideExecutable() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path dir = exe.parent_path() / "assets";
    return fs::is_directory(dir, ec) ? dir.string() : "";
}

PlayerSession::PlayerSession(PlayerOptions options) : options_(std::move(options)) {}

PlayerSession::~PlayerSession() = default;

namespace {

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

int PlayerSession::loadScript() {
    const std::string& file = options_.scriptFile;
    if (file.empty()) return 0;
    std::string text;
    if (!readWhole(file, text)) {
        std::fprintf(stderr, "sparklehome: cannot read the script %s\n", file.c_str());
        return 2;
    }
    ScriptParse parsed = parseScript(text);
    if (!parsed.ok()) {
        std::fprintf(stderr, "sparklehome: %s:%d: %s\n", file.c_str(), parsed.errorLine, parsed.error.c_str());
        return 2;
    }
    parts_->script = std::make_unique<ScriptSource>(std::move(parsed.commands));
    return 0;
}

int PlayerSession::findAssets(std::string& assets) {
    const PlayerOptions& o = options_;
    assets = o.assetDir.empty() ? assetsBesideExecutable() : o.assetDir;
    std::error_code ec;
    if (!o.assetDir.empty() && !fs::is_directory(assets, ec)) {
        std::fprintf(stderr, "sparklehome: --assets %s: no such folder\n", assets.c_str());
        return 2;
    }
    return 0;
}

int PlayerSession::makeScreenshotFolder() {
    const std::string& dir = options_.screenshotDir;
    if (dir.empty()) return 0;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (fs::is_directory(dir, ec)) return 0;
    std::fprintf(stderr, "sparklehome: --screenshots %s: cannot make the folder\n", dir.c_str());
    return 2;
}

int PlayerSession::openLogFile() {
    Parts& p = *parts_;
    const std::string& file = options_.logFile;
    if (file.empty()) return 0;
    p.logFile = std::fopen(file.c_str(), "w");
    if (!p.logFile) {
        std::fprintf(stderr, "sparklehome: --log %s: cannot write the file\n", file.c_str());
        return 2;
    }
    std::FILE* f = p.logFile;
    p.logSink = eng::addLogSink([f](const std::string& line) {
        std::fputs(line.c_str(), f);
        std::fputc('\n', f);
    });
    return 0;
}

int PlayerSession::chooseDataFolder() {
    PlayerOptions& o = options_;
    const bool interactive = !o.headless && o.scriptFile.empty() && o.autoplayLevels.empty() && !o.monkeyEvents;
    if (!o.dataDir.empty() || interactive) return 0;
    // A bot or a headless run never writes into a person's home: it gets a folder of its own.
    std::error_code ec;
    std::string dir = (fs::temp_directory_path(ec) / "sparklehome-XXXXXX").string();
    if (ec || !::mkdtemp(dir.data())) {
        std::fprintf(stderr, "sparklehome: cannot make a data folder in the temp folder; give one with --data\n");
        return 2;
    }
    o.dataDir = dir;
    std::fprintf(stderr, "sparklehome: no --data given: settings and photographs go to %s\n", dir.c_str());
    return 0;
}

void PlayerSession::pickMonkeySeed() {
    if (!options_.monkeyEvents || options_.seeded) return;
    // A monkey's run is only worth something when it can be run again.
    options_.seeded = true;
    options_.seed = std::random_device()();
    std::fprintf(stderr, "sparklehome: monkey seed %u\n", options_.seed);
}

int PlayerSession::openRecording() {
    const PlayerOptions& o = options_;
    Parts& p = *parts_;
    std::string recordFile = o.recordFile;
    if (o.monkeyEvents && recordFile.empty()) {
        // Without --record the monkey still records, so a crash leaves its input behind.
        std::error_code ec;
        const fs::path dir = o.dataDir;
        fs::create_directories(dir, ec);
        recordFile = (dir / eng::format("monkey-%u-%d.txt", o.seed, static_cast<int>(getpid()))).string();
        p.monkeyRecording = recordFile;
    }
    if (recordFile.empty()) return 0;
    std::string about = "sparklehome recording: replay with --script";
    about += eng::format(" --window %dx%d", o.width, o.height);
    if (o.seeded) about += eng::format(" --seed %u", o.seed);
    if (o.relaunch) about += " --relaunch";
    if (o.wholePixels) about += " --whole-pixels";
    if (!p.recorder.open(recordFile, about)) return 2;
    p.queue.setRecorder(&p.recorder);
    return 0;
}

void PlayerSession::writeCrashNote() {
    const PlayerOptions& o = options_;
    Parts& p = *parts_;
    // Spelled out now: a crash handler may not format or allocate.
    p.crashSeed = o.seeded ? eng::format(", seed %u\n", o.seed) : "\n";
    if (!p.recorder.isOpen()) return;
    const std::string& file = !p.monkeyRecording.empty() ? p.monkeyRecording : o.recordFile;
    p.crashReplay = eng::format("sparklehome: the input so far is in %s: replay with sparklehome --headless --script %s",
                                file.c_str(), file.c_str());
    if (o.seeded) p.crashReplay += eng::format(" --seed %u", o.seed);
    if (o.relaunch) p.crashReplay += " --relaunch";
    p.crashReplay += "\n";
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

// A folder without the game's files would open a black window whose warnings each name one
// missing file: say once, plainly, what is wrong and where the game looked.
void PlayerSession::sayIfNoAssets() {
    std::vector<std::string> names = {"SparklehomeBackground.mp3", "MS_background.png", "MS_play-button.png",
                                      "Ms_title.png"};
    for (const RoomContent& room : allRooms())
        for (const std::string& name : roomPictures(room)) names.push_back(name);
    for (const std::string& name : names)
        if (!eng::findAsset(name).empty()) return;
    const std::vector<std::string> folders = eng::assetSearchPath();
    std::string looked;
    for (const std::string& folder : folders) looked += (looked.empty() ? "" : ", ") + folder;
    const char* advice = "no music, no title screen, no room: give --assets the folder the build makes (build/assets)";
    if (folders.size() == 1)
        std::fprintf(stderr, "sparklehome: the asset folder %s holds none of the game's files; %s\n", looked.c_str(), advice);
    else
        std::fprintf(stderr, "sparklehome: none of the folders the game looked in (%s) holds any of the game's files; %s\n",
                     looked.c_str(), advice);
}

void PlayerSession::installHost() {
    Parts& p = *parts_;
    DesktopHost::Options hostOptions;
    hostOptions.dataDir = options_.dataDir;
    p.host = hostMaker_ ? hostMaker_(hostOptions) : std::make_unique<DesktopHost>(hostOptions);
    if (options_.traceHost) p.host->setTrace([](const std::string& l) { eng::log("%s", l.c_str()); });
    p.host->install();
}

bool PlayerSession::openWindow() {
    const PlayerOptions& o = options_;
    Parts& p = *parts_;
    if (o.headless) return true;
    p.window = std::make_unique<eng::WindowRunner>();
    if (!p.window->open(o.width, o.height, o.fullscreen, "Sparkle Home", o.drawing)) return false;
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
    if (int status = openRecording()) return status;
    writeCrashNote();
    // The engine's services, before anything of the game exists.
    setUpEngine(assets);
    if (checkAssets) sayIfNoAssets();
    installHost();
    if (!openWindow()) return 1;
    installView();
    notePortrait();
    chooseInputSource();
    return 0;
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

eng::Scene* createSceneNamed(const std::string& name) {
    if (name == "MainScreen") return MainScreen::createScene();
    if (name == "LevelScreen") return LevelScreen::createScene();
    return createRoomScene(name);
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
    p.queue.afterFrame();
    p.watch.afterFrame(p.queue.frame());
    if (p.monkey) p.monkey->afterFrame();
    const uint64_t limit = options_.seconds > 0 ? framesFor(options_.seconds) : 0;
    return !(limit && p.queue.frame() >= limit);
}

int PlayerSession::open() {
    parts_ = std::make_unique<Parts>(*this);
    return prepare(false);
}

int PlayerSession::start() {
    if (parts_) {
        sayIfNoAssets();
    } else {
        parts_ = std::make_unique<Parts>(*this);
        const int status = prepare(true);
        if (status != 0) return status;
    }
    // The desktop is the host glue here: the start-up hook makes the one app, then launch.
    armCrashReport([this] { crashed(); });
    parts_->app = sparkle_app_init(nullptr);
    launch();
    parts_->watch.afterFrame(0);
    if (parts_->monkey) parts_->monkey->afterFrame();
    if (options_.bannerAfter >= 0) parts_->host->reportBannerLoadedAfter(static_cast<float>(options_.bannerAfter));
    return 0;
}

int PlayerSession::finish() {
    Parts& p = *parts_;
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
    parts_.reset();
    eng::Director::getInstance()->reset();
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
        parts_.reset();
        eng::Director::getInstance()->reset();
        return status;
    }
    while (frame()) waitForNextStep();
    return finish();
}
