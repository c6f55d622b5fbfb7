// Writes every input the game receives as a script (--record), with a wait line for the frames
// between, so that playing the file back gives the same run.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "player/script.h"

class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Creates (or empties) the file; `about` becomes a comment at its top. False when it cannot be written.
    bool open(const std::string& path, const std::string& about);
    bool isOpen() const { return fd_ >= 0; }

    // One command received at `frame` (frames of game time since the start). Shots are no input.
    void input(const ScriptCommand& command, uint64_t frame);
    // The wait up to `frame`, so a replay runs as long as the recorded run; then closes the file.
    void finish(uint64_t frame);
    // The same from a crash handler, which may have interrupted a line half written: only whole
    // lines reach the file, and nothing here allocates.
    void finishAfterCrash(uint64_t frame);

private:
    void waitUntil(uint64_t frame);
    void line(const std::string& text);
    void flush();

    // Lines are copied whole into this buffer and only then counted in `committed_`; a crash writes
    // what is counted and drops a line caught half copied.
    static constexpr size_t kBufferBytes = 1 << 16;
    char buffer_[kBufferBytes];
    std::atomic<size_t> committed_{0};
    std::atomic<size_t> flushed_{0};
    std::atomic<uint64_t> lastFrame_{0};
    int fd_ = -1;
};
