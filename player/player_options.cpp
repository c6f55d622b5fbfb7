// Reading the player's command line.
#include "player/player_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/scenes.h"
#include "rooms/room_content.h"

namespace {

// Upper bound for either side of --window, inclusive. The --window row of the option table spells
// the same number in its text, so the two change together.
constexpr int kMaxSide = 8192;

// Takes the whole string as one finite number. The empty check matters because strtod would leave
// `end` at the start of "", which is also its end, and "" would pass as 0. The `end` test refuses
// trailing text such as "3s", errno catches a value too big for a double such as "1e999", and
// isfinite refuses "inf" and "nan", which strtod accepts. `out` may be written even when the
// answer is false.
bool readDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// Digits only, checked before strtoull, which would also take leading blanks and a sign and turn
// "-1" into a huge number. The largest 64-bit value has 20 digits, so anything longer is refused
// at once, and a 20-digit number that still does not fit sets errno. `max` itself is allowed;
// there is no lower bound, so callers that refuse 0 test for it themselves.
bool readUnsigned(const std::string& s, unsigned long long max, unsigned long long& out) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    errno = 0;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0 && out <= max;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    // getline yields nothing after a final separator, so the empty last part is added by hand:
    // "1," becomes "1" and "", and the readers then refuse the empty part. An empty string gives
    // no parts at all.
    if (!s.empty() && s.back() == sep) out.push_back("");
    return out;
}

// Splits at the first 'x', so "1024x768x2" fails because "768x2" is not all digits, and "x768"
// fails on its empty width. The options are touched only after both sides have passed.
bool readWindow(const std::string& v, PlayerOptions& o) {
    const size_t x = v.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!readUnsigned(v.substr(0, x), kMaxSide, w) || !readUnsigned(v.substr(x + 1), kMaxSide, h)) return false;
    if (w == 0 || h == 0) return false;
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    o.windowSized = true;
    return true;
}

bool readLevels(const std::string& v, PlayerOptions& o) {
    // A repeated --autoplay replaces the earlier list instead of adding to it.
    o.autoplayLevels.clear();
    const int levels = static_cast<int>(allRooms().size());
    if (v == "all") {
        for (int level = 1; level <= levels; ++level) o.autoplayLevels.push_back(level);
        return true;
    }
    // Order and repeats are kept as typed: "3,1,3" plays three entries. A bad part leaves the
    // earlier ones in the list, which is harmless only because parseOptions then reports an error.
    for (const std::string& part : split(v, ',')) {
        unsigned long long n = 0;
        if (!readUnsigned(part, static_cast<unsigned long long>(levels), n) || n == 0) return false;
        o.autoplayLevels.push_back(static_cast<int>(n));
    }
    // An empty value, as in "--autoplay=", splits into no parts and is refused here; an empty list
    // would otherwise mean no autoplay.
    return !o.autoplayLevels.empty();
}

// Flags are only ever turned on, so several --trace options add up. Each part must match exactly:
// "audio, host" fails on the blank before "host", and "audio," on its empty last part.
bool readTrace(const std::string& v, PlayerOptions& o) {
    for (const std::string& part : split(v, ',')) {
        if (part == "audio") o.traceAudio = true;
        else if (part == "host") o.traceHost = true;
        else if (part == "scene") o.traceScene = true;
        else if (part == "textures") o.traceTextures = true;
        else return false;
    }
    return true;
}

bool readRenderer(const std::string& v, PlayerOptions& o) {
    if (v == "auto") o.drawing = eng::WindowDrawing::Auto;
    else if (v == "gpu") o.drawing = eng::WindowDrawing::Gpu;
    else if (v == "software") o.drawing = eng::WindowDrawing::Software;
    else return false;
    return true;
}

bool readScene(const std::string& v, PlayerOptions& o) {
    for (const std::string& name : gameSceneNames())
        if (v == name) {
            o.startScene = v;
            return true;
        }
    return false;
}

// The scene names in a list: "MainScreen, LevelScreen, Room, ...<last>Hall".
std::string sceneList(const char* last) {
    const std::vector<std::string>& names = gameSceneNames();
    std::string text;
    // `last` goes before the final name only. With " or ", the names A, B, C give "A, B or C"; a
    // single name gets no separator, since the first-name case is tested before the last-name one.
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return text;
}

// "MainScreen, LevelScreen, Room, ... or Hall".
const char* sceneChoices() {
    // Static because the option table keeps the bare pointer for the rest of the run; a local
    // string would leave it dangling.
    static const std::string choices = sceneList(" or ");
    return choices.c_str();
}

