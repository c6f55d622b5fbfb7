// Parsing and writing the player's input scripts.
#include "player/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/log.h"

namespace {

// Longest wait one line may ask for: a day of game time keeps frame counts far from overflow.
constexpr double kMaxSeconds = 86400;
// View points beyond this are typing mistakes, not windows.
constexpr double kMaxCoordinate = 100000;

using Kind = ScriptCommand::Kind;

// A command whose arguments are all numbers. key and shot take a name instead, so parseLine
// handles them before it looks in this table.
struct Word {
    const char* text;
    Kind kind;
    int numbers;  // how many numbers follow
    bool fingerId;  // and then, optionally, which finger
};

constexpr Word kWords[] = {
    {"wait", Kind::Wait, 1, false},     {"down", Kind::Down, 2, true},     {"move", Kind::Move, 2, true},
    {"up", Kind::Up, 2, true},         {"cancel", Kind::Cancel, 2, true}, {"drag", Kind::Drag, 5, false},
    {"banner", Kind::Banner, 0, false}, {"videoclosed", Kind::VideoClosed, 0, false},
    {"background", Kind::Background, 0, false}, {"foreground", Kind::Foreground, 0, false},
};

// Trailing zeros (and a bare point) off a fixed-point number.
std::string trimZeros(std::string s) {
    // A whole number must leave here untouched, or "100" would be cut to "1". With a point, "1.50"
    // becomes "1.5" and "-0.00" becomes "0".
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string coordinateText(float v) { return trimZeros(eng::format("%.2f", static_cast<double>(v))); }

// A whole token as a finite number; false for anything else ("1x", "nan", "").
bool readNumber(const std::string& token, double& out) {
    if (token.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(token.c_str(), &end);
    // Checking the end pointer refuses trailing letters, and errno refuses values such as "1e999"
    // that do not fit a double.
    return errno == 0 && end == token.c_str() + token.size() && std::isfinite(out);
}

// Splits at any run of whitespace, so indentation, tabs and the carriage return of a Windows line
// ending all vanish.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// The session joins a shot's name to the screenshot folder, so a name holding either kind of
// slash, which could lead elsewhere, is refused.
bool bareName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos;
}

// One non-empty line to a command; error names what is wrong.
bool parseLine(const std::vector<std::string>& t, ScriptCommand& out, std::string& error) {
    // Needs at least one token; parseScript skips empty lines first. `out` is changed only on
    // success.
    const std::string& word = t[0];
    if (word == "key") {
        if (t.size() != 2 || t[1] != "back") {
            error = "key takes one name: back";
            return false;
        }
        out.kind = Kind::Key;
        return true;
    }
    if (word == "shot") {
        if (t.size() != 2) {
            error = "shot takes one name";
            return false;
        }
        if (!bareName(t[1])) {
            error = "shot name must be a plain file name: " + t[1];
            return false;
        }
        out = ScriptCommand::shot(t[1]);
        return true;
    }
    for (const Word& w : kWords) {
        if (word != w.text) continue;
        const int given = static_cast<int>(t.size()) - 1;
        // With the finger optional, "down 10 20" and "down 10 20 3" both pass, while a sixth
        // number after drag does not.
        if (given != w.numbers && !(w.fingerId && given == w.numbers + 1)) {
            error = eng::format("%s takes %d number%s", w.text, w.numbers, w.numbers == 1 ? "" : "s");
            if (w.fingerId) error += ", then a finger if not 0";
            if (w.numbers == 0) error = std::string(w.text) + " takes nothing after it";
            return false;
        }
        int finger = 0;
        if (given > w.numbers) {
            const std::string& id = t[given];
            // At most two characters, all digits: this keeps the finger within 0 to 99 and means
            // stoi below cannot throw. A sign or a point is refused.
            if (id.empty() || id.size() > 2 || id.find_first_not_of("0123456789") != std::string::npos) {
                error = eng::format("a finger is a whole number from 0 to %d: %s", kMaxFinger, id.c_str());
                return false;
            }
            finger = std::stoi(id);
        }
        // Five slots fit drag, the longest row of kWords. A row with more numbers would need a
        // larger array.
        double v[5] = {};
        for (int i = 0; i < w.numbers; ++i) {
            if (!readNumber(t[i + 1], v[i])) {
                error = "not a number: " + t[i + 1];
                return false;
            }
        }
        // How many leading numbers are coordinates. A drag has four, its fifth being seconds; a
        // wait has none, so its limit is the one on seconds below.
        const int coordinates = w.kind == Kind::Wait ? 0 : (w.kind == Kind::Drag ? 4 : w.numbers);
        for (int i = 0; i < coordinates; ++i) {
            if (std::fabs(v[i]) > kMaxCoordinate) {
                error = "point out of range: " + t[i + 1];
                return false;
            }
        }
        if (w.kind == Kind::Wait || w.kind == Kind::Drag) {
            const double s = w.kind == Kind::Wait ? v[0] : v[4];
            if (s < 0 || s > kMaxSeconds) {
                error = eng::format("seconds must be between 0 and %.0f", kMaxSeconds);
                return false;
            }
        }
        switch (w.kind) {
            case Kind::Wait: out = ScriptCommand::wait(v[0]); break;
            case Kind::Drag:
                out = ScriptCommand::drag(eng::Vec2(float(v[0]), float(v[1])), eng::Vec2(float(v[2]), float(v[3])),
                                          v[4]);
                break;
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::Cancel: out = ScriptCommand::finger(w.kind, eng::Vec2(float(v[0]), float(v[1])), finger); break;
            // The kinds left in kWords carry no data, so the kind alone makes the command.
            default: out = ScriptCommand::of(w.kind); break;
        }
        return true;
    }
    error = "unknown command: " + word;
    return false;
}

}  // namespace

ScriptCommand ScriptCommand::wait(double seconds) {
    ScriptCommand c;
    c.kind = Kind::Wait;
    c.seconds = seconds;
    return c;
}

// Dividing by 60 is undone by framesFor's rounding: 90 frames become 1.5 s and read back as 90.
ScriptCommand ScriptCommand::waitFrames(uint64_t frames) {
    return wait(static_cast<double>(frames) / 60.0);
}

ScriptCommand ScriptCommand::finger(Kind kind, eng::Vec2 at, int fingerId) {
    ScriptCommand c;
    c.kind = kind;
    c.fingerId = fingerId;
    // Rounded when made, not just when written, so a live run acts on the same point its recording
    // will hold: 10.126 is already 10.13 here.
    c.at = eng::Vec2(roundCoordinate(at.x), roundCoordinate(at.y));
    return c;
}

ScriptCommand ScriptCommand::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    ScriptCommand c;
    c.kind = Kind::Drag;
    c.at = eng::Vec2(roundCoordinate(from.x), roundCoordinate(from.y));
    c.to = eng::Vec2(roundCoordinate(to.x), roundCoordinate(to.y));
    c.seconds = seconds;
    return c;
}

