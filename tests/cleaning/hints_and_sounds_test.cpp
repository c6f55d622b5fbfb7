// What chosen random draws make of a room (the rubbish's tilt, when a hint pointer flashes and
// for how long), and the cleaning sounds' throttle: a rub or a spray sound starts at most once
// per its delay on the background.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "cleaning/stages.h"
#include "engine/audio.h"
#include "tests/cleaning/room_moves.h"
#include "tests/support/fixed_draw.h"
#include "tests/support/room_player.h"

using namespace room_moves;

namespace {

constexpr float kFrame = 1.0f / 60;

// Steps until cond holds (at most `limit` frames); the number of frames stepped.
template <class Cond>
int framesUntil(GameWorld& w, Cond cond, int limit) {
    int frames = 0;
    while (!cond() && frames < limit) {
        w.runner().step();
        ++frames;
    }
    return frames;
}

// The tilt is r * 300 / 2^32 + 60 degrees in single precision: the largest draws round to 2^32
// and give exactly 360.
TEST(RubbishTilt, RunsFrom60To360WithTheDraw) {
    struct Case {
        uint32_t r;
        float tilt;
    };
    for (const Case& c : {Case{0u, 60}, Case{1073741824u, 135}, Case{2147483648u, 210}, Case{4294967295u, 360}}) {
        SCOPED_TRACE(c.r);
        GameWorld w;
        CleaningScene* s = nullptr;
        {
            FixedDraw draw(c.r);
            w.run(Room::createScene());
            s = scene(w);
        }
        ASSERT_NE(s, nullptr);
        const RoomView room(*s);
        for (int i = 0; i < room.rubbishCount(); ++i) EXPECT_EQ(room.rubbish(i)->getRotation(), c.tilt) << i;
    }
}

// The first wait is 2 r / 2^32 + 2 s, the flash lasts r / 2^32 + 1 s, in single precision: the
// largest draws round to 2^32 and give exactly 4 s and 2 s.
TEST(HintFlash, ARubbishPointerShowsAfterTheFirstWaitForTheSecondWait) {
    struct Case {
        uint32_t r;
        float after, lasting;
    };
    const Case cases[] = {{0u, 2, 1}, {1073741824u, 2.5f, 1.25f}, {2147483648u, 3, 1.5f}, {4294967295u, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        GameWorld w;
        w.run(Room::createScene());
        CleaningScene* s = scene(w);
        ASSERT_NE(s, nullptr);
        FixedDraw draw(c.r);
        const eng::Sprite* p = RoomView(*s).dustbinItemPointer(0);
        const int call = framesUntil(w, [&] { return p->getNumberOfRunningActions() > 0; }, 400);
        EXPECT_NEAR(call * kFrame, 5, 1.5f * kFrame) << "the first call comes 5 s after set-up";
        const int hidden = framesUntil(w, [&] { return p->getOpacity() == 255; }, 400);
        const int shown = framesUntil(w, [&] { return p->getOpacity() == 0; }, 400);
        EXPECT_NEAR(hidden * kFrame, c.after, 1.5f * kFrame);
        EXPECT_NEAR(shown * kFrame, c.lasting, 1.5f * kFrame);
    }
}

int effectsPlayed(const std::string& file) {
    int n = 0;
    for (const eng::AudioEvent& e : eng::AudioEngine::getInstance().recorder()->events)
        if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == file) ++n;
    return n;
}

// Rubs one stain with the soap (or sprays one floor dust) with a move every `gap` frames until
// it is gone; the sound starts with the first touch and again at the first touch after each
// delay on the background has run out.
TEST(CleaningSounds, ARubOrSprayStartsItsSoundAtMostOncePerItsDelay) {
    struct Case {
        const char* name;
        int slot;
        const char* sound;
        float delay;
        int gap;
    };
    const Case cases[] = {
        {"soap", cleaning::kSoapSlot, "soap rub.mp3", 1.28f, 2},
        {"soap, slower", cleaning::kSoapSlot, "soap rub.mp3", 1.28f, 5},
        {"spray", cleaning::kSpraySlot, "perfume.mp3", 1.12f, 2},
        {"spray, slower", cleaning::kSpraySlot, "perfume.mp3", 1.12f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        w.run(Room::createScene());
        RoomPlayer player(w);
        ASSERT_NE(player.scene(), nullptr);
        const RoomView room(*player.scene());
        w.wait(2.05f);
        ASSERT_TRUE(player.binAllRubbish()) << player.failure();
        ASSERT_TRUE(player.tapWhiteDust()) << player.failure();
        if (c.slot == cleaning::kSpraySlot) {
            ASSERT_TRUE(player.rubWallDust()) << player.failure();
        }
        const eng::Sprite* tool = room.tool(c.slot);
        ASSERT_TRUE(
            player.waitUntil([&] { return tool->getNumberOfRunningActions() == 0 && player.takesTouches(); }, 5));
        // The soap touches with its own box, 100 above the finger; the spray's reach is 200 below it.
        const eng::Sprite* dust = c.slot == cleaning::kSoapSlot ? room.wallDust(1) : room.floorDust(1);
        const eng::Vec2 finger = c.slot == cleaning::kSoapSlot ? fingerFor(dust->getPosition())
                                                               : fingerFor(dust->getPosition(), -200);
        const eng::Rect box = tool->getBoundingBox();
        const eng::Vec2 onTool(box.getMidX(), box.getMidY());
        w.down(onTool);
        w.runner().step();
        ASSERT_EQ(room.heldTool(), c.slot);
        // Out of the way of every dust first, so the first sound comes from the rubbing below.
        w.wait(1.5f);
        std::vector<int> starts;  // frames since the first move onto the dust
        int frame = 0;
        for (int k = 0; k < 60 && dust->getOpacity() > 0; ++k) {
            const int before = effectsPlayed(c.sound);
            w.move({finger.x + ((k % 2) ? 1.0f : -1.0f), finger.y});
            if (effectsPlayed(c.sound) > before) starts.push_back(frame);
            w.runner().step(c.gap);
            frame += c.gap;
        }
        EXPECT_EQ(dust->getOpacity(), 0) << "46 touches clear a dust";
        ASSERT_GE(starts.size(), 2u);
        EXPECT_EQ(starts.front(), 0);
        for (size_t i = 1; i < starts.size(); ++i) {
            const float apart = (starts[i] - starts[i - 1]) * kFrame;
            EXPECT_GE(apart, c.delay) << "start " << i;
            EXPECT_LE(apart, c.delay + (c.gap + 1) * kFrame) << "start " << i;
        }
        w.up(finger);
        w.runner().step();
    }
}

}  // namespace