// An option that takes a value: its reader, and what to say when the value is bad.
struct ValueOption {
    // The texts are not owned, so they must outlive the table. `expects` is worded to follow both
    // "needs" and "expected" in the error messages. `read` returns false to refuse a value and may
    // have stored part of it by then.
    const char* name;
    const char* expects;
    std::function<bool(const std::string&, PlayerOptions&)> read;
};

// Built once, on the first call, and never changed afterwards, so pointers to its rows stay good.
// A new row is enough for parseOptions to accept an option, but the usage text is written
// separately.
const std::vector<ValueOption>& valueOptions() {
    static const std::vector<ValueOption> table = {
        {"--window", "WxH with sides 1 to 8192, e.g. 1024x768", readWindow},
        {"--renderer", "auto, gpu or software", readRenderer},
        {"--density", "1, 2 or auto",
         [](const std::string& v, PlayerOptions& o) {
             if (v == "auto") o.density = 0;
             else if (v == "1" || v == "2") o.density = v[0] - '0';
             else return false;
             return true;
         }},
        {"--assets", "a folder", [](const std::string& v, PlayerOptions& o) { o.assetDir = v; return !v.empty(); }},
        {"--data", "a folder", [](const std::string& v, PlayerOptions& o) { o.dataDir = v; return !v.empty(); }},
        {"--seed", "a whole number from 0 to 4294967295",
         [](const std::string& v, PlayerOptions& o) {
             unsigned long long n = 0;
             // The limit is the largest uint32_t, so the cast below loses nothing.
             if (!readUnsigned(v, 4294967295ull, n)) return false;
             // Kept apart from the number, since 0 is a valid seed.
             o.seeded = true;
             o.seed = static_cast<uint32_t>(n);
             return true;
         }},
        {"--script", "a file", [](const std::string& v, PlayerOptions& o) { o.scriptFile = v; return !v.empty(); }},
        {"--record", "a file", [](const std::string& v, PlayerOptions& o) { o.recordFile = v; return !v.empty(); }},
        {"--autoplay", "all, or level numbers 1 to 5 separated by commas", readLevels},
        {"--screenshots", "a folder",
         [](const std::string& v, PlayerOptions& o) { o.screenshotDir = v; return !v.empty(); }},
        {"--seconds", "a number of seconds above 0",
         [](const std::string& v, PlayerOptions& o) { return readDouble(v, o.seconds) && o.seconds > 0; }},
        {"--log", "a file", [](const std::string& v, PlayerOptions& o) { o.logFile = v; return !v.empty(); }},
        {"--trace", "a comma list of audio, host, scene, textures", readTrace},
        {"--banner-after", "a number of seconds, 0 or more",
         [](const std::string& v, PlayerOptions& o) { return readDouble(v, o.bannerAfter) && o.bannerAfter >= 0; }},
        {"--scene", sceneChoices(), readScene},
        // Not in the usage: it makes every window frame's drawing that much slower, for the tests
        // and the figure of game time against real time.
        {"--draw-delay", "a number of seconds, 0 or more",
         [](const std::string& v, PlayerOptions& o) { return readDouble(v, o.drawDelay) && o.drawDelay >= 0; }},
        {"--monkey", "a number of events from 1 to 1000000000000",
         [](const std::string& v, PlayerOptions& o) {
             unsigned long long n = 0;
             // 0 is refused because monkeyEvents uses it to mean no monkey.
             if (!readUnsigned(v, 1000000000000ull, n) || n == 0) return false;
             o.monkeyEvents = n;
             // Random back keys would otherwise quit the game from the title screen before the
             // events were used up.
             o.relaunch = true;
             return true;
         }},
    };
    return table;
}

}  // namespace

