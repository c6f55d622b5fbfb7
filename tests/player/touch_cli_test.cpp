// The player given fingers as a touch screen gives them: scripts with two fingers in a room, each
// finger's touch its own, and what a finger took staying with that finger (a palm resting on the
// glass or a tap elsewhere neither carries it nor lets it go); and the real window driven as a
// person does (xdotool under Xvfb, with openbox managing the window), where a press after a
// minimise must reach the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "player_cli.h"

namespace {

// In a 1024x768 window a layer point (x, y) is seen at (512 + (x - 512) * 0.8, 768 - y).
// Bedroom rubbish 2 lies at layer (531, 231): view (527.2, 537); rubbish 5 at (287, 73): view
// (332, 695). A finger at view (67.2, 694), layer (-44, 74), carries a piece 100 above it into the
// bin zone at (-69, 149), 50 x 50; so does a palm resting at view (60, 690). The video button
// stands at layer (80, 688): view (166.4, 80); the camera at (-50, 558): view (62.4, 210); the
// panel's next arrow at panel (811, 686), which answers there before the panel comes in: view
// (751.2, 82). The tap tool waits at view (35.2, 649), the soap at (35.2, 703), the spray at
// (35.2, 502).
const char* const kPickPiece = "wait 2.1\ndown 527.2 537\nwait 0.1\n";

// The log with the sound traces, less the music and the sparkle that goes with each particle
// (picked at random from four).
std::vector<std::string> playLog(const Outcome& r) {
    static const std::regex noise("sparkle_app_init|audio: music .*|audio: play [Ss]parkle[0-9]*\\.mp3 id [0-9]+");
    std::vector<std::string> log = r.lines();
    log.erase(std::remove_if(log.begin(), log.end(), [](const std::string& l) { return std::regex_match(l, noise); }),
              log.end());
    return log;
}

struct TwoFingers {
    const char* name;
    const char* script;  // after kPickPiece: finger 0 holds rubbish 2
    std::vector<std::string> log;
};

// "audio: stop id 0" before an effect is playSFX stopping the last one; at a touch's end it is
// StopSFX, which only the finger that may let go calls. "play TapButton63.mp3" is a pick's TapItem.
TEST_F(PlayerCli, TwoFingersInARoomFollowTheRoomsRulesEventByEvent) {
    const TwoFingers cases[] = {
        {"a second finger's move carries nothing and its end lets go of nothing: the first finger bins its piece",
         "down 800 300 1\nwait 0.1\nmove 67.2 694 1\nwait 0.1\nup 67.2 694 1\nwait 0.1\nmove 67.2 694\nup 67.2 694\n",
         {"audio: play TapButton63.mp3 id 1", "pos[1]=Vec2(-44.00,74.00);", "audio: stop id 0",
          "audio: play put in dust bin.mp3 id 2", "ItemCount 1", "audio: stop id 2", "pos[2]=Vec2(-44.00,74.00);"}},
        {"a second finger on another piece takes nothing while one is held",
         "down 332 695 1\nwait 0.1\nup 527.2 537\nwait 0.1\nmove 67.2 694 1\nwait 0.1\nup 67.2 694 1\n",
         {"audio: play TapButton63.mp3 id 1", "audio: stop id 0", "pos[1]=Vec2(531.00,231.00);", "audio: stop id 0",
          "pos[2]=Vec2(-44.00,74.00);"}},
        {"a second finger's tap lets go of nothing: the first finger still carries its piece into the bin",
         "down 800 300 1\nwait 0.05\nup 800 300 1\nwait 0.1\nmove 67.2 694\nwait 0.1\nup 67.2 694\n",
         {"audio: play TapButton63.mp3 id 1", "pos[1]=Vec2(872.00,468.00);", "audio: stop id 0",
          "audio: play put in dust bin.mp3 id 2", "ItemCount 1", "audio: stop id 2", "pos[2]=Vec2(-44.00,74.00);"}},
        {"nor does a second finger's cancel",
         "down 800 300 1\nwait 0.05\ncancel 800 300 1\nwait 0.1\nmove 67.2 694\nwait 0.1\nup 67.2 694\n",
         {"audio: play TapButton63.mp3 id 1", "pos[1]=Vec2(872.00,468.00);", "audio: stop id 0",
          "audio: play put in dust bin.mp3 id 2", "ItemCount 1", "audio: stop id 2", "pos[2]=Vec2(-44.00,74.00);"}},
        {"the HUD answers a second finger, whose end stops no sound",
         "down 166.4 80 1\nwait 0.05\nup 166.4 80 1\n",
         {"audio: play TapButton63.mp3 id 1", "audio: play buttonup.mp3 id 2", "host: ShowRewardedVideo",
          "pos[1]=Vec2(80.00,688.00);"}},
        {"a page arrow answers a second finger",
         "down 751.2 82 1\nwait 0.05\nup 751.2 82 1\n",
         {"audio: play TapButton63.mp3 id 1", "audio: play buttonup.mp3 id 2", "Start3 end5",
          "pos[1]=Vec2(811.00,686.00);"}},
        {"the first finger stays the holder after its piece is binned: a second takes nothing until it lifts",
         "move 67.2 694\nwait 0.1\ndown 332 695 1\nwait 0.1\nmove 67.2 694 1\nwait 0.1\nup 67.2 694 1\nup 67.2 694\n",
         {"audio: play TapButton63.mp3 id 1", "audio: stop id 0", "audio: play put in dust bin.mp3 id 2",
          "ItemCount 1", "pos[1]=Vec2(-44.00,74.00);", "audio: stop id 2", "pos[2]=Vec2(-44.00,74.00);"}},
        {"a palm resting by the bin and wobbling while the finger drags bins nothing; the piece goes home",
         "down 60 690 1\nwait 0.05\nmove 400 400\nwait 0.05\nmove 62 692 1\nwait 0.05\nmove 300 500\nwait 0.05\n"
         "move 58 688 1\nwait 0.05\nup 300 500\nwait 0.05\nmove 61 690 1\nwait 0.05\nup 61 690 1\n",
         {"audio: play TapButton63.mp3 id 1", "audio: stop id 0", "pos[1]=Vec2(247.00,268.00);", "audio: stop id 0",
          "pos[2]=Vec2(-51.75,78.00);"}},
        {"a palm wobbling and lifting in the middle of the drag neither carries nor drops the piece",
         "down 900 600 1\nwait 0.05\nmove 400 400\nwait 0.05\nmove 903 602 1\nwait 0.05\nmove 898 597 1\nwait 0.05\n"
         "up 898 597 1\nwait 0.05\nmove 200 600\nwait 0.05\nmove 67.2 694\nwait 0.05\nup 67.2 694\n",
         {"audio: play TapButton63.mp3 id 1", "pos[1]=Vec2(994.50,171.00);", "audio: stop id 0",
          "audio: play put in dust bin.mp3 id 2", "ItemCount 1", "audio: stop id 2", "pos[2]=Vec2(-44.00,74.00);"}},
        {"both lifting in one frame, the palm first: only the holder's end lets go; a lone finger then takes it",
         "down 800 300 1\nwait 0.1\nmove 400 400\nwait 0.1\nup 800 300 1\nup 400 400\nwait 0.5\n"
         "down 527.2 537\nwait 0.1\nmove 67.2 694\nup 67.2 694\n",
         {"audio: play TapButton63.mp3 id 1", "pos[1]=Vec2(872.00,468.00);", "audio: stop id 0",
          "pos[2]=Vec2(372.00,368.00);", "audio: play TapButton63.mp3 id 2", "audio: stop id 0",
          "audio: play put in dust bin.mp3 id 3", "ItemCount 1", "audio: stop id 3", "pos[3]=Vec2(-44.00,74.00);"}},
        {"both lifting in one frame, the holder first: it lets go, and the palm's end finds nothing held",
         "down 800 300 1\nwait 0.1\nmove 400 400\nwait 0.1\nup 400 400\nup 800 300 1\nwait 0.5\n"
         "down 527.2 537\nwait 0.1\nmove 67.2 694\nup 67.2 694\n",
         {"audio: play TapButton63.mp3 id 1", "audio: stop id 0", "pos[1]=Vec2(372.00,368.00);", "audio: stop id 0",
          "pos[2]=Vec2(872.00,468.00);", "audio: play TapButton63.mp3 id 2", "audio: stop id 0",
          "audio: play put in dust bin.mp3 id 3", "ItemCount 1", "audio: stop id 3", "pos[3]=Vec2(-44.00,74.00);"}},
        {"with nothing held a second finger takes as one would, and the first is then the palm",
         "up 527.2 537\nwait 0.1\ndown 800 300\nwait 0.5\ndown 527.2 537 1\nwait 0.1\nmove 805 305\nwait 0.05\n"
         "up 805 305\nwait 0.1\nmove 67.2 694 1\nwait 0.1\nup 67.2 694 1\n",
         {"audio: play TapButton63.mp3 id 1", "audio: stop id 0", "pos[1]=Vec2(531.00,231.00);",
          "audio: play TapButton63.mp3 id 2", "pos[2]=Vec2(878.25,463.00);", "audio: stop id 0",
          "audio: play put in dust bin.mp3 id 3", "ItemCount 1", "audio: stop id 3", "pos[3]=Vec2(-44.00,74.00);"}},
    };
    for (const TwoFingers& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("two.txt"), std::string(kPickPiece) + c.script + "wait 0.5\n");
        Outcome r = headless(
            {"--scene", "Room", "--seed", "1", "--trace", "audio,host", "--script", path("two.txt").string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(playLog(r), c.log);
    }
}

// The log of two runs compared: touch-end and sound numbers, and the gallery's file names, left out.
std::vector<std::string> comparable(const Outcome& r) {
    static const std::regex count("^pos\\[[0-9]+\\]"), soundId(" id [0-9]+$"), saved("^host: saved .*");
    std::vector<std::string> log;
    for (std::string l : playLog(r)) {
        l = std::regex_replace(l, count, "pos[]");
        l = std::regex_replace(l, soundId, "");
        log.push_back(std::regex_replace(l, saved, "host: saved"));
    }
    return log;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// A case spliced into the autoplay's recorded bedroom, at the recorded take `at` of a tool, whose
// gesture (down to up) finger `taker` makes: `first` lines of the case go in just before it, `then`
// lines after `moves` of its recorded moves (at most all of them, before its up). The recording
// plays on until `until` (the next tool's take).
struct Splice {
    const char* name;
    const char* at;
    int taker;
    const char* first;
    int moves;
    const char* then;
    const char* until;
    std::vector<std::string> own;  // the lines the second finger adds to the log (as comparable)
    const char* shows;             // a line the room logs in the stretch played ...
    int times;                     // ... this many times, with one finger and with two
};

bool startsWith(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

// A second finger in the tool stages leaves the room as one finger would have left it: the same
// log but for that finger's own lines. The one-finger run is the same splice without them.
TEST_F(PlayerCli, ASecondFingerInTheToolStagesTakesNoToolAndLetsGoOfNone) {
    Outcome played = headless({"--scene", "Room", "--seed", "1", "--autoplay", "1", "--record",
                               path("bedroom.txt").string()}, "data-autoplay");
    ASSERT_EQ(played.status, 0) << played.err;
    const std::vector<std::string> rec = splitLines(readAll(path("bedroom.txt")));
    const Splice cases[] = {
        {"a camera tap 30 moves into the rub: the soap stays in the hand and goes on clearing every stain",
         "down 35.2 703", 0, "", 30, "down 62.4 210 1\nwait 0.0167\nup 62.4 210 1\n", "down 35.2 586",
         {"audio: play buttonup.mp3", "audio: play camera.mp3", "host: saveToGallary saveImage.png", "host: saved",
          "pos[]=Vec2(-50.00,558.00);"},
         "walldust", 8},
        {"a second finger on the soap in the hand takes nothing: no TapItem, and its end lets go of nothing",
         "down 35.2 703", 0, "", 0, "move 300 400\nwait 0.0167\ndown 300 300 1\nwait 0.0167\nup 300 300 1\n",
         "down 35.2 586", {"pos[]=Vec2(247.00,468.00);"}, "walldust", 8},
        {"the tap tool's holder and a palm both lift while touch is off: the next lone finger holds the tool",
         "down 35.2 649", 1, "down 800 300\nwait 0.0167\n", 1000, "up 800 300\n", "down 35.2 703", {},
         "audio: play tree tap.mp3", 2},
    };
    for (const Splice& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t at = std::find(rec.begin(), rec.end(), c.at) - rec.begin();
        ASSERT_LT(at, rec.size()) << c.at << " is not in the recording";
        const size_t until = std::find(rec.begin() + at + 1, rec.end(), c.until) - rec.begin();
        ASSERT_LT(until, rec.size()) << c.until << " is not in the recording after " << c.at;
        size_t up = at + 1;
        while (up < until && !startsWith(rec[up], "up ") && !startsWith(rec[up], "cancel ")) ++up;
        ASSERT_LT(up, until) << "the take at " << c.at << " has no end";
        std::vector<std::string> gesture(rec.begin() + at, rec.begin() + up + 1);
        if (c.taker != 0)
            for (std::string& l : gesture)
                if (!startsWith(l, "wait ")) l += " " + std::to_string(c.taker);
        // The taking finger's moves up to the splice, then the rest of its gesture and the stretch.
        size_t cut = 1;
        for (int m = 0; m < c.moves && cut + 1 < gesture.size(); ++cut)
            if (startsWith(gesture[cut], "move ")) ++m;
        const std::string head = joinLines({rec.begin(), rec.begin() + at});
        const std::string taken = joinLines({gesture.begin(), gesture.begin() + cut});
        const std::string rest = joinLines({gesture.begin() + cut, gesture.end()}) +
                                 joinLines({rec.begin() + up + 1, rec.begin() + until}) + "wait 0.5\n";
        std::vector<std::string> withOne, withTwo;
        for (bool two : {false, true}) {
            writeFile(path("spliced.txt"), head + (two ? c.first : "") + taken + (two ? c.then : "") + rest);
            Outcome r = headless({"--scene", "Room", "--seed", "1", "--trace", "audio,host", "--script",
                                  path("spliced.txt").string()}, two ? "data-two" : "data-one");
            ASSERT_EQ(r.status, 0) << r.err;
            (two ? withTwo : withOne) = comparable(r);
        }
        for (const std::vector<std::string>* log : {&withOne, &withTwo})
            EXPECT_EQ(std::count_if(log->begin(), log->end(),
                                    [&](const std::string& l) { return startsWith(l, c.shows); }),
                      c.times) << c.shows << (log == &withOne ? " with one finger" : " with two");
        for (const std::string& line : c.own) {
            auto it = std::find(withTwo.begin(), withTwo.end(), line);
            if (it == withTwo.end()) {
                ADD_FAILURE() << "the second finger's \"" << line << "\" is not in the log";
                continue;
            }
            withTwo.erase(it);
        }
        EXPECT_EQ(withTwo, withOne);
    }
}

// A two-finger run records each finger with its number, and plays back to the same log.
TEST_F(PlayerCli, ATwoFingerRecordingReplaysToTheSameLog) {
    writeFile(path("two.txt"), std::string(kPickPiece) +
                                   "down 800 300 1\nwait 0.1\nmove 67.2 694 1\nwait 0.1\nup 67.2 694 1\nwait 0.5\n");
    Outcome first = headless({"--scene", "Room", "--seed", "1", "--script", path("two.txt").string(), "--record",
                              path("input.txt").string()});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string recorded = readAll(path("input.txt"));
    for (const char* line : {"\ndown 527.2 537\n", "\ndown 800 300 1\n", "\nmove 67.2 694 1\n", "\nup 67.2 694 1\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in\n" << recorded;
    Outcome again = headless({"--scene", "Room", "--seed", "1", "--script", path("input.txt").string()}, "data-again");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
}

bool installed(const char* program) {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/"})
        if (fs::exists(std::string(dir) + program)) return true;
    return false;
}

// A press on a piece, the window minimised, the button let go while it is minimised, the window
// restored: the next tap and the one after reach the game, each a down and an up where it was.
TEST_F(PlayerCli, AfterAMinimiseTheNextPressReachesTheGame) {
    for (const char* p : {"xvfb-run", "Xvfb", "openbox", "xdotool"})
        if (!installed(p)) GTEST_SKIP() << p << " is not installed (scripts/deps.sh installs it)";
    const fs::path driver = fs::path(SPARKLE_TEST_SOURCE_DIR) / "minimise_trial.sh", trial = path("trial");
    fs::create_directories(trial);
    Outcome r = runProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "sh", driver.string(), SPARKLEHOME_BIN,
                            trial.string()});
    ASSERT_EQ(r.status, 0) << r.err << readAll(trial / "stderr");
    std::vector<std::string> input;
    {
        std::istringstream in(readAll(trial / "input.txt"));
        for (std::string l; std::getline(in, l);)
            if (l.rfind("wait", 0) != 0 && l.rfind("#", 0) != 0) input.push_back(l);
    }
    EXPECT_EQ(input, (std::vector<std::string>{"down 527 537", "move 560 520", "cancel 560 520", "background",
                                               "foreground", "down 300 300", "up 300 300", "down 310 310",
                                               "up 310 310"}));
    // Each touch's end reached the room: the cancel, then the two taps, at layer points.
    const std::string log = readAll(trial / "stdout");
    for (const char* line : {"pos[1]=Vec2(572.00,248.00);", "pos[2]=Vec2(247.00,468.00);", "pos[3]=Vec2(259.50,458.00);"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

}  // namespace
