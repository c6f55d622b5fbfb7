// Runs the engine without a window at a fixed 1/60 s step: for tests and the headless player.
// Input is given in view pixels; log lines are captured; nothing is drawn unless asked.
#pragma once
#include <string>
#include <vector>
#include "engine/events.h"
#include "engine/renderer.h"

namespace eng {

class DisplayView;

class HeadlessRunner {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    // Starts from a clean director with a view of width x height pixels. The design
    // resolution is the caller's (or the app's) to set; until then it equals the frame.
    HeadlessRunner(int width, int height);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    DisplayView* view() const { return view_; }

    // Runs frames of 1/60 s (none once the director has ended).
    void step(int frames = 1);
    // Runs round(seconds * 60) frames.
    void advance(float seconds);
    uint64_t frames() const { return frames_; }

    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void touchCancel(float x, float y);
    // A tap: down and up at the same spot, without a frame in between.
    void tap(float x, float y);
    void key(KeyCode code);

    // Log lines (eng::log) seen since construction or clearLog.
    const std::vector<std::string>& logLines() const { return log_; }
    // Warning lines ("[tag] text") seen since construction or clearLog.
    const std::vector<std::string>& warnLines() const { return warnings_; }
    void clearLog();
    bool hasLine(const std::string& line) const;
    int countLines(const std::string& line) const;
    // Lines containing text.
    int countLinesContaining(const std::string& text) const;

    // Drawing happens only through render(), into this renderer (null: nothing is drawn).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Draws the current frame; false without a renderer.
    bool render();

private:
    DisplayView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::vector<std::string> log_;
    std::vector<std::string> warnings_;
    int logSink_ = -1;
    int warnSink_ = -1;
    uint64_t frames_ = 0;
};

}  // namespace eng
