// The monkey in-process: its stream of events (the same for a seed, all kinds of them, back keys
// rare and each the last thing in its frame, every finger event on the window), its options, and
// every scene built twice and played by the monkey with no asset at all, each missing file named once.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "cleaning/rooms.h"
#include "player/input_queue.h"
#include "player/bots/monkey.h"
#include "player/session.h"
#include "player/player_options.h"
#include "player/scene_watch.h"
#include "engine/director.h"
#include "engine/log.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "menus/quit.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

namespace {

// Every command the monkey hands over for `events` events, refilled as the queue would.
std::vector<ScriptCommand> stream(uint32_t seed, uint64_t events) {
    SceneWatch watch;
    Monkey monkey(events, seed, watch);
    std::vector<ScriptCommand> out;
    std::deque<ScriptCommand> q;
    while (!monkey.finished()) {
        monkey.refill(q);
        out.insert(out.end(), q.begin(), q.end());
        q.clear();
    }
    return out;
}

std::vector<std::string> lines(const std::vector<ScriptCommand>& commands) {
    std::vector<std::string> v;
    for (const ScriptCommand& c : commands) v.push_back(formatCommand(c));
    return v;
}

}  // namespace

TEST(MonkeyEvents, TheSameSeedGivesTheSameEventsAndAnotherSeedOthers) {
    const std::vector<std::string> a = lines(stream(7, 2000)), b = lines(stream(7, 2000)), c = lines(stream(8, 2000));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(MonkeyEvents, SendsExactlyTheAskedNumberOfEventsThenNothing) {
    SceneWatch watch;
    Monkey monkey(3, 1, watch);
    std::deque<ScriptCommand> q;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(monkey.finished());
        const size_t before = q.size();
        monkey.refill(q);
        EXPECT_GT(q.size(), before) << "event " << i << " handed over nothing";
    }
    EXPECT_TRUE(monkey.finished());
    EXPECT_EQ(monkey.eventsSent(), 3u);
    const size_t full = q.size();
    monkey.refill(q);
    EXPECT_EQ(q.size(), full);
}

TEST(MonkeyEvents, TwentyThousandEventsHoldEveryKindOfInputWithBackKeysRare) {
    const std::vector<ScriptCommand> all = stream(1, 20000);
    std::map<Kind, int> seen;
    for (const ScriptCommand& c : all) ++seen[c.kind];
    for (Kind k : {Kind::Wait, Kind::Down, Kind::Move, Kind::Up, Kind::Cancel, Kind::Drag, Kind::Key, Kind::Banner,
                   Kind::VideoClosed, Kind::Background, Kind::Foreground})
        EXPECT_GT(seen[k], 0) << formatCommand(ScriptCommand::of(k)) << " never sent";
    EXPECT_EQ(seen[Kind::Shot], 0);
    // Rare enough that rooms get played, frequent enough that the title's quit comes up.
    EXPECT_GE(seen[Kind::Key], 20);
    EXPECT_LE(seen[Kind::Key], 200);
}

TEST(MonkeyEvents, ABackKeyIsTheLastInputOfItsFrame) {
    const std::vector<ScriptCommand> all = stream(3, 20000);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind != Kind::Key) continue;
        ASSERT_LT(i + 1, all.size());
        EXPECT_EQ(all[i + 1].kind, Kind::Wait) << "command " << i;
        EXPECT_GE(framesFor(all[i + 1].seconds), 1u);
    }
}

// With no view the monkey takes the default 1024 x 768 window. Like a finger on a touch screen,
// no event of it lies beyond the window: not a press, a lift, a rub's or a cancelled touch's
// slide, nor a drag's end.
TEST(MonkeyEvents, EveryFingerEventLiesOnTheWindow) {
    int fingers = 0, nearEdge = 0;
    for (const ScriptCommand& c : stream(5, 20000)) {
        if (c.kind != Kind::Down && c.kind != Kind::Move && c.kind != Kind::Up && c.kind != Kind::Cancel &&
            c.kind != Kind::Drag)
            continue;
        ++fingers;
        for (eng::Vec2 p : {c.at, c.kind == Kind::Drag ? c.to : c.at}) {
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < 1024 && p.y < 768) << formatCommand(c);
            if (p.x < 5 || p.y < 5 || p.x > 1019 || p.y > 763) ++nearEdge;
        }
    }
    EXPECT_GT(fingers, 10000);
    EXPECT_GT(nearEdge, 0) << "the edges are touched too";
}

// A visit counts when another scene comes on stage, and again for a new title after a relaunch.
TEST(MonkeyEvents, CountsSceneVisitsAndReportsThemInTheGamesOrder) {
    GameWorld world;
    SceneWatch watch;
    Monkey monkey(10, 42, watch);
    world.run(LevelScreen::createScene());
    watch.afterFrame(1);
    monkey.afterFrame();
    monkey.afterFrame();  // the same scene still: no new visit
    eng::Director::getInstance()->replaceScene(Kitchen::createScene());
    world.runner().step();
    watch.afterFrame(2);
    monkey.afterFrame();
    eng::Director::getInstance()->replaceScene(MainScreen::createScene());
    world.runner().step();
    watch.afterFrame(3);
    monkey.afterFrame();
    monkey.relaunched();
    monkey.afterFrame();
    EXPECT_EQ(monkey.sceneVisits(), 4u);
    EXPECT_EQ(monkey.visitsTo("MainScreen"), 2u);
    EXPECT_EQ(monkey.quits(), 1u);
    EXPECT_EQ(monkey.report(),
              "monkey: 0 events, 4 scene visits (MainScreen 2, LevelScreen 1, Kitchen 1), 1 quits, seed 42");
}

