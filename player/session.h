// One run of the player: sets up the engine's services from the options (folders, seed, sound,
// the local host, traces, log file), launches the game through its start-up hook, and drives
// frames headless or in a window, feeding the input queue from a script or the autoplay.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "player/local_host.h"
#include "player/player_options.h"

class PlayerSession {
public:
    explicit PlayerSession(PlayerOptions options);
    ~PlayerSession();
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // Runs the game as the options ask; returns the exit status (0 ok, 1 stuck or failed, 2 bad input).
    int run();

    // The run in pieces, for a host that owns the frame loop (a web page's animation frames):
    // start() sets up and launches (0, else the exit status); step() plays one game frame and is
    // false once the run is over; present() draws the last frame (windows only); finish() ends
    // the run and gives its exit status. run() is these in a loop.
    int start();
    // Optional, before start(): the folders, the engine's services and the window now (0, else the
    // exit status), for a host whose asset files are still arriving (a web page fetching them): the
    // check that the asset folder holds the game's files then waits for start(), which only launches.
    int open();
    bool step();
    void present();
    int finish();
    // One drawn frame of a window run: as many steps as the real time since the last frame asks
    // for (FrameClock: none when early, at most four), then one present; one step when headless.
    // False once the run is over. It never sleeps; run() waits between frames.
    bool frame();

    // Before start(): the host the game calls, made from the options a LocalHost would get.
    using HostMaker = std::function<std::unique_ptr<LocalHost>(const LocalHost::Options&)>;
    void setHostMaker(HostMaker make) { hostMaker_ = std::move(make); }
    // Before start(): the window draws through the accelerated renderer when there is one (WebGL
    // on a web page), else in software; false: in software only. The same as --renderer auto and
    // --renderer software.
    void setAccelerated(bool accelerated) {
        options_.drawing = accelerated ? eng::WindowDrawing::Auto : eng::WindowDrawing::Software;
    }

    // Before start(): how many drawn frames come before the sound device opens. 1, the default, is
    // right after the first, which a window's present puts on screen. A web page's canvas shows a
    // frame only once the task that drew it returns, and making its AudioContext in that task
    // would hold the first frame back, so the page asks for 2.
    void setSoundAfterFrames(int frames) { soundAfterFrames_ = frames < 1 ? 1 : frames; }

private:
    struct Parts;
    // Folders, files and services; 0 when all is ready, else the exit status. Its steps below
    // return the same (0 or the status to exit with) where they can fail.
    int prepare(bool checkAssets);
    int loadScript();
    int findAssets(std::string& assets);
    int makeScreenshotFolder();
    int openLogFile();
    int chooseDataFolder();
    void pickMonkeySeed();
    int openRecording();
    void writeCrashNote();
    void setUpEngine(const std::string& assets);
    void sayIfNoAssets();
    void installHost();
    bool openWindow();
    void chooseInputSource();
    void shot(const std::string& name);
    void waitForNextStep();
    // The view the game launches into: a window's, or a plain one of the asked size.
    void installView();
    void chooseDensity();
    void endParts();
    void traceTextures();
    void notePortrait();
    // The launch: the app's own start-up, then the --scene asked for, if any.
    void launch();
    // After the title's back key under --relaunch: the game torn down and launched again.
    void relaunch();
    // The last word of a crashing run: the seed, how far it got, and its recording closed.
    void crashed();

    PlayerOptions options_;
    std::unique_ptr<Parts> parts_;
    HostMaker hostMaker_;
    int soundAfterFrames_ = 1;
};

// The game's asset folder found from the running executable, "" when there is none: "assets" beside
// it, as the build leaves it, else "../share/games/sparklehome" from it, as the package installs it
// (/usr/games/sparklehome), so an installed tree works wherever it is unpacked.
std::string assetsBesideExecutable();
