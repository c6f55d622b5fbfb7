// The sparklehome program run as a person or CI runs it: exit codes, what goes to stdout and
// stderr, the autoplay's report lines, recordings that replay, files kept inside --data, and a
// real window under Xvfb whose screenshot is read back.
#include <gtest/gtest.h>
#include <ebur128.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "player_cli.h"

namespace {

std::vector<std::string> autoplayLines(const Outcome& r) {
    std::vector<std::string> v;
    for (const std::string& l : r.lines())
        if (l.rfind("autoplay:", 0) == 0) v.push_back(l);
    return v;
}

std::vector<std::string> withoutAutoplay(const Outcome& r) {
    std::vector<std::string> v;
    for (const std::string& l : r.lines())
        if (l.rfind("autoplay:", 0) != 0) v.push_back(l);
    return v;
}

size_t filesUnder(const fs::path& p) {
    size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) ++n;
    return n;
}

const std::regex kComplete(R"(autoplay: (\w+) complete: [1-9][0-9]* touches, [0-9]+\.[0-9] s game time)");

TEST_F(PlayerCli, AutoplayOfAllRoomsCompletesEachInOrderAndWritesOnlyInsideData) {
    Outcome r = headless({"--autoplay", "all", "--seed", "1"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> report = autoplayLines(r);
    ASSERT_EQ(report.size(), 5u) << r.out;
    const char* rooms[] = {"Room", "Bathroom", "Kitchen", "FoodTable", "Hall"};
    for (int i = 0; i < 5; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(report[i], m, kComplete)) << report[i];
        EXPECT_EQ(m[1], rooms[i]);
    }
    // Log lines exactly as the game writes them, nothing in front.
    EXPECT_EQ(r.lines().front(), "sparkle_app_init");
    for (const std::string& l : r.lines()) EXPECT_NE(l.rfind("[", 0), 0u) << "a diagnostic on stdout: " << l;
    // One photograph per room, copied into the gallery inside --data; nothing anywhere else.
    EXPECT_TRUE(fs::exists(path("data") / "saveImage.png"));
    EXPECT_EQ(filesUnder(path("data") / "Pictures"), 5u);
    EXPECT_EQ(filesUnder(home_), 0u);
}

TEST_F(PlayerCli, AutoplayPlaysTheAskedRoomsInTheAskedOrder) {
    Outcome r = headless({"--autoplay", "3,1", "--seed", "2"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> report = autoplayLines(r);
    ASSERT_EQ(report.size(), 2u) << r.out;
    EXPECT_EQ(report[0].rfind("autoplay: Kitchen complete: ", 0), 0u) << report[0];
    EXPECT_EQ(report[1].rfind("autoplay: Room complete: ", 0), 0u) << report[1];
}

// The finger commands of a recording that fall outside a width x height window.
std::vector<std::string> offWindow(const std::string& recording, float width, float height) {
    std::vector<std::string> off;
    std::istringstream in(recording);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        float x = 0, y = 0;
        if (!(words >> kind >> x >> y) || (kind != "down" && kind != "move" && kind != "up" && kind != "cancel"))
            continue;
        if (x < 0 || y < 0 || x >= width || y >= height) off.push_back(line);
    }
    return off;
}

// Like a real finger the autoplay touches only the window: in landscape it finishes every room
// so; the portrait design puts what must be touched beyond a portrait window's edges, and the
// autoplay says what it could not reach instead of pressing there.
TEST_F(PlayerCli, TheAutoplayTouchesOnlyTheWindowAndNamesWhatLiesBeyondIt) {
    struct Case {
        const char* window;
        const char* rooms;
        int status;
        const char* report;  // how the last report line starts
    };
    const Case cases[] = {
        {"1024x768", "all", 0, "autoplay: Hall complete: "},
        {"768x1024", "1", 1, "autoplay: Room stuck at stage 1: cannot reach piece of rubbish 0: it lies outside the window, at ("},
        {"768x1024", "3", 1, "autoplay: Kitchen stuck at stage 1: cannot reach the bin zone: "},
        {"768x1024", "4", 1, "autoplay: FoodTable stuck at stage 0: cannot reach the picture of level 4: it lies outside the window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.rooms);
        const fs::path record = path("touches.txt");
        Outcome r = headless({"--autoplay", c.rooms, "--seed", "1", "--window", c.window, "--record", record.string()});
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::vector<std::string> report = autoplayLines(r);
        ASSERT_FALSE(report.empty()) << r.out;
        EXPECT_EQ(report.back().rfind(c.report, 0), 0u) << report.back();
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(c.window, "%dx%d", &w, &h), 2);
        const std::string recording = readAll(record);
        EXPECT_NE(recording.find("\ndown "), std::string::npos);
        EXPECT_EQ(offWindow(recording, static_cast<float>(w), static_cast<float>(h)), std::vector<std::string>{});
        fs::remove_all(path("data"));
    }
}

// The game is presented in landscape; a portrait (or square) window says once that its design
// cannot be finished by touch.
TEST_F(PlayerCli, APortraitWindowSaysOnceThatItCannotBeFinishedByTouch) {
    const struct {
        const char* window;
        bool portrait;
    } cases[] = {{"1024x768", false}, {"768x1024", true}, {"1000x1000", true}, {"1025x1024", false}};
    const std::string note = "cannot be finished by touch";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        Outcome r = headless({"--window", c.window, "--seconds", "0.1"});
        ASSERT_EQ(r.status, 0) << r.err;
        const size_t at = r.err.find(note);
        EXPECT_EQ(at != std::string::npos, c.portrait) << r.err;
        if (at != std::string::npos) {
            EXPECT_EQ(r.err.find(note, at + 1), std::string::npos) << "said once";
            EXPECT_NE(r.err.find(std::string("a ") + c.window + " window is portrait"), std::string::npos) << r.err;
        }
    }
}

TEST_F(PlayerCli, TheSameSeedGivesTheSameLogLineForLine) {
    // The same data folder, emptied between: the host's trace names the files it writes.
    Outcome a = headless({"--autoplay", "2", "--seed", "7", "--trace", "audio,scene,host"});
    fs::remove_all(path("data"));
    Outcome b = headless({"--autoplay", "2", "--seed", "7", "--trace", "audio,scene,host"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_GT(a.lines().size(), 100u);
}

TEST_F(PlayerCli, ARecordedAutoplayReplaysToTheSameLog) {
    const std::string record = path("run.txt").string();
    Outcome recorded = headless({"--autoplay", "4", "--seed", "3", "--record", record, "--log", path("a.log").string()}, "a");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    Outcome replayed = headless({"--script", record, "--seed", "3", "--log", path("b.log").string()}, "b");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(withoutAutoplay(recorded), replayed.lines());
    EXPECT_TRUE(hasLine(replayed, "next4")) << "the replay left the room for the level screen as the autoplay did";
    // --log keeps a copy of every line, in order.
    EXPECT_EQ(readAll(path("a.log")), recorded.out);
    EXPECT_EQ(readAll(path("b.log")), replayed.out);
}

// Bots and headless runs given no --data write into a fresh folder of their own in the temp
// folder, named once on stderr, and never into the home folder.
TEST_F(PlayerCli, WithoutDataABotWritesOnlyIntoAFreshTempFolderItNames) {
    writeFile(path("tap.txt"), "wait 2.5\ndown 100 700\nwait 0.1\nup 100 700\nwait 0.1\n");
    const fs::path tmp = path("tmp");
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--autoplay", "1", "--seed", "1"},
        {"--headless", "--script", path("tap.txt").string()},
        {"--headless", "--monkey", "3000", "--seed", "2"},
        {"--headless", "--seconds", "1"},
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args[1]);
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        Outcome r = player(args, {{"TMPDIR", tmp.string()}});
        ASSERT_EQ(r.status, 0) << r.err;
        std::smatch m;
        const std::regex named("sparklehome: no --data given: settings and photographs go to (\\S+)\n");
        ASSERT_TRUE(std::regex_search(r.err, m, named)) << r.err;
        EXPECT_EQ(r.err.find("no --data given", m.position(0) + m.length(0)), std::string::npos) << "named once";
        const fs::path data = m[1].str();
        EXPECT_EQ(data.parent_path(), tmp);
        EXPECT_TRUE(fs::exists(data / "settings.txt")) << "the launch's own save went there";
        if (args[1] == "--autoplay") {
            EXPECT_EQ(filesUnder(data / "Pictures"), 1u) << "the room's photograph";
        }
        EXPECT_EQ(filesUnder(home_), 0u);
    }
}

struct Tap {
    const char* window;
    const char* line;  // the title screen's touch-end line for a tap at view (100, 700)
};

TEST_F(PlayerCli, ScriptTapsLandAtWindowPixelsWithTheOriginTopLeft) {
    writeFile(path("tap.txt"), "# after the title's listeners are there\nwait 2.5\ndown 100 700\nwait 0.1\n"
                               "up 100 700\nwait 0.1\nshot title\n");
    // The layer is squeezed to 0.8 along the longer axis about the design centre.
    const Tap cases[] = {{"1024x768", "pos[0]=Vec2(-3.00,68.00);"}, {"768x1024", "pos[0]=Vec2(100.00,277.00);"}};
    for (const Tap& c : cases) {
        SCOPED_TRACE(c.window);
        const fs::path shots = path(std::string("shots-") + c.window);
        Outcome r = headless({"--script", path("tap.txt").string(), "--seed", "1", "--window", c.window, "--screenshots",
                          shots.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(hasLine(r, c.line)) << r.out;
        int w = 0, h = 0;
        ASSERT_TRUE(eng::pngSize(readAll(shots / "title.png"), w, h));
        EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), c.window);
    }
}

TEST_F(PlayerCli, ScriptCommandsReachTheLifecycleAndTheHostCallbacks) {
    writeFile(path("life.txt"), "wait 0.5\nbackground\nwait 0.5\nforeground\nbanner\nvideoclosed\nwait 0.1\n");
    Outcome r = headless({"--script", path("life.txt").string(), "--trace", "audio"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = r.lines();
    auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    EXPECT_LT(at("audio: music volume 0.00"), at("audio: music volume 1.00"));
    EXPECT_LT(at("audio: effects volume 0.00"), at("audio: effects volume 1.00"));
    EXPECT_LT(at("audio: music volume 1.00"), static_cast<long>(lines.size()));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RESULT == 1"), 2) << r.out;
}

// --relaunch starts the game as a new process would: muted on the title, then the back key, and
// the new title starts with sound on (Music back to 1), so the next tap on the sound button mutes.
TEST_F(PlayerCli, ARelaunchStartsWithTheValuesOfANewProcess) {
    // The sound button stands at layer (710, 91): view (512 + 198 * 0.8, 768 - 91).
    const std::string tapSound = "down 670 677\nwait 0.1\nup 670 677\nwait 0.6\n";
    writeFile(path("relaunch.txt"), "wait 2.5\n" + tapSound + "key back\nwait 2.5\n" + tapSound);
    Outcome r = headless({"--script", path("relaunch.txt").string(), "--relaunch", "--seed", "1", "--trace", "audio,scene"});
    ASSERT_EQ(r.status, 0) << r.err;
    Outcome fresh = headless({"--seconds", "2.5", "--seed", "1", "--trace", "audio,scene"}, "fresh");
    ASSERT_EQ(fresh.status, 0) << fresh.err;

    const std::vector<std::string> lines = r.lines(), launch = fresh.lines();
    const std::string music = "audio: music SparklehomeBackground.mp3 loop";
    const auto relaunched = std::find(std::find(lines.begin(), lines.end(), music) + 1, lines.end(), music);
    ASSERT_NE(relaunched, lines.end()) << r.out;
    const auto launched = std::find(launch.begin(), launch.end(), music);
    ASSERT_NE(launched, launch.end()) << fresh.out;
    // From the music on until the new title is on stage, the relaunch reads as a new launch does.
    const std::string entered = "scene: entered MainScreen";
    const auto onStage = std::find(relaunched, lines.end(), entered);
    ASSERT_NE(onStage, lines.end()) << r.out;
    EXPECT_EQ(std::vector<std::string>(relaunched, onStage + 1),
              std::vector<std::string>(launched, std::find(launched, launch.end(), entered) + 1));
    // Before it the volumes went back to full, as a new process has them.
    const std::vector<std::string> before(lines.begin(), relaunched);
    ASSERT_GE(before.size(), 2u);
    EXPECT_EQ(before[before.size() - 2], "audio: music volume 1.00");
    EXPECT_EQ(before[before.size() - 1], "audio: effects volume 1.00");
    // The new title's sound button mutes again: Music was 1.
    EXPECT_NE(std::find(onStage, lines.end(), "audio: music volume 0.00"), lines.end()) << r.out;
    EXPECT_EQ(std::find(onStage, lines.end(), "audio: music volume 1.00"), lines.end()) << r.out;
}

TEST_F(PlayerCli, SecondsStopsTheRunOnTheGameClock) {
    Outcome r = headless({"--seconds", "3", "--trace", "scene"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(hasLine(r, "scene: entered MainScreen"));
    EXPECT_EQ(r.out.find("LevelScreen"), std::string::npos);
}

// A room leaves once, by whichever way out starts first. The menu button's leave starts at the end
// of its 0.4 s press animation, so a back key pressed during it (the finger up or still down) has
// left already: one level screen, one fade, one ad. The button and the key alone set the fades.
TEST_F(PlayerCli, ARoomLeavesOnceByTheWayOutThatStartsFirst) {
    struct Case {
        const char* name;
        const char* script;  // after the room's first 2.1 s; the menu button is at view (62.4, 80)
        const char* fade;
    };
    const Case cases[] = {
        {"menu button, then the back key", "down 62.4 80\nup 62.4 80\nwait 0.1\nkey back\n", "0.5"},
        {"the back key with the finger on the menu button", "down 62.4 80\nwait 0.1\nkey back\nwait 0.1\nup 62.4 80\n",
         "0.5"},
        {"menu button alone", "down 62.4 80\nup 62.4 80\n", "1"},
        {"back key alone", "key back\n", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("leave.txt"), std::string("wait 2.1\n") + c.script + "wait 3\n");
        Outcome r = headless({"--scene", "Room", "--seed", "1", "--script", path("leave.txt").string(), "--trace",
                              "scene,host"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = r.lines();
        auto count = [&](const std::string& prefix) {
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };
        EXPECT_EQ(count("scene: fade"), 1) << r.out;
        EXPECT_TRUE(hasLine(r, std::string("scene: fade ") + c.fade + " s from Room to LevelScreen")) << r.out;
        EXPECT_EQ(count("scene: entered LevelScreen"), 1) << r.out;
        EXPECT_EQ(count("host: ShowFullScreenAd"), 1) << r.out;
        EXPECT_EQ(count("next4"), 1) << r.out;
    }
}

TEST_F(PlayerCli, AnAutoplayCutShortBySecondsFails) {
    Outcome r = headless({"--autoplay", "all", "--seconds", "10", "--seed", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(autoplayLines(r).empty()) << r.out;
    EXPECT_NE(r.err.find("0 of 5 rooms"), std::string::npos) << r.err;
}

TEST_F(PlayerCli, ARoomThatCannotBeFinishedIsReportedStuckWithinBoundedTime) {
    // Without the soap's picture the soap stage has no tool to press.
    const char* assets = SPARKLE_ASSET_DIR;
    const fs::path copy = path("assets");
    fs::copy(assets, copy, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(copy / "B_PanelItem3.png"));
    Outcome r = headless({"--autoplay", "3,1", "--seed", "1", "--assets", copy.string()});
    EXPECT_EQ(r.status, 1) << r.out;
    const std::vector<std::string> report = autoplayLines(r);
    ASSERT_EQ(report.size(), 1u) << r.out;
    EXPECT_TRUE(std::regex_match(report[0], std::regex(R"(autoplay: Kitchen stuck at stage [1-7]: .+)"))) << report[0];
    EXPECT_NE(r.err.find("B_PanelItem3.png"), std::string::npos) << "the missing picture is named on stderr";
}

// An asset folder without the game's files: one plain line names the folder the game looked in,
// in a window as headless; a folder that lacks only some files leaves the naming to the warnings.
TEST_F(PlayerCli, AnAssetFolderWithoutTheGamesFilesIsNamedOnce) {
    fs::create_directories(path("empty"));
    fs::create_directories(path("some"));
    fs::copy_file(fs::path(SPARKLE_ASSET_DIR) / "Ms_title.png", path("some") / "Ms_title.png");
    const bool xvfb = fs::exists("/usr/bin/xvfb-run") && fs::exists("/usr/bin/Xvfb");
    const struct {
        std::string assets;
        bool window;
        bool said;
    } cases[] = {{path("empty").string(), false, true}, {path("empty").string(), true, true},
                 {path("some").string(), false, false}, {SPARKLE_ASSET_DIR, false, false}};
    const std::string says = " holds none of the game's files";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assets + (c.window ? " in a window" : " headless"));
        if (c.window && !xvfb) continue;
        const std::vector<std::string> args = {"--assets", c.assets, "--seconds", "0.5"};
        std::vector<std::string> command = {"xvfb-run", "-a", SPARKLEHOME_BIN, "--data", path("data").string()};
        command.insert(command.end(), args.begin(), args.end());
        Outcome r = c.window ? runProgram(command, {{"SDL_AUDIODRIVER", "dummy"}}) : headless(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const size_t at = r.err.find(says);
        EXPECT_EQ(at != std::string::npos, c.said) << r.err;
        if (at == std::string::npos) continue;
        EXPECT_EQ(r.err.find(says, at + 1), std::string::npos) << "said once";
        EXPECT_EQ(r.err.rfind("sparklehome: the asset folder " + c.assets + "/" + says, 0), 0u) << "first, naming the folder:\n"
                                                                                            << r.err;
    }
}

struct BadRun {
    std::vector<std::string> args;
    const char* script;  // written to bad.txt when set
    const char* says;
};

TEST_F(PlayerCli, BadOptionsAndScriptsExitTwoBeforeAnythingRuns) {
    const BadRun cases[] = {
        {{"--bogus"}, nullptr, "unknown option: --bogus"},
        {{"--window", "0x0"}, nullptr, "--window 0x0"},
        {{"--autoplay", "7"}, nullptr, "--autoplay 7"},
        {{"--script", "/nonexistent/script.txt"}, nullptr, "cannot read the script"},
        {{"--assets", "/nonexistent/assets"}, nullptr, "no such folder"},
        {{"--script", "@bad"}, "wait 1\ndown 1 1\nsmile 3\n", "bad.txt:3: unknown command: smile"},
        {{"--script", "@bad"}, "# fine\n\nwait soon\n", "bad.txt:3: not a number: soon"},
    };
    for (const BadRun& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "@bad") a = path("bad.txt").string();
        if (c.script) writeFile(path("bad.txt"), c.script);
        SCOPED_TRACE(c.says);
        Outcome r = headless(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing of the game ran";
    }
}

TEST_F(PlayerCli, HelpPrintsTheUsage) {
    Outcome r = player({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("sparklehome [options]\n", 0), 0u);
    EXPECT_NE(r.out.find("--autoplay ROOMS"), std::string::npos);
}

TEST_F(PlayerCli, WithoutADisplayOneLineNamesHeadless) {
    Outcome r = player({"--seconds", "1", "--data", path("data").string()},
                   {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// A real window under Xvfb: the screenshot read back from it shows what a headless run draws, and
// the same script gives the same log. With drawing made slow the window takes several steps a
// drawn frame; every input still lands on its own step, so the log and the picture (pointers
// turned to the frame) are still the headless run's.
TEST_F(PlayerCli, AWindowUnderXvfbShowsWhatHeadlessDraws) {
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* script;
    };
    const Case cases[] = {
        {"title", {}, "wait 2.5\ndown 100 700\nwait 0.1\nup 100 700\nwait 0.5\nshot title\n"},
        {"room", {"--scene", "Room", "--draw-delay", "0.05"},
         "wait 2.2\ndrag 300 500 520 650 0.5\nwait 0.3\ndown 700 400\nwait 0.05\nup 700 400\nwait 0.6\nshot room\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        writeFile(path(name + ".txt"), c.script);
        // A 1024x768 script, played at the size it was made for.
        std::vector<std::string> args = {"--script", path(name + ".txt").string(), "--seed", "4", "--window", "1024x768"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::vector<std::string> command = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", SPARKLEHOME_BIN};
        command.insert(command.end(), args.begin(), args.end());
        command.insert(command.end(), {"--data", path("data-window-" + name).string(), "--screenshots",
                                       path("window-" + name).string()});
        Outcome window = runProgram(command, {{"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(window.status, 0) << window.err;
        args.insert(args.end(), {"--screenshots", path("headless-" + name).string()});
        Outcome drawn = headless(args, "data-headless-" + name);
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(window.out, drawn.out) << "the same input gives the same log in a window";

        eng::Image a, b;
        ASSERT_TRUE(eng::decodeImage(readAll(path("window-" + name) / (name + ".png")), a));
        ASSERT_TRUE(eng::decodeImage(readAll(path("headless-" + name) / (name + ".png")), b));
        ASSERT_EQ(a.width, 1024);
        ASSERT_EQ(a.height, 768);
        ASSERT_EQ(b.width, a.width);
        ASSERT_EQ(b.height, a.height);
        // The window is no black or single-coloured frame, and it shows what the headless run drew.
        std::map<uint32_t, int> colours;
        long differing = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                const uint32_t pa = a.pixel(x, y) | 0xff, pb = b.pixel(x, y) | 0xff;
                ++colours[pa];
                if (pa != pb) ++differing;
            }
        }
        EXPECT_GT(colours.size(), 1000u);
        EXPECT_LT(differing, a.width * a.height / 100) << differing << " pixels differ";
    }
}

// A window with twice the design's pixels (a high-density screen, or a big one) draws the sharp
// set at its own pixels by itself: its picture is the one --density 2 draws, not the plain set's,
// and the log is the same whichever set draws.
TEST_F(PlayerCli, AWindowOfTwiceTheDesignsPixelsDrawsTheSharpSet) {
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    writeFile(path("room.txt"), "wait 2.5\nshot room\n");
    const char* densities[3] = {"auto", "1", "2"};
    eng::Image pictures[3];
    std::string logs[3];
    for (int i = 0; i < 3; ++i) {
        const std::string d = densities[i];
        SCOPED_TRACE(d);
        std::vector<std::string> command = {"xvfb-run", "-a", "-s", "-screen 0 2560x1600x24", SPARKLEHOME_BIN,
                                            "--window", "2048x1536", "--renderer", "software", "--density", d,
                                            "--scene", "Room", "--seed", "3", "--script", path("room.txt").string(),
                                            "--data", path("data-" + d).string(), "--screenshots", path(d).string()};
        Outcome run = runProgram(command, {{"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(run.status, 0) << run.err;
        logs[i] = run.out;
        ASSERT_TRUE(eng::decodeImage(readAll(path(d) / "room.png"), pictures[i]));
        EXPECT_EQ(pictures[i].width, 2048);
        EXPECT_EQ(pictures[i].height, 1536);
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(logs[0], logs[2]);
    long unlikeSharp = 0, unlikePlain = 0;
    for (int y = 0; y < 1536; ++y)
        for (int x = 0; x < 2048; ++x) {
            const uint32_t p = pictures[0].pixel(x, y) | 0xff;
            unlikePlain += p != (pictures[1].pixel(x, y) | 0xff);
            unlikeSharp += p != (pictures[2].pixel(x, y) | 0xff);
        }
    EXPECT_EQ(unlikeSharp, 0) << "the window did not draw the sharp set";
    EXPECT_GT(unlikePlain, 2048L * 1536 / 20) << "the plain set draws the same picture";
}

// A sharp screen opens each scene from the plain set and takes the sharp one in the frames after,
// so its first frame costs what a plain screen's does: the texture trace after the first frame has
// no sharp picture, and within a second every picture on screen is sharp. The game's log is the
// plain set's, and two headless runs trace the same lines (a headless run sharpens at set frames).
TEST_F(PlayerCli, ASharpScreensFirstFrameIsDrawnFromThePlainSetAndTheSharpSetFollows) {
    const bool xvfb = fs::exists("/usr/bin/xvfb-run") && fs::exists("/usr/bin/Xvfb");
    struct Case {
        const char* name;
        bool window;
        const char* scene;  // empty: the title
        const char* density;
        int pictures;  // on screen at once, every one with a twin; 0: not every one is drawn in the second
    };
    const Case cases[] = {
        {"headless title", false, "", "2", 12},
        {"headless bedroom", false, "Room", "2", 0},
        {"window title", true, "", "auto", 12},
        {"window bedroom", true, "Room", "2", 0},
    };
    auto textureLines = [](const Outcome& r) {
        std::vector<std::string> v;
        for (const std::string& l : r.lines())
            if (l.rfind("textures: ", 0) == 0 && l.rfind("textures: peak", 0) != 0) v.push_back(l);
        return v;
    };
    auto sharpIn = [](const std::string& line) {
        const size_t at = line.find(" pictures, ");
        return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 11);
    };
    auto game = [](const Outcome& r) {
        std::string out;
        for (const std::string& l : r.lines())
            if (l.rfind("textures: ", 0) != 0) out += l + "\n";
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.window && !xvfb) continue;
        auto run = [&](const std::string& density, const char* seconds, const std::string& tag) {
            std::vector<std::string> args = {"--density", density, "--seconds", seconds, "--seed", "2",
                                             "--trace", "textures", "--data", path("data-" + tag).string()};
            if (*k.scene) args.insert(args.end(), {"--scene", k.scene});
            if (!k.window) return headless(args, "data-" + tag);
            std::vector<std::string> command = {"xvfb-run", "-a", "-s", "-screen 0 2560x1600x24", SPARKLEHOME_BIN,
                                                "--window", "2048x1536", "--renderer", "software"};
            command.insert(command.end(), args.begin(), args.end());
            // Every large block its own mapping, freed at once: a read beside a texture faults.
            return runProgram(command, {{"SDL_AUDIODRIVER", "dummy"}, {"MALLOC_MMAP_THRESHOLD_", "131072"}});
        };
        const Outcome first = run(k.density, "0.017", "first");
        ASSERT_EQ(first.status, 0) << first.err;
        const std::vector<std::string> atFirst = textureLines(first);
        ASSERT_EQ(atFirst.size(), 1u) << first.out;
        EXPECT_EQ(sharpIn(atFirst[0]), 0) << atFirst[0];
        const Outcome second = run(k.density, "1", "second");
        ASSERT_EQ(second.status, 0) << second.err;
        const std::vector<std::string> lines = textureLines(second);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), atFirst[0]);
        if (k.pictures) EXPECT_EQ(lines.back(), "textures: " + std::to_string(k.pictures) + " pictures, " +
                                                    std::to_string(k.pictures) + " of them sharp, 22.8 MB of pixels");
        else EXPECT_GT(sharpIn(lines.back()), 0) << lines.back();
        const Outcome plain = run("1", "1", "plain");
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(game(second), game(plain));
        if (k.window) continue;
        const Outcome again = run(k.density, "1", "again");
        EXPECT_EQ(again.out, second.out);
    }
}

// A window run without --window opens 1280x768, the shape in which the layers' squeeze and the
// exact fit cancel (round things drawn round), scaled down keeping that shape on a smaller screen.
// --window and headless runs keep their sizes. The recording names the size it was made at, and
// played back headless at that size it gives the window's log.
TEST_F(PlayerCli, AWindowWithoutASizeOpensInTheRoundShapeFittedToTheScreen) {
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    struct Case {
        const char* name;
        const char* screen;  // empty: headless
        std::vector<std::string> options;
        const char* size;
    };
    const Case cases[] = {
        {"big screen", "1280x1024", {}, "1280x768"},
        {"small screen", "1024x768", {}, "1024x614"},
        {"given size on a small screen", "800x600", {"--window", "1024x768"}, "1024x768"},
        {"headless", "", {}, "1024x768"},
    };
    writeFile(path("title.txt"), "wait 2.5\ndown 100 550\nwait 0.1\nup 100 550\nwait 0.5\nshot title\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("run-") + (*c.screen ? c.screen : "headless");
        std::vector<std::string> args = {"--script", path("title.txt").string(), "--seed", "2", "--record",
                                         path(name + ".rec").string(), "--screenshots", path(name).string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Outcome run;
        if (*c.screen) {
            std::vector<std::string> command = {"xvfb-run", "-a", "-s", std::string("-screen 0 ") + c.screen + "x24",
                                                SPARKLEHOME_BIN, "--data", path("data-" + name).string()};
            command.insert(command.end(), args.begin(), args.end());
            run = runProgram(command, {{"SDL_AUDIODRIVER", "dummy"}});
        } else {
            run = headless(args, "data-" + name);
        }
        ASSERT_EQ(run.status, 0) << run.err;
        int w = 0, h = 0;
        ASSERT_TRUE(eng::pngSize(readAll(path(name) / "title.png"), w, h));
        EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), c.size);
        const std::string recording = readAll(path(name + ".rec"));
        EXPECT_EQ(recording.rfind(std::string("# sparklehome recording: replay with --script --window ") + c.size + " ", 0),
                  0u)
            << recording.substr(0, recording.find('\n'));
        Outcome replay = headless({"--script", path(name + ".rec").string(), "--seed", "2", "--window", c.size},
                                  "data-replay-" + name);
        ASSERT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(replay.out, run.out) << "the recording replays at the size it names";
    }
}

// A plain window run plays its sound: SDL's disk driver stands in for the speakers and keeps
// every sample the mixer sent. The title's music starts with the launch, with no screenshot asked
// for along the way, and a loudness meter (libebur128: ITU-R BS.1770, gated) reads its first
// bars near the tune's -24 LUFS: loud enough for a tablet's speakers, far from a whisper. Its
// notes keep their attacks: the peaks stand 12 dB and more over the RMS (these first bars read
// 13.9, the whole tune 14.5; a limiter on every note brought them to 8).
TEST_F(PlayerCli, AWindowRunPlaysItsMusic) {
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path sound = path("sound.raw");
    Outcome r = runProgram({"xvfb-run", "-a", SPARKLEHOME_BIN, "--seconds", "4", "--data", path("data").string()},
                           {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound.string()}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("no audio device"), std::string::npos) << r.err;
    // The mixer asks for signed 16-bit stereo at 44.1 kHz.
    const std::string bytes = fs::exists(sound) ? readAll(sound) : "";
    const size_t frames = bytes.size() / 4;
    ASSERT_GT(frames, 2 * 44100u) << "less than two seconds of sound was written";
    std::vector<int16_t> pcm(2 * frames);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
    size_t loud = 0;
    for (int16_t v : pcm)
        if (v > 1000 || v < -1000) ++loud;
    EXPECT_GT(loud, pcm.size() / 20) << "only " << loud << " of " << pcm.size() << " samples are audible";
    size_t first = 0;
    while (first < pcm.size() && pcm[first] == 0) ++first;
    double top = 0, energy = 0;
    for (size_t i = first; i < pcm.size(); ++i) {
        top = std::max(top, std::fabs(double(pcm[i])));
        energy += double(pcm[i]) * pcm[i];
    }
    const double crestDb = 20 * std::log10(top / std::sqrt(energy / double(std::max<size_t>(1, pcm.size() - first))));
    EXPECT_GE(crestDb, 12.0) << "the music's peaks over its RMS: its attacks are flattened";
    ebur128_state* meter = ebur128_init(2, 44100, EBUR128_MODE_I);
    ASSERT_NE(meter, nullptr);
    ebur128_add_frames_short(meter, pcm.data(), frames);
    double lufs = -HUGE_VAL;
    ebur128_loudness_global(meter, &lufs);
    ebur128_destroy(&meter);
    EXPECT_NEAR(lufs, -24.0, 3.0) << "the music as the speakers get it";
}

// The graphics card and the software renderer draw the same picture: the busiest moment of a room
// (tilted rubbish, spinning pointers, the tools sliding in) from both, pixel by pixel. Scaled
// pictures are sampled at slightly different places on the two paths, so a pixel matches when one
// within a pixel of it in the other picture has nearly its colour.
TEST_F(PlayerCli, TheGraphicsCardAndTheSoftwareRendererDrawTheSamePicture) {
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const char* only = getenv("SDL_RENDER_DRIVER");
    if (only && std::string(only) == "software") GTEST_SKIP() << "this build's windows draw in software only";
    writeFile(path("room.txt"), "wait 3.5\nshot room\n");
    eng::Image pictures[2];
    const char* renderers[2] = {"gpu", "software"};
    for (int i = 0; i < 2; ++i) {
        const std::string r = renderers[i];
        std::vector<std::string> command = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", SPARKLEHOME_BIN,
                                            "--renderer", r, "--window", "1024x768", "--scene", "Room", "--seed", "3", "--script",
                                            path("room.txt").string(), "--data", path("data-" + r).string(),
                                            "--screenshots", path(r).string()};
        Outcome run = runProgram(command, {{"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(run.status, 0) << r << ": " << run.err;
        ASSERT_TRUE(eng::decodeImage(readAll(path(r) / "room.png"), pictures[i])) << r;
    }
    const eng::Image &a = pictures[0], &b = pictures[1];
    ASSERT_EQ(a.width, 1024);
    ASSERT_EQ(a.height, 768);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    auto near = [](uint32_t p, uint32_t q) {
        for (int shift = 8; shift < 32; shift += 8)
            if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > 24) return false;
        return true;
    };
    // Whether some pixel within one of (x, y) in `other` has nearly the colour of `one` at (x, y).
    auto found = [&](const eng::Image& one, const eng::Image& other, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int ox = std::clamp(x + dx, 0, other.width - 1), oy = std::clamp(y + dy, 0, other.height - 1);
                if (near(one.pixel(x, y), other.pixel(ox, oy))) return true;
            }
        return false;
    };
    long exact = 0, unmatched = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if ((a.pixel(x, y) | 0xff) == (b.pixel(x, y) | 0xff)) ++exact;
            else if (!found(a, b, x, y) || !found(b, a, x, y)) ++unmatched;
        }
    const long all = long(a.width) * a.height;
    std::printf("[ renderer ] gpu and software pictures: %.1f%% of pixels the same, %ld (%.3f%%) without a match\n",
                100.0 * double(exact) / double(all), unmatched, 100.0 * double(unmatched) / double(all));
    EXPECT_GT(exact, all / 2);
    EXPECT_LT(unmatched, all / 100) << unmatched << " pixels without a match";
}

}  // namespace