TEST(MonkeyOptions, MonkeyAndSceneOptionsAreReadOrRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {{"--monkey", "20000"}, ""},
        {{"--monkey=1000000000000"}, ""},
        {{"--monkey", "0"}, "--monkey 0: expected a number of events from 1 to 1000000000000"},
        {{"--monkey", "1000000000001"}, "--monkey 1000000000001: expected a number of events from 1 to 1000000000000"},
        {{"--monkey", "-5"}, "--monkey -5: expected a number of events from 1 to 1000000000000"},
        {{"--monkey"}, "--monkey needs a number of events from 1 to 1000000000000"},
        {{"--monkey", "5", "--script", "s.txt"}, "--monkey and --script cannot be used together"},
        {{"--monkey", "5", "--autoplay", "all"}, "--monkey and --autoplay cannot be used together"},
        {{"--relaunch=yes"}, "--relaunch takes no value"},
        {{"--scene", "Kitchen"}, ""},
        {{"--scene", "kitchen"},
         "--scene kitchen: expected MainScreen, LevelScreen, Room, Bathroom, Kitchen, FoodTable or Hall"},
    };
    for (const Case& c : cases) {
        const OptionsParse r = parseOptions(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[0];
    }
}

TEST(MonkeyOptions, TheMonkeyRelaunchesAndScriptsMayAskForIt) {
    const OptionsParse monkey = parseOptions({"--monkey", "20", "--scene", "Hall"});
    ASSERT_TRUE(monkey.ok());
    EXPECT_EQ(monkey.options.monkeyEvents, 20u);
    EXPECT_TRUE(monkey.options.relaunch);
    EXPECT_EQ(monkey.options.startScene, "Hall");
    const OptionsParse replay = parseOptions({"--script", "r.txt", "--relaunch"});
    ASSERT_TRUE(replay.ok());
    EXPECT_TRUE(replay.options.relaunch);
    EXPECT_EQ(replay.options.monkeyEvents, 0u);
    EXPECT_FALSE(parseOptions({"--script", "r.txt"}).options.relaunch);
}

namespace {

// Delivers queue commands to the headless world's view, the way the player does, but for the
// title's back key: quitting and relaunching are the program's (see monkey_cli_tests).
class ViewTarget : public InputTarget {
public:
    explicit ViewTarget(GameWorld& world) : world_(world) {}
    void deliver(const ScriptCommand& c) override {
        eng::DisplayView* view = world_.runner().view();
        if (c.kind == Kind::Key && dynamic_cast<MainScreen*>(sceneLayer(eng::Director::getInstance()->getRunningScene())))
            return;
        switch (c.kind) {
            case Kind::Down: view->handleTouchesBegin(c.at.x, c.at.y); break;
            case Kind::Move: view->handleTouchesMove(c.at.x, c.at.y); break;
            case Kind::Up: view->handleTouchesEnd(c.at.x, c.at.y); break;
            case Kind::Cancel: view->handleTouchesCancel(c.at.x, c.at.y); break;
            case Kind::Key: view->handleKey(eng::KeyCode::Back); break;
            default: break;  // the lifecycle and host reports are the program's; see monkey_cli_tests
        }
    }

private:
    GameWorld& world_;
};

}  // namespace

class MissingAssets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp_.path().empty());
        empty_ = tmp_.path();
        sink_ = eng::addWarnSink([this](const std::string& line) { ++warnings_[line]; });
        eng::setWarnToStderr(false);
        // Never the default std::exit: that would end the test process as if it had passed.
        setQuitHandler([] { ADD_FAILURE() << "the game quit"; });
    }
    void TearDown() override {
        setQuitHandler(nullptr);
        eng::removeWarnSink(sink_);
        eng::setWarnToStderr(true);
    }

    TempFolder tmp_{"sparkle-empty"};
    fs::path empty_;
    int sink_ = -1;
    std::map<std::string, int> warnings_;
};

// Each scene is built twice, as a child's visits build it again, and played by the monkey for a
// while: nothing crashes and no warning line comes twice.
TEST_F(MissingAssets, EveryScenePlaysAndEachMissingFileIsNamedOnce) {
    GameWorld::Options o;
    o.assetDir = empty_.string();
    GameWorld world(o);
    ViewTarget target(world);
    InputQueue queue(target);
    SceneWatch watch;
    Monkey monkey(static_cast<uint64_t>(gameSceneNames().size()) * 2 * 1500, 9, watch);
    queue.setSource(&monkey);
    eng::Director* d = eng::Director::getInstance();
    bool first = true;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : gameSceneNames()) {
            eng::Scene* scene = createSceneNamed(name);
            ASSERT_NE(scene, nullptr) << name;
            if (first) world.run(scene);
            else d->replaceScene(scene);
            first = false;
            // The scene's listeners come 2 s after it; then the monkey's share of events.
            const uint64_t until = monkey.eventsSent() + 1500;
            while (monkey.eventsSent() < until && !d->isEnded()) {
                queue.beforeFrame();
                world.runner().step();
                queue.afterFrame();
            }
            ASSERT_FALSE(d->isEnded()) << name;
        }
    }
    ASSERT_FALSE(warnings_.empty());
    for (const auto& [line, n] : warnings_) EXPECT_EQ(n, 1) << line;
    EXPECT_EQ(warnings_.count("[texture] missing picture \"Level1.png\""), 1u);
    EXPECT_EQ(warnings_.count("[texture] missing picture \"R_bg.png\""), 1u);
}
