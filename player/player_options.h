// The player's command line: what a run should do, read from the arguments.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/window.h"

struct PlayerOptions {
    bool headless = false;
    int width = 1024, height = 768;  // a headless run's size, or the one --window gives
    bool windowSized = false;        // --window given: a window opens at exactly width x height
    bool fullscreen = false;
    eng::WindowDrawing drawing = eng::WindowDrawing::Auto;  // --renderer; headless runs draw in software
    int density = 0;  // --density: the set of pictures, 1 or 2; 0 picks from the screen (headless: 1)
    std::string assetDir;  // empty: the folder the build made beside the binary
    std::string dataDir;   // empty: the XDG data folder
    bool seeded = false;
    uint32_t seed = 0;
    std::string scriptFile;
    std::string recordFile;
    std::vector<int> autoplayLevels;  // level numbers 1..5 in the order to play; empty: no autoplay
    std::string screenshotDir;
    double seconds = 0;  // 0: no limit
    std::string logFile;
    bool traceAudio = false, traceHost = false, traceScene = false, traceTextures = false;
    double bannerAfter = -1;  // below 0: no banner report
    uint64_t monkeyEvents = 0;  // 0: no monkey
    bool relaunch = false;      // the title's back key starts a new title screen instead of quitting
    bool wholePixels = false;   // finger points in whole pixels, and only moves that move (a browser's touches)
    std::string startScene;     // empty: the title screen; else one of gameSceneNames() (app/scenes.h)
    double drawDelay = 0;       // seconds each window frame's drawing is made longer by (a test of slow drawing)
    bool help = false;
};

struct OptionsParse {
    PlayerOptions options;
    std::string error;  // empty when the arguments are good
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. "--name value" and "--name=value" both work.
OptionsParse parseOptions(const std::vector<std::string>& args);

// The --help text.
const char* usageText();