ScriptCommand ScriptCommand::shot(const std::string& name) {
    ScriptCommand c;
    c.kind = Kind::Shot;
    c.name = name;
    return c;
}

ScriptCommand ScriptCommand::of(Kind kind) {
    ScriptCommand c;
    c.kind = kind;
    return c;
}

bool ScriptCommand::isFinger() const {
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel;
}

uint64_t framesFor(double seconds) {
    // Written as a negated test so that NaN, like zero and negative times, gives no frames.
    if (!(seconds > 0)) return 0;
    return static_cast<uint64_t>(std::llround(seconds * 60.0));
}

// Goes through the same two-decimal format as coordinateText, so the value kept and the value
// written agree.
float roundCoordinate(float v) { return std::strtof(eng::format("%.2f", static_cast<double>(v)).c_str(), nullptr); }

// One frame is written "0.0167"; times 60 that is 1.002, which framesFor rounds back to 1.
std::string formatFrames(uint64_t frames) {
    // Four decimals are at most 0.003 frames off, well inside framesFor's rounding.
    return trimZeros(eng::format("%.4f", static_cast<double>(frames) / 60.0));
}

// All or nothing: the result holds either every command or one error with its line number, never
// the commands before the error.
ScriptParse parseScript(const std::string& text) {
    ScriptParse result;
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // A # starts a comment anywhere in the line, so a shot name cannot contain one: "shot a#b"
        // is read as "shot a".
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        const std::vector<std::string> t = tokens(raw);
        // Blank and comment lines give no command but still count, so error numbers match what an
        // editor shows.
        if (t.empty()) continue;
        ScriptCommand c;
        std::string error;
        if (!parseLine(t, c, error)) {
            result.commands.clear();
            result.errorLine = line;
            result.error = error;
            return result;
        }
        // Set after parseLine, which may assign a whole new command to `c` and so put its line
        // back to 0.
        c.line = line;
        result.commands.push_back(c);
    }
    return result;
}

std::string formatCommand(const ScriptCommand& c) {
    const std::string point = coordinateText(c.at.x) + " " + coordinateText(c.at.y);
    // Only the finger kinds get the extra number. A drag uses `point`, since parseLine would
    // refuse a sixth value.
    const std::string at = c.fingerId != 0 && c.isFinger() ? point + " " + std::to_string(c.fingerId) : point;
    switch (c.kind) {
        // Going through framesFor writes the time actually waited: 0.51 s is 30.6 frames, played
        // as 31, so the line says 0.5167.
        case Kind::Wait: return "wait " + formatFrames(framesFor(c.seconds));
        case Kind::Down: return "down " + at;
        case Kind::Move: return "move " + at;
        case Kind::Up: return "up " + at;
        case Kind::Cancel: return "cancel " + at;
        case Kind::Drag:
            return "drag " + point + " " + coordinateText(c.to.x) + " " + coordinateText(c.to.y) + " " +
                   formatFrames(framesFor(c.seconds));
        case Kind::Key: return "key back";
        case Kind::Shot: return "shot " + c.name;
        case Kind::Banner: return "banner";
        case Kind::VideoClosed: return "videoclosed";
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
    }
    // Every kind returns above; only a value outside the enum gets here.
    return "";
}
