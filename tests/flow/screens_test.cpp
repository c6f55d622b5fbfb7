// Pictures of every screen on the way through the game, drawn with the real pictures by the
// software canvas: the title screen, the level screen, and each room at its start and at its
// reward. With SPARKLE_SHOT_DIR set they are left there for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "app/game_app.h"
#include "cleaning/rooms.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/counting_host.h"
#include "tests/support/game_world.h"
#include "tests/support/room_player.h"

namespace {

// Runs the whole app without a real window and walks it by touch, from the title through the level
// screen and five rooms, judging each stop by sampled pixels of its picture. The window size given
// as parameter sets both the game world and the canvas, so a picture has the window's own size.
// The walk is one continuous run: leaving a room brings back the level screen from which the next
// room is opened, so a failed assertion ends the rooms after it as well.
struct Window {
    int width, height;
    const char* suffix;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

class ScreensTest : public ::testing::TestWithParam<Window> {
protected:
    // Static because it runs in the initializer of w, before the fixture is complete; GetParam can
    // already be used there.
    static GameWorld::Options drawing() {
        GameWorld::Options o;
        o.realPictures = true;
        o.width = GetParam().width;
        o.height = GetParam().height;
        return o;
    }
    std::string dir() const {
        const char* d = std::getenv("SPARKLE_SHOT_DIR");
        return d ? d : w.dataDir();
    }
    // A canvas that cannot be created gives an empty picture, which difference rates as 0, so the
    // comparisons fail instead of passing unseen.
    eng::Image shot(const std::string& name) {
        eng::SoftwareCanvas canvas;
        if (!canvas.create(GetParam().width, GetParam().height)) return {};
        canvas.draw(*eng::Director::getInstance());
        canvas.savePng(dir() + "/" + name + GetParam().suffix + ".png");
        return canvas.readPixels();
    }
    // Share of sampled pixels that differ between two pictures of the same size.
    static double difference(const eng::Image& a, const eng::Image& b) {
        if (a.empty() || a.width != b.width || a.height != b.height) return 0;
        int differing = 0, samples = 0;
        // Every fourth pixel each way: 1024 x 768 gives 256 x 192 = 49152 samples. The count goes
        // up in the inner loop's step, so equal pixels are counted too.
        for (int y = 0; y < a.height; y += 4)
            for (int x = 0; x < a.width; x += 4, ++samples)
                if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
        return static_cast<double>(differing) / samples;
    }
    // Number of different colours among sampled pixels (a blank picture has one).
    static int colours(const eng::Image& a) {
        std::vector<uint32_t> seen;
        // The coarser step of 16 keeps the linear search cheap: 64 x 48 = 3072 samples in the
        // landscape window.
        for (int y = 0; y < a.height; y += 16)
            for (int x = 0; x < a.width; x += 16)
                if (std::find(seen.begin(), seen.end(), a.pixel(x, y)) == seen.end()) seen.push_back(a.pixel(x, y));
        return static_cast<int>(seen.size());
    }
    static eng::Vec2 mid(const eng::Node* n) {
        const eng::Rect r = n->getBoundingBox();
        return {r.getMidX(), r.getMidY()};
    }
    GameWorld w{drawing()};
    CountingHost host;
};

TEST_P(ScreensTest, EveryScreenOnTheWayIsDrawnAndTheRoomsChangeWhenTidied) {
    GameApp app;
    ASSERT_TRUE(app.run());
    w.wait(2.1f);
    auto* title = dynamic_cast<MainScreen*>(w.layer());
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->playButton, nullptr) << "no play button picture";
    const eng::Image titleShot = shot("title");
    EXPECT_GT(colours(titleShot), 4);

    w.tap(mid(title->playButton));
    w.wait(0.5f + 1.0f + 0.1f);
    auto* levels = dynamic_cast<LevelScreen*>(w.layer());
    ASSERT_NE(levels, nullptr);
    const eng::Image levelShot = shot("levels");
    EXPECT_GT(colours(levelShot), 4);
    EXPECT_GT(difference(titleShot, levelShot), 0.2);

    const char* names[5] = {"room1-bedroom", "room2-bathroom", "room3-kitchen", "room4-foodtable", "room5-hall"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        w.wait(1.0f);
        std::vector<eng::Rect> others;
        for (int j = 0; j < 5; ++j)
            if (j != i) others.push_back(levels->levelPictures.at(j)->getBoundingBox());
        // The boxes of the level pictures may overlap, so the middle of one could open another
        // room; the tap needs a point that lies in this box and in none of the others.
        std::optional<eng::Vec2> on = RoomPlayer::pointIn(levels->levelPictures.at(i)->getBoundingBox(), others);
        ASSERT_TRUE(on.has_value());
        w.tap(*on);
        w.wait(0.5f + 1.0f + 1.0f);  // redirect, fade, and the dustbin's slide-in
        ASSERT_NE(dynamic_cast<CleaningScene*>(w.layer()), nullptr);
        const eng::Image start = shot(std::string(names[i]) + "-start");
        RoomPlayer player(w);
        ASSERT_TRUE(player.playToReward()) << player.failure();
        w.wait(1.0f);  // the celebration is under way
        const eng::Image reward = shot(std::string(names[i]) + "-reward");
        // With 49152 samples, at least 984 must have changed to pass 0.02.
        EXPECT_GT(difference(start, reward), 0.02) << "the tidied room looks like the untidy one";
        ASSERT_TRUE(player.pressMenu()) << player.failure();
        // The menu leads to a new level screen, so the pointer must be fetched again before the
        // next turn of the loop reads levelPictures from it.
        levels = dynamic_cast<LevelScreen*>(w.layer());
        ASSERT_NE(levels, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreensTest, ::testing::Values(Window{1024, 768, ""}, Window{768, 1024, "-portrait"}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             // The suffix cannot serve as the test name itself, since GoogleTest
                             // accepts no dash there.
                             return std::string(info.param.suffix[0] ? "Portrait" : "Landscape");
                         });

}  // namespace
