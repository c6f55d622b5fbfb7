// What one run of the player holds, shared by the session's set-up (session_setup.cpp) and its
// launch and frame loop (session.cpp). Private to those two files.
#pragma once
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/window.h"
#include "menus/quit.h"
#include "player/bots/autoplay.h"
#include "player/bots/monkey.h"
#include "player/crash_report.h"
#include "player/frame_clock.h"
#include "player/input_queue.h"
#include "player/local_host.h"
#include "player/recorder.h"
#include "player/scene_watch.h"
#include "player/script.h"
#include "player/session.h"
#include "player/window_input.h"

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

// What a run holds; destroyed in reverse order, the game's view and host before the engine.
struct PlayerSession::Parts : public InputTarget {
    explicit Parts(PlayerSession& s) : session(s), queue(*this) {}

    void deliver(const ScriptCommand& c) override;

    PlayerSession& session;
    std::FILE* logFile = nullptr;
    int logSink = -1;
    std::unique_ptr<LocalHost> host;
    std::unique_ptr<eng::WindowRunner> window;
    std::unique_ptr<eng::SoftwareCanvas> canvas;  // headless pictures, made on the first shot
    bool audioOpened = false;  // windows: the sound device opens after the first frame
    int framesDrawn = 0;
    int soundAfterFrames = 1;  // PlayerSession::setSoundAfterFrames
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
    // --trace textures: what the texture cache held when last told, and at most.
    size_t texturesShown = 0, texturesPeak = 0, picturesAtPeak = 0;
    // The crash lines' fixed parts, made before any crash: ", seed N" and the replay command.
    std::string crashSeed, crashReplay;

    // Draws and presents the running scene. The sound device opens once the first frame is on
    // screen: probing for it can take a tenth of a second, and the music the launch asked for
    // carries over to it.
    void present() {
        window->drawFrame();
        if (audioOpened || ++framesDrawn < soundAfterFrames) return;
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
