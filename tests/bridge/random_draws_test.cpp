// What the game makes of one 32-bit random number: the duration and angle spans of the menus and
// the sparkle sound of a celebration burst.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/helpers.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "tests/support/fixed_draw.h"
#include "tests/support/game_world.h"

namespace {

// r is made single precision before anything else, so neighbours that round to one float give
// one span: 16777217 is 2^24 + 1 and becomes 2^24, and 4294967167 rounds down to 2^32 - 256.
// Dividing the whole r instead gives 0x1.000002p-8 and 0x1p+0 for those two. The angle span stays
// in single precision all the way, so the largest r round up to exactly 1.
TEST(RandomSpans, TheDrawIsMadeSinglePrecisionFirst) {
    struct Case {
        uint32_t r;
        float duration, angle;
    };
    const Case cases[] = {
        {0u, 0.0f, 0.0f},
        {1u, 0x1p-32f, 0x1p-32f},
        {16777217u, 0x1p-8f, 0x1p-8f},
        {16777219u, 0x1.000004p-8f, 0x1.000004p-8f},
        {123456789u, 0x1.d6f346p-6f, 0x1.d6f346p-6f},
        {2147483649u, 0x1p-1f, 0x1p-1f},
        {4294967167u, 0x1.fffffep-1f, 0x1.fffffep-1f},
        {4294967168u, 1.0f, 1.0f},
        {4294967295u, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        FixedDraw draw(c.r);
        EXPECT_EQ(randomSpan(), c.duration);
        EXPECT_EQ(randomAngleSpan(), c.angle);
    }
}

// r mod 4 picks the sound; a finished room has "Sparkle73.mp3" twice in its table.
TEST(SetParticleSound, TheDrawModFourPicksFromTheTable) {
    struct Case {
        uint32_t r;
        bool phaseComplete;
        const char* sound;
    };
    const Case cases[] = {
        {0, false, "sparkle.mp3"},   {1, false, "Sparkle68.mp3"},  {2, false, "Sparkle72.mp3"},
        {3, false, "Sparkle77.mp3"}, {4, false, "sparkle.mp3"},    {4294967295u, false, "Sparkle77.mp3"},
        {0, true, "Sparkle93.mp3"},  {1, true, "Sparkle73.mp3"},   {2, true, "Sparkle95.mp3"},
        {3, true, "Sparkle73.mp3"},  {6, true, "Sparkle95.mp3"},   {4294967293u, true, "Sparkle73.mp3"},
    };
    GameWorld world;
    eng::Layer* parent = eng::Layer::create();
    parent->retain();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + (c.phaseComplete ? " room finished" : " item finished"));
        eng::AudioEngine::getInstance().recorder()->events.clear();
        {
            FixedDraw draw(c.r);
            setParticle(parent, eng::Vec2(40, 60), c.phaseComplete);
        }
        const auto& events = eng::AudioEngine::getInstance().recorder()->events;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events.front().file, c.sound);
    }
    parent->release();
}

}  // namespace
