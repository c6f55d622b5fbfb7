// The whole game by touch from launch: the title screen, the level screen, each of the five rooms
// played to its reward and left by the menu button, and home again; in a landscape and in a
// portrait window (there with touches beyond the window's edges, where the portrait design puts
// rubbish, tools and level pictures: the design works, though no finger could play it). Also a
// window turned after launch, and a drag cut short by the window going to the background. The
// room buttons and decoration bar stand where each window's layout puts them.
#include <gtest/gtest.h>

#include "app/scenes.h"
#include "app/game_app.h"
#include <SDL.h>

#include "app/globals.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "player/input_queue.h"
#include "player/window_input.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/settings.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/counting_host.h"
#include "tests/support/game_world.h"
#include "tests/support/room_player.h"

namespace {

struct Window {
    int width, height;
    // Where the room's buttons and its decoration bar stand in this window's layout (layer units).
    float menuY, videoY, cameraY;
    float barY[5];  // Room, Bathroom, Kitchen, FoodTable, Hall: the Kitchen's bar hangs 620 lower
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

std::string windowName(const ::testing::TestParamInfo<Window>& info) {
    return info.param.width > info.param.height ? "Landscape" : "Portrait";
}

class FlowTest : public ::testing::TestWithParam<Window> {
protected:
    static GameWorld::Options options() {
        GameWorld::Options o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        return o;
    }
    bool idle() const { return !eng::Director::getInstance()->isInTransition(); }
    template <class T>
    T* running() const {
        return idle() ? dynamic_cast<T*>(w.layer()) : nullptr;
    }
    // A point on level picture i that no other picture covers (pictures overlap; all would react).
    eng::Vec2 onLevelPicture(LevelScreen* s, int i) const {
        std::vector<eng::Rect> others;
        for (int j = 0; j < 5; ++j)
            if (j != i) others.push_back(s->levelPictures.at(j)->getBoundingBox());
        others.push_back(s->homeButton->getBoundingBox());
        std::optional<eng::Vec2> p = RoomPlayer::pointIn(s->levelPictures.at(i)->getBoundingBox(), others);
        EXPECT_TRUE(p.has_value()) << "level picture " << i << " is covered";
        return p.value_or(eng::Vec2());
    }

    GameWorld w{options()};
    CountingHost host;
};

TEST_P(FlowTest, FromLaunchThroughEveryRoomAndHomeByTouch) {
    GameApp app;
    ASSERT_TRUE(app.run());
    w.runner().step();
    MainScreen* title = running<MainScreen>();
    ASSERT_NE(title, nullptr) << "launch runs the title screen first";
    ASSERT_NE(title->playButton, nullptr) << "no play button picture";
    EXPECT_EQ(whichLevel, 0);

    // Too early: the title screen has no listener for 2 s.
    w.wait(1.0f);
    w.tap({title->playButton->getBoundingBox().getMidX(), title->playButton->getBoundingBox().getMidY()});
    w.wait(1.05f);
    EXPECT_EQ(running<MainScreen>(), title);
    w.tap({title->playButton->getBoundingBox().getMidX(), title->playButton->getBoundingBox().getMidY()});
    w.wait(0.5f + 1.0f + 0.05f);
    LevelScreen* levels = running<LevelScreen>();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->homeButton, nullptr) << "no home button picture";
    EXPECT_EQ(host.count("ShowFullScreenAd"), 1);
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->acceptsInput())
        << "the transition must switch input back on after the play tap's hold";

    const char* rooms[5] = {"Room", "Bathroom", "Kitchen", "FoodTable", "Hall"};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(rooms[level - 1]);
        w.wait(1.0f);  // the level screen's listener comes 2 s after set-up
        w.tap(onLevelPicture(levels, level - 1));
        EXPECT_EQ(whichLevel, level);
        w.wait(0.5f + 1.0f + 0.05f);
        CleaningScene* room = running<CleaningScene>();
        ASSERT_NE(room, nullptr);
        const RoomView view(*room);
        EXPECT_STREQ(room->content().className, rooms[level - 1]);
        EXPECT_EQ(view.menuButton()->getPositionY(), GetParam().menuY);
        EXPECT_EQ(view.videoButton()->getPositionY(), GetParam().videoY);
        EXPECT_EQ(view.cameraButton()->getPositionY(), GetParam().cameraY);
        EXPECT_EQ(view.panelBar()->getPositionY(), GetParam().barY[level - 1]);
        EXPECT_FLOAT_EQ(w.landscape() ? room->getScaleX() : room->getScaleY(), 0.8f);

        RoomPlayer player(w);
        ASSERT_TRUE(player.playAndLeave()) << player.failure();
        levels = running<LevelScreen>();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(w.countLines("next4"), level);
        EXPECT_EQ(host.count("ShowFullScreenAd"), level + 1);
        EXPECT_TRUE(eng::Settings::getInstance().getBool("VideoLock_5"));
    }

    w.wait(2.05f);
    w.tap({levels->homeButton->getBoundingBox().getMidX(), levels->homeButton->getBoundingBox().getMidY()});
    w.wait(1.05f);
    EXPECT_NE(running<MainScreen>(), nullptr);
    EXPECT_EQ(whichLevel, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, FlowTest,
                         ::testing::Values(Window{1024, 768, 688, 688, 558, {688, 688, 68, 688, 688}},
                                           Window{768, 1024, 944, 944, 814, {944, 944, 324, 944, 944}}),
                         windowName);

