// HeadlessRunner: fixed-step frames, input in view pixels, captured log lines.
#include "engine/headless.h"
#include <algorithm>
#include <cmath>
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/log.h"

namespace eng {

// Drives the director without a window: frames advance by a fixed step, input goes through the
// current view, and log lines are collected for queries. The constructor resets the director
// before installing its view, and the destructor resets it again, so state doesn't carry over
// between runners. Drawing happens only when render is called.
HeadlessRunner::HeadlessRunner(int width, int height) {
    Director* d = Director::getInstance();
    d->reset();
    view_ = DisplayView::create("headless");
    view_->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    d->setView(view_);
    logSink_ = addLogSink([this](const std::string& line) { log_.push_back(line); });
    warnSink_ = addWarnSink([this](const std::string& line) { warnings_.push_back(line); });
}

HeadlessRunner::~HeadlessRunner() {
    // The sinks capture this runner, so they must be removed before it goes away.
    removeLogSink(logSink_);
    removeWarnSink(warnSink_);
    Director::getInstance()->reset();
}

// Stops early once the director has ended; frames_ counts only the frames really run.
void HeadlessRunner::step(int frames) {
    Director* d = Director::getInstance();
    for (int i = 0; i < frames && !d->isEnded(); ++i) {
        d->mainLoop(kStep);
        ++frames_;
    }
}

// Rounds to the nearest frame. 0.7f times 60 is slightly under 42, and cutting it off would lose a
// frame.
void HeadlessRunner::advance(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0))); }

namespace {
// The app may have installed a view of its own; input goes to whichever view the director has.
DisplayView* currentView(DisplayView* fallback) {
    DisplayView* v = Director::getInstance()->getView();
    return v ? v : fallback;
}
}  // namespace

void HeadlessRunner::touchDown(float x, float y) { currentView(view_)->handleTouchesBegin(x, y); }
void HeadlessRunner::touchMove(float x, float y) { currentView(view_)->handleTouchesMove(x, y); }
void HeadlessRunner::touchUp(float x, float y) { currentView(view_)->handleTouchesEnd(x, y); }
void HeadlessRunner::touchCancel(float x, float y) { currentView(view_)->handleTouchesCancel(x, y); }

// No frame runs between the two. If the press requests a scene change, the input hold keeps the
// release from listeners.
void HeadlessRunner::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void HeadlessRunner::key(KeyCode code) { currentView(view_)->handleKey(code); }

void HeadlessRunner::clearLog() {
    log_.clear();
    warnings_.clear();
}

// Matches the whole line, unlike countLinesContaining, which looks for a part and counts a line
// once however often it occurs.
bool HeadlessRunner::hasLine(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
}

int HeadlessRunner::countLines(const std::string& line) const {
    return static_cast<int>(std::count(log_.begin(), log_.end(), line));
}

int HeadlessRunner::countLinesContaining(const std::string& text) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

bool HeadlessRunner::render() {
    if (!renderer_) return false;
    Director::getInstance()->drawScene(*renderer_);
    return true;
}

}  // namespace eng
