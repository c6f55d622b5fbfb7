// The player given fingers as a touch screen gives them: scripts with two fingers in a room, each
// finger's touch its own and the room's rules applied to every event whichever finger sent it;
// and the real window driven as a person does (xdotool under Xvfb, with openbox managing the
// window), where a press after a minimise must reach the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player_cli.h"

namespace {

// In a 1024x768 window a layer point (x, y) is seen at (512 + (x - 512) * 0.8, 768 - y).
// Bedroom rubbish 2 lies at layer (531, 231): view (527.2, 537); rubbish 5 at (287, 73): view
// (332, 695). A finger at view (67.2, 694), layer (-44, 74), carries a piece 100 above it into the
// bin zone at (-69, 149), 50 x 50. The video button stands at layer (80, 688): view (166.4, 80);
// the panel's next arrow at panel (811, 686), which answers there before the panel comes in:
// view (751.2, 82).
const char* const kPickPiece = "wait 2.1\ndown 527.2 537\nwait 0.1\n";

struct TwoFingers {
    const char* name;
    const char* script;  // after kPickPiece: finger 0 holds rubbish 2
    std::vector<std::string> log;
};

TEST_F(PlayerCli, TwoFingersInARoomFollowTheRoomsRulesEventByEvent) {
    const TwoFingers cases[] = {
        {"a second finger's move carries the piece the first took, and its end lets go",
         "down 800 300 1\nwait 0.1\nmove 67.2 694 1\nwait 0.1\nup 67.2 694 1\nwait 0.1\nmove 400 400\nup 400 400\n",
         {"ItemCount 1", "pos[1]=Vec2(-44.00,74.00);", "pos[2]=Vec2(372.00,368.00);"}},
        {"a second finger on another piece takes nothing while one is held",
         "down 332 695 1\nwait 0.1\nup 527.2 537\nwait 0.1\nmove 67.2 694 1\nwait 0.1\nup 67.2 694 1\n",
         {"pos[1]=Vec2(531.00,231.00);", "pos[2]=Vec2(-44.00,74.00);"}},
        {"a second finger's tap ends the touch: the first finger holds nothing after it",
         "down 800 300 1\nwait 0.05\nup 800 300 1\nwait 0.1\nmove 67.2 694\nwait 0.1\nup 67.2 694\n",
         {"pos[1]=Vec2(872.00,468.00);", "pos[2]=Vec2(-44.00,74.00);"}},
        {"the HUD answers a second finger",
         "down 166.4 80 1\nwait 0.05\nup 166.4 80 1\n",
         {"host: ShowRewardedVideo", "pos[1]=Vec2(80.00,688.00);"}},
        {"a page arrow answers a second finger",
         "down 751.2 82 1\nwait 0.05\nup 751.2 82 1\n",
         {"Start3 end5", "pos[1]=Vec2(811.00,686.00);"}},
    };
    for (const TwoFingers& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("two.txt"), std::string(kPickPiece) + c.script + "wait 0.5\n");
        Outcome r = headless({"--scene", "Room", "--seed", "1", "--trace", "host", "--script", path("two.txt").string()});
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> log = r.lines();
        log.erase(std::remove(log.begin(), log.end(), "sparkle_app_init"), log.end());
        EXPECT_EQ(log, c.log);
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