// One pass from left to right that stops at the first bad argument; on an error the options hold
// whatever was read before it, so check ok() first. --help does not end the pass, and a later
// mistake is still reported.
OptionsParse parseOptions(const std::vector<std::string>& args) {
    OptionsParse r;
    PlayerOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        const size_t eq = name.find('=');
        // Only the first '=' splits, so "--data=a=b" gives the value "a=b". Arguments without the
        // leading "--" are left whole.
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        // The flags without a value. The choice below falls through to wholePixels, so a new flag
        // needs its own arm there as well as its name here.
        if (name == "--headless" || name == "--fullscreen" || name == "--relaunch" || name == "--whole-pixels") {
            if (inlineValue) {
                r.error = name + " takes no value";
                return r;
            }
            (name == "--headless"     ? o.headless
             : name == "--fullscreen" ? o.fullscreen
             : name == "--relaunch"   ? o.relaunch
                                      : o.wholePixels) = true;
            continue;
        }
        const ValueOption* option = nullptr;
        for (const ValueOption& v : valueOptions())
            if (name == v.name) option = &v;
        if (!option) {
            // Shows the argument as typed, with any "=value" part that was cut from `name`.
            r.error = "unknown option: " + args[i];
            return r;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = name + " needs " + option->expects;
                return r;
            }
            // The next argument is taken whatever it looks like, and the loop then skips it. So
            // "--seconds -1" reaches the reader, which refuses it with its own message.
            value = args[++i];
        }
        if (!option->read(value, o)) {
            r.error = name + " " + value + ": expected " + option->expects;
            return r;
        }
    }
    // Checked after the whole pass, so the order of the options does not matter. An empty name, an
    // empty list or 0 events stands for an option not given.
    if (!o.scriptFile.empty() && !o.autoplayLevels.empty()) r.error = "--script and --autoplay cannot be used together";
    else if (o.monkeyEvents && !o.scriptFile.empty()) r.error = "--monkey and --script cannot be used together";
    else if (o.monkeyEvents && !o.autoplayLevels.empty()) r.error = "--monkey and --autoplay cannot be used together";
    return r;
}

const char* usageText() {
    // Static, so the returned pointer stays valid. The raw string is broken once to insert the
    // scene names from the same list readScene checks, while limits and defaults are typed by hand
    // and must follow the table.
    static const std::string text = R"(sparklehome [options]
  --headless            no window, no audio device: software drawing, fixed 1/60 s clock, as fast as it goes
  --window WxH          window size in pixels, exactly (default: 1280x768 for a window, scaled down
                        to fit a smaller screen, where round things are drawn round; 1024x768 headless;
                        a portrait size such as 768x1024 shows the portrait design, which cannot be
                        finished by touch)
  --fullscreen          fill the screen
  --renderer R          auto (default): the graphics card through SDL's accelerated renderer when there
                        is one, else software; gpu: the accelerated one or exit 1; software: never load
                        a graphics driver (headless runs always draw in software)
  --density D           the pictures' set: 1 (one pixel per design unit), 2 (the sharp set), or auto
                        (default): 2 when the window has at least 1.5 pixels per design unit on its
                        scarcer axis, else 1; headless runs take 1 unless told
  --assets DIR          the asset folder (default: the one the build made beside the binary, else
                        ../share/games/sparklehome from it, where the package installs it)
  --data DIR            the writable folder: settings, photographs, share picture (default: XDG data dir)
  --seed N              seeded random source instead of the system's (reproducible runs)
  --script FILE         play the input script FILE (format below), then exit 0
  --record FILE         write every input the game receives to FILE, in the script format
  --autoplay ROOMS      the built-in player plays from the title screen and finishes rooms: all, or 1,3,5
  --screenshots DIR     save PNGs: at each stage end during autoplay, and at each "shot" line of a script
  --seconds S           stop after S seconds of game time
  --log FILE            also write every log line to FILE
  --trace LIST          also log engine events, comma list of: audio (play/stop/volume with file and id),
                        host (every host call), scene (scene entered/left, transitions),
                        textures (the pictures held and their pixel bytes whenever they change,
                        and the peak at the end)
  --banner-after S      the desktop host reports a loaded banner after S seconds
  --monkey N            N random events across the whole game (taps, drags, long presses, cancels,
                        back keys, background/foreground, banner and video reports, waits), then a
                        report line; implies --relaunch; without --seed a seed is chosen and shown
  --scene NAME          start in NAME instead of the title screen (after the launch, and again after
                        each relaunch): )" + sceneList(", ") + R"(
  --relaunch            the title screen's back key starts a new title screen instead of quitting
                        (to replay a monkey's recording)
  --whole-pixels        the finger as a browser reports it: whole pixels, and no move that stays put
                        (to record input a web page can be given by real touch events)
  --help

Script format, one command a line, # comments:
  wait S                advance game time by S seconds
  down X Y [F] | move X Y [F] | up X Y [F] | cancel X Y [F]
                        finger F (0 to 99, 0 when left out; the mouse is 0) at view point X Y
                        (window pixels, origin top-left)
  drag X1 Y1 X2 Y2 S    finger 0 down, moves every frame along the line for S seconds, up
  key back              the back key
  shot NAME             screenshot NAME.png into --screenshots
  banner | videoclosed  the host reports a loaded banner / a closed rewarded video
  background | foreground
                        the app goes to the background / comes back

Exit status: 0 ok, 1 autoplay stuck or runtime failure, 2 bad options or script.
)";
    return text.c_str();
}
