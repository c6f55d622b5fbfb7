// The monkey as CI and a developer run it: sparklehome --headless --monkey N. Its report line, its
// recording replayed to the same log, the title's back key relaunching the game, a crash leaving
// the seed and the input behind, and every scene played with an empty asset folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes.h"
#include "player/player_options.h"
#include "player/script.h"
#include "tests/support/temp_folder.h"

#ifndef SPARKLEHOME_BIN
#error "SPARKLEHOME_BIN must name the player binary"
#endif

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

struct Outcome {
    int status = -1;  // the exit code, or 128 + the signal that ended it
    bool signalled = false;
    std::string out, err;
};

class MonkeyCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp_.path().empty());
        dir_ = tmp_.path();
        fs::create_directories(dir_ / "home");
    }

    fs::path path(const std::string& name) const { return dir_ / name; }

    // Starts `sparklehome --headless --data DIR/data args` with stdout and stderr in files.
    pid_t start(std::vector<std::string> args, const std::string& data = "data") {
        args.insert(args.begin(), {SPARKLEHOME_BIN, "--headless", "--data", path(data).string()});
        const fs::path outPath = path("stdout"), errPath = path("stderr");
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("HOME", path("home").c_str(), 1);
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }

    Outcome finish(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        Outcome r;
        r.signalled = WIFSIGNALED(status);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = readAll(path("stdout"));
        r.err = readAll(path("stderr"));
        return r;
    }

    Outcome run(const std::vector<std::string>& args, const std::string& data = "data") {
        return finish(start(args, data));
    }

    TempFolder tmp_{"sparklehome-monkey"};
    fs::path dir_;
};

// The monkey's report line, the one line of stdout that starts with "monkey:".
std::string report(const Outcome& r) {
    for (const std::string& l : splitLines(r.out))
        if (l.rfind("monkey:", 0) == 0) return l;
    return "";
}

std::vector<std::string> withoutReport(const Outcome& r) {
    std::vector<std::string> v;
    for (const std::string& l : splitLines(r.out))
        if (l.rfind("monkey:", 0) != 0) v.push_back(l);
    return v;
}

uint64_t number(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) return 0;
    return std::stoull(m[1]);
}

}  // namespace

