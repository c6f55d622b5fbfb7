// The --record file.
#include "desktop/recorder.h"

#include "engine/log.h"

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
}

bool Recorder::open(const std::string& path, const std::string& about) {
    // Opening again closes the earlier recording and counts frames from 0. If the new file cannot
    // be made, file_ is null and later calls write nothing.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    lastFrame_ = 0;
    if (!file_) {
        eng::warn("record", "cannot write %s", path.c_str());
        return false;
    }
    if (!about.empty()) line("# " + about);
    return true;
}

void Recorder::line(const std::string& text) {
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
}

void Recorder::waitUntil(uint64_t frame) {
    // Inputs in the same frame share one wait: frames 10, 10 and 25 give "wait 10", two commands,
    // "wait 15" and the third. The test also keeps the unsigned difference from wrapping.
    if (frame <= lastFrame_) return;
    line("wait " + formatFrames(frame - lastFrame_));
    lastFrame_ = frame;
}

void Recorder::input(const ScriptCommand& command, uint64_t frame) {
    // A shot returns before any wait is written, so its frames are simply part of the next input's
    // wait.
    if (!file_ || command.kind == ScriptCommand::Kind::Shot) return;
    waitUntil(frame);
    line(formatCommand(command));
}

void Recorder::finish(uint64_t frame) {
    if (!file_) return;
    waitUntil(frame);
    std::fclose(file_);
    // Set to null so that the destructor does not close the file again and a second finish() does
    // nothing.
    file_ = nullptr;
}