// The window turned after launch (resized from wide to tall, or back): every scene built later
// keeps the layout of the orientation the game launched in, since the design area does not change.
TEST(TurnedWindow, ScenesBuiltAfterATurnKeepTheLaunchLayout) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "launched wide, turned tall" : "launched tall, turned wide");
        GameWorld::Options o;
        o.width = wide ? 1024 : 768;
        o.height = wide ? 768 : 1024;
        GameWorld w(o);
        CountingHost host;
        GameApp app;
        ASSERT_TRUE(app.run());
        w.runner().step();
        w.runner().view()->setFrameSize(float(o.height), float(o.width));

        w.run(LevelScreen::createScene());
        auto* levels = dynamic_cast<LevelScreen*>(w.layer());
        ASSERT_NE(levels, nullptr);
        EXPECT_FLOAT_EQ(wide ? levels->getScaleX() : levels->getScaleY(), 0.8f) << "squeezed along the launch's long side";
        ASSERT_NE(levels->homeButton, nullptr);
        EXPECT_EQ(levels->homeButton->getPosition().y, wide ? 678 : 934);

        w.run(createRoomScene(1));
        auto* room = dynamic_cast<CleaningScene*>(w.layer());
        ASSERT_NE(room, nullptr);
        const RoomView view(*room);
        ASSERT_NE(view.panelBar(), nullptr);
        EXPECT_EQ(view.panelBar()->getPosition().x, wide ? 512 : 384);
        EXPECT_FLOAT_EQ(wide ? room->getScaleX() : room->getScaleY(), 0.8f);
        eng::Director::getInstance()->reset();
    }
}

// A child drags a piece of rubbish and the window is minimised before the finger comes up: the
// window's events, taken the way the player takes them, let go of the piece (it goes home as after
// a lift), and after the restore the next press picks a piece again.
TEST(WindowInBackground, ADragCutShortByAMinimiseLetsGoAndTheNextPressPicks) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    GameWorld w;
    CountingHost host;
    GameApp app;
    struct ToGame : InputTarget {
        GameWorld& w;
        GameApp& app;
        ToGame(GameWorld& world, GameApp& a) : w(world), app(a) {}
        void deliver(const ScriptCommand& c) override {
            if (deliverToView(c, w.runner().view())) return;
            if (c.kind == ScriptCommand::Kind::Background) app.applicationDidEnterBackground();
            if (c.kind == ScriptCommand::Kind::Foreground) app.applicationWillEnterForeground();
        }
    } target(w, app);
    InputQueue queue(target);
    WindowInput input;
    auto frame = [&] {
        std::vector<ScriptCommand> live;
        input.poll(w.runner().view(), live);
        for (const ScriptCommand& c : live) queue.live(c);
        w.runner().step();
    };
    auto mouse = [&](Uint32 type, eng::Vec2 layerPoint) {
        const eng::Vec2 at = w.toView(layerPoint);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        SDL_PushEvent(&e);
    };
    auto windowEvent = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    };

    w.run(createRoomScene(1));
    auto* scene = dynamic_cast<CleaningScene*>(w.layer());
    ASSERT_NE(scene, nullptr);
    const RoomView room(*scene);
    ASSERT_GT(room.rubbishCount(), 0);
    w.wait(2.1f);  // the room listens 2 s after it is built
    const eng::Vec2 home = room.rubbish(0)->getPosition();
    mouse(SDL_MOUSEBUTTONDOWN, home);
    frame();
    const int held = room.heldRubbish();
    ASSERT_NE(held, -1) << "the press picks a piece";
    const eng::Vec2 heldHome = room.rubbish(held)->getPosition();
    mouse(SDL_MOUSEMOTION, home + eng::Vec2(60, -40));
    frame();
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // the finger is lifted while away: the window never hears it
    frame();
    EXPECT_EQ(room.heldRubbish(), -1) << "the cancel lets go of the piece";
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    frame();
    w.wait(0.3f);
    EXPECT_EQ(room.rubbish(held)->getPosition(), heldHome) << "the piece went home as after a lift";
    // The next press, on the piece farthest away, picks that one: a press of its own.
    int far = 0;
    for (int i = 0; i < room.rubbishCount(); ++i)
        if (room.rubbish(i)->getPosition().distance(heldHome) > room.rubbish(far)->getPosition().distance(heldHome))
            far = i;
    ASSERT_NE(far, held);
    mouse(SDL_MOUSEBUTTONDOWN, room.rubbish(far)->getPosition());
    frame();
    EXPECT_NE(room.heldRubbish(), -1) << "the next press picks";
    EXPECT_NE(room.heldRubbish(), held) << "the next press is a touch of its own";
    eng::Director::getInstance()->reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