TEST_F(MonkeyCli, ReportsEventsSceneVisitsQuitsAndSeed) {
    const Outcome r = run({"--monkey", "20000", "--seed", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string line = report(r);
    EXPECT_TRUE(std::regex_match(line, std::regex("monkey: 20000 events, [0-9]+ scene visits \\(MainScreen [0-9]+, "
                                                  "LevelScreen [0-9]+, Room [0-9]+, Bathroom [0-9]+, Kitchen [0-9]+, "
                                                  "FoodTable [0-9]+, Hall [0-9]+\\), [0-9]+ quits, seed 1")))
        << line;
    // Each quit brings a new title screen, the first one is the launch's.
    EXPECT_GE(number(line, "MainScreen ([0-9]+)"), number(line, "([0-9]+) quits") + 1);
    // The recording it kept for a crash is gone after a clean run.
    for (const auto& e : fs::directory_iterator(path("data")))
        EXPECT_EQ(e.path().filename().string().rfind("monkey-", 0), std::string::npos) << e.path();
}

// The recording goes through the same input queue as a script: played back with the seed and
// --relaunch it gives the same log, line for line, quits and relaunches included.
TEST_F(MonkeyCli, ARecordedMonkeyReplaysToTheSameLog) {
    const fs::path recording = path("monkey.txt");
    // Quits are rare in 5000 events and any change to a picture or a timing moves them: the first
    // of a few seeds whose run quits is used.
    Outcome monkey;
    std::string seed;
    for (const char* s : {"16", "1", "14", "25", "26"}) {
        seed = s;
        monkey = run({"--monkey", "5000", "--seed", seed, "--record", recording.string()}, "data-" + seed);
        ASSERT_EQ(monkey.status, 0) << monkey.err;
        if (number(report(monkey), "([0-9]+) quits") > 0) break;
    }
    ASSERT_GT(number(report(monkey), "([0-9]+) quits"), 0u) << "pick seeds whose run quits: " << report(monkey);
    const std::vector<std::string> head = splitLines(readAll(recording));
    ASSERT_FALSE(head.empty());
    EXPECT_EQ(head[0], "# sparklehome recording: replay with --script --window 1024x768 --seed " + seed + " --relaunch");
    // The share picture's log line names the data folder: the replay gets the same one, emptied.
    fs::remove_all(path("data-" + seed));
    const Outcome replay = run({"--script", recording.string(), "--seed", seed, "--relaunch"}, "data-" + seed);
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::vector<std::string> a = withoutReport(monkey), b = splitLines(replay.out);
    ASSERT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
}

// The title's back key: with --relaunch a new title comes on and the run goes on; without, the
// program ends there.
TEST_F(MonkeyCli, TheTitlesBackKeyRelaunchesOnlyWhenAsked) {
    const fs::path script = path("quit.txt");
    std::ofstream(script) << "wait 3\nkey back\nwait 3\nkey back\nwait 1\n";
    const Outcome relaunched = run({"--script", script.string(), "--seed", "2", "--relaunch", "--trace", "scene"});
    ASSERT_EQ(relaunched.status, 0) << relaunched.err;
    std::vector<std::string> entered;
    for (const std::string& l : splitLines(relaunched.out))
        if (l == "scene: entered MainScreen" || l == "sparkle_app_init") entered.push_back(l);
    EXPECT_EQ(entered, (std::vector<std::string>{"sparkle_app_init", "scene: entered MainScreen",
                                                 "scene: entered MainScreen", "scene: entered MainScreen"}));
    const Outcome quit = run({"--script", script.string(), "--seed", "2", "--trace", "scene"});
    ASSERT_EQ(quit.status, 0) << quit.err;
    int titles = 0;
    for (const std::string& l : splitLines(quit.out)) titles += l == "scene: entered MainScreen";
    EXPECT_EQ(titles, 1);
}

TEST_F(MonkeyCli, WithoutASeedTheMonkeyPicksOneAndSaysWhich) {
    const Outcome r = run({"--monkey", "200"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex("sparklehome: monkey seed ([0-9]+)\n"))) << r.err;
    EXPECT_TRUE(std::regex_search(report(r), std::regex(", seed " + m[1].str() + "$"))) << report(r);
}

// A crash mid-run (here a fatal signal from outside) names the seed and how far the run got, and
// leaves the input so far as a script that replays to the same frame; a run of another size than
// the headless one names its size too, as the replay needs it.
TEST_F(MonkeyCli, ACrashPrintsTheSeedAndLeavesItsInputAsAReplayableScript) {
    struct Case {
        int sig;
        std::vector<std::string> size;  // the run's --window, and so the replay's
    };
    for (const Case& c : {Case{SIGSEGV, {}}, Case{SIGABRT, {"--window", "1280x768"}}}) {
        const int sig = c.sig;
        SCOPED_TRACE(sig);
        const fs::path data = path("data-" + std::to_string(sig));
        std::vector<std::string> args = {"--monkey", "100000000", "--seed", "6"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const pid_t pid = start(args, data.filename().string());
        // The monkey's own recording, in --data: wait until it holds a few hundred lines.
        fs::path recording;
        for (int i = 0; i < 600 && recording.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(data, ec))
                if (e.path().filename().string().rfind("monkey-6-", 0) == 0 && fs::file_size(e.path(), ec) > 20000)
                    recording = e.path();
        }
        ASSERT_FALSE(recording.empty());
        kill(pid, sig);
        const Outcome r = finish(pid);
        EXPECT_TRUE(r.signalled) << r.status << "\n" << r.err;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.err, m, std::regex("monkey: crashed after ([0-9]+) events in frame ([0-9]+), seed 6\n")))
            << r.err;
        const uint64_t frame = std::stoull(m[2]);
        EXPECT_NE(r.err.find("sparklehome: the input so far is in " + recording.string() +
                             ": replay with sparklehome --headless --script " + recording.string() +
                             (c.size.empty() ? "" : " " + c.size[0] + " " + c.size[1]) + " --seed 6 --relaunch\n"),
                  std::string::npos)
            << r.err;
        const ScriptParse parsed = parseScript(readAll(recording));
        ASSERT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
        uint64_t frames = 0;
        for (const ScriptCommand& c : parsed.commands)
            if (c.kind == ScriptCommand::Kind::Wait) frames += framesFor(c.seconds);
        EXPECT_EQ(frames, frame);
        std::vector<std::string> replayArgs = {"--script", recording.string(), "--seed", "6", "--relaunch"};
        replayArgs.insert(replayArgs.end(), c.size.begin(), c.size.end());
        const Outcome replay = run(replayArgs, "replay");
        EXPECT_EQ(replay.status, 0) << replay.err;
    }
}

// An empty asset folder: every scene opens and takes the monkey's events, and each missing file
// is named once on stderr.
TEST_F(MonkeyCli, EverySceneTakesTheMonkeyWithNoAssets) {
    fs::create_directories(path("empty"));
    for (const std::string& scene : gameSceneNames()) {
        SCOPED_TRACE(scene);
        const Outcome r = run({"--monkey", "20000", "--seed", "3", "--assets", path("empty").string(), "--scene", scene});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(std::regex_search(report(r), std::regex("[(, ]" + scene + " [1-9]"))) << report(r);
        std::map<std::string, int> warnings;
        for (const std::string& l : splitLines(r.err))
            if (!l.empty() && l[0] == '[') ++warnings[l];
        EXPECT_FALSE(warnings.empty());
        for (const auto& [line, n] : warnings) EXPECT_EQ(n, 1) << line;
    }
}
