// The input queue's clock: when each command reaches the game, how a drag is spread over frames,
// how often a planner is asked, and that a recording played back reaches the game frame for frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "player/input_queue.h"
#include "player/recorder.h"
#include "player/script.h"

namespace {

using Kind = ScriptCommand::Kind;

// Keeps "frame: command" for everything delivered.
class Deliveries : public InputTarget {
public:
    explicit Deliveries(const InputQueue* const* clock) : clock_(clock) {}
    void deliver(const ScriptCommand& c) override {
        seen.push_back(std::to_string((*clock_)->frame()) + ": " + formatCommand(c));
    }
    std::vector<std::string> seen;

private:
    const InputQueue* const* clock_;
};

class Commands : public InputSource {
public:
    explicit Commands(std::vector<ScriptCommand> c) : commands_(std::move(c)) {}
    void refill(std::deque<ScriptCommand>& q) override {
        q.insert(q.end(), commands_.begin(), commands_.end());
        commands_.clear();
        done_ = true;
    }
    bool finished() const override { return done_; }

private:
    std::vector<ScriptCommand> commands_;
    bool done_ = false;
};

// A stand-in planner: asked with the frame, answers what `answer` pushes.
class Planner : public InputSource {
public:
    std::function<void(std::deque<ScriptCommand>&)> answer;
    int asked = 0;
    bool done = false;
    void refill(std::deque<ScriptCommand>& q) override {
        ++asked;
        if (answer) answer(q);
    }
    bool finished() const override { return done; }
};

struct Fixture {
    const InputQueue* clockRef = nullptr;
    Deliveries target{&clockRef};
    InputQueue queue{target};
    Fixture() { clockRef = &queue; }
    // Runs frames until the queue is drained (at most `limit`); returns the frames run.
    uint64_t runToEnd(uint64_t limit = 10000) {
        while (queue.frame() < limit) {
            queue.beforeFrame();
            if (queue.drained()) break;
            queue.afterFrame();
        }
        return queue.frame();
    }
};

std::vector<ScriptCommand> parsed(const std::string& text) {
    ScriptParse p = parseScript(text);
    EXPECT_TRUE(p.ok()) << p.error;
    return p.commands;
}

TEST(InputQueue, WaitsPlaceEachCommandOnItsFrame) {
    Fixture f;
    Commands script(parsed("down 1 1\nwait 0.05\nmove 2 2\nwait 0\nup 3 3\nwait 1\nkey back\nwait 0.5"));
    f.queue.setSource(&script);
    EXPECT_EQ(f.runToEnd(), 3u + 60u + 30u);
    EXPECT_EQ(f.target.seen, (std::vector<std::string>{"0: down 1 1", "3: move 2 2", "3: up 3 3", "63: key back"}));
}

TEST(InputQueue, ADragMovesOnceAFrameAlongItsLineThenLifts) {
    Fixture f;
    Commands script(parsed("drag 0 0 30 60 0.05\nshot end"));
    f.queue.setSource(&script);
    f.runToEnd();
    EXPECT_EQ(f.target.seen, (std::vector<std::string>{"0: down 0 0", "1: move 10 20", "2: move 20 40",
                                                       "3: move 30 60", "4: up 30 60", "4: shot end"}));
}

TEST(InputQueue, AnInstantDragStillMovesOnce) {
    Fixture f;
    Commands script(parsed("drag 5 5 9 9 0"));
    f.queue.setSource(&script);
    f.runToEnd();
    EXPECT_EQ(f.target.seen, (std::vector<std::string>{"0: down 5 5", "1: move 9 9", "2: up 9 9"}));
}

TEST(InputQueue, APlannerIsAskedOnceAFrameWhileItHasNothingToSay) {
    Fixture f;
    Planner planner;
    f.queue.setSource(&planner);
    for (int i = 0; i < 5; ++i) {
        f.queue.beforeFrame();
        f.queue.beforeFrame();  // a second look in the same frame asks nothing
        f.queue.afterFrame();
    }
    EXPECT_EQ(planner.asked, 5);
    EXPECT_FALSE(f.queue.drained());
    planner.done = true;
    EXPECT_TRUE(f.queue.drained());
}

TEST(InputQueue, APlannerIsNotAskedWhileItsLastAnswerIsStillPlaying) {
    Fixture f;
    Planner planner;
    planner.answer = [](std::deque<ScriptCommand>& q) {
        q.push_back(ScriptCommand::finger(Kind::Down, {1, 1}));
        q.push_back(ScriptCommand::waitFrames(3));
    };
    f.queue.setSource(&planner);
    for (int i = 0; i < 8; ++i) {
        f.queue.beforeFrame();
        f.queue.afterFrame();
    }
    // Asked at frames 0, 3 and 6.
    EXPECT_EQ(planner.asked, 3);
    EXPECT_EQ(f.target.seen, (std::vector<std::string>{"0: down 1 1", "3: down 1 1", "6: down 1 1"}));
}

TEST(InputQueue, LiveInputReachesTheGameAtOnce) {
    Fixture f;
    f.queue.afterFrame();
    f.queue.live(ScriptCommand::of(Kind::Background));
    EXPECT_EQ(f.target.seen, (std::vector<std::string>{"1: background"}));
    EXPECT_TRUE(f.queue.drained()) << "no source: nothing is pending";
}

TEST(InputQueue, WholePixelsAreWhatABrowsersTouchesGive) {
    // Each step: the point a finger is given, and what reaches the game ("" for nothing).
    struct Step {
        Kind kind;
        eng::Vec2 at;
        const char* seen;
        int finger = 0;
    };
    const Step steps[] = {
        {Kind::Down, {784.8f, 506.4f}, "down 785 506"},
        {Kind::Move, {785.6f, 506.4f}, "move 786 506"},
        {Kind::Move, {786.4f, 506.4f}, "move 787 506"},  // rounds to 786, where the finger is: one on
        {Kind::Move, {786.4f, 506.4f}, "move 786 506"},  // the same point again is its own pixel
        // A second finger is a finger of its own: where it goes changes nothing of the first.
        {Kind::Down, {300.2f, 200.4f}, "down 300 200 1", 1},
        {Kind::Move, {786.4f, 506.4f}, ""},              // and then nowhere: a browser sends nothing
        {Kind::Move, {300.4f, 200.4f}, "move 301 200 1", 1},
        {Kind::Move, {786.2f, 506.3f}, "move 785 506"},  // less than a pixel back the way it came
        {Kind::Move, {786.2f, 506.6f}, "move 786 507"},
        {Kind::Up, {300.4f, 200.4f}, "up 300 200 1", 1},
        {Kind::Up, {786.2f, 506.6f}, "up 786 507"},
    };
    Fixture f;
    f.queue.setWholePixels(true);
    for (const Step& s : steps) {
        f.target.seen.clear();
        f.queue.live(ScriptCommand::finger(s.kind, s.at, s.finger));
        const std::string seen = f.target.seen.empty() ? "" : f.target.seen.back().substr(3);
        EXPECT_EQ(seen, s.seen) << formatCommand(ScriptCommand::finger(s.kind, s.at, s.finger));
    }
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(InputQueue, ARecordingPlayedBackReachesTheGameFrameForFrame) {
    const std::string path = ::testing::TempDir() + "player-recording.txt";
    std::vector<std::string> original;
    uint64_t originalFrames = 0;
    {
        Fixture f;
        Recorder recorder;
        ASSERT_TRUE(recorder.open(path, "test run"));
        f.queue.setRecorder(&recorder);
        Commands script(parsed("wait 0.5\ndrag 10 10 20.5 10 0.1\nshot a\nwait 2\nkey back\nbanner\nwait 0.25\n"
                               "down 1 1 1\nwait 0.1\nmove 2 2 1\nup 3 3 1\nwait 0.1"));
        f.queue.setSource(&script);
        while (f.queue.frame() < 1000) {
            if (f.queue.frame() == 40) f.queue.live(ScriptCommand::finger(Kind::Cancel, {7.777f, 8}));
            f.queue.beforeFrame();
            if (f.queue.drained()) break;
            f.queue.afterFrame();
        }
        recorder.finish(f.queue.frame());
        original = f.target.seen;
        originalFrames = f.queue.frame();
    }
    const std::string text = readAll(path);
    EXPECT_EQ(text.rfind("# test run\n", 0), 0u) << text;
    EXPECT_EQ(text.find("shot"), std::string::npos) << "a screenshot is no input";

    Fixture replay;
    Commands script(parsed(text));
    replay.queue.setSource(&script);
    EXPECT_EQ(replay.runToEnd(), originalFrames);
    std::vector<std::string> withoutShots;
    for (const std::string& s : original)
        if (s.find("shot") == std::string::npos) withoutShots.push_back(s);
    EXPECT_EQ(replay.target.seen, withoutShots);
    std::remove(path.c_str());
}

}  // namespace
