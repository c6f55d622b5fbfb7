// Writes every input the game receives as a script (--record), with a wait line for the frames
// between, so that playing the file back gives the same run.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "desktop/script.h"

class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Creates (or empties) the file; `about` becomes a comment at its top. False when it cannot be written.
    bool open(const std::string& path, const std::string& about);
    bool isOpen() const { return file_ != nullptr; }

    // One command received at `frame` (frames of game time since the start). Shots are no input.
    void input(const ScriptCommand& command, uint64_t frame);
    // The wait up to `frame`, so a replay runs as long as the recorded run; then closes the file.
    void finish(uint64_t frame);

private:
    void waitUntil(uint64_t frame);
    void line(const std::string& text);

    std::FILE* file_ = nullptr;
    uint64_t lastFrame_ = 0;
};
