// The player's input script: one command a line, the form --script reads and --record writes.
// Every input the game receives, from a file, the autoplay or the live mouse, is one of these.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Cancel, Drag, Key, Shot, Banner, VideoClosed, Background, Foreground };
    Kind kind = Kind::Wait;
    double seconds = 0;  // wait, drag
    eng::Vec2 at;       // the finger (view pixels, origin top-left); a drag's start
    eng::Vec2 to;       // a drag's end
    int fingerId = 0;   // down, move, up, cancel: which finger (the touch id; the mouse is 0)
    std::string name;   // shot
    int line = 0;       // line of the script it came from; 0 when made in the program

    static ScriptCommand wait(double seconds);
    static ScriptCommand waitFrames(uint64_t frames);
    // Finger commands; the point is rounded to what its text form reads back as.
    static ScriptCommand finger(Kind kind, eng::Vec2 at, int fingerId = 0);
    static ScriptCommand drag(eng::Vec2 from, eng::Vec2 to, double seconds);
    static ScriptCommand shot(const std::string& name);
    static ScriptCommand of(Kind kind);

    // Down, move, up and cancel.
    bool isFinger() const;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 1-based; 0 when the script is good
    std::string error;
    bool ok() const { return errorLine == 0; }
};

// Reads a whole script; the first bad line stops it.
ScriptParse parseScript(const std::string& text);

// The line that parseScript reads back as the same command (no trailing newline). A finger other
// than 0 is written after the point, so a one-finger run reads as it always has.
std::string formatCommand(const ScriptCommand& command);

// Frames of the fixed 1/60 s clock a wait of `seconds` stands for.
uint64_t framesFor(double seconds);
// The highest finger a script may name (two digits).
constexpr int kMaxFinger = 99;
// A coordinate as the script's text keeps it: two decimals.
float roundCoordinate(float v);
// Seconds that framesFor reads back as exactly `frames`, shortest form.
std::string formatFrames(uint64_t frames);
