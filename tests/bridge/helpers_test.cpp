// The shared sound and celebration helpers, at the points scenes rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/globals.h"
#include "app/helpers.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/bridge/window_options.h"

namespace {

using Kind = eng::AudioEvent::Kind;

// Returning a reference matters: callers take begin() and end() from separate calls, and both must
// belong to the same vector. The list also keeps growing as further sounds play.
const std::vector<eng::AudioEvent>& soundEvents() { return eng::AudioEngine::getInstance().recorder()->events; }

// SFX holds the id of the latest effect, so it is copied after each playSFX before the next call
// overwrites it. With different ids the stop can be tied to the first sound, giving the order play
// first, stop first, play second.
TEST(PlaySFX, CutsOffThePreviousEffectBeforeTheNextStarts) {
    GameWorld world;
    playSFX("drag.mp3");
    const unsigned first = SFX;
    playSFX("rub.mp3");
    const unsigned second = SFX;
    ASSERT_NE(first, second);

    std::vector<std::string> order;
    for (const eng::AudioEvent& e : soundEvents()) {
        if (e.kind == Kind::PlayEffect) order.push_back("play " + e.file + " " + std::to_string(e.id));
        // Stopping the initial id 0 is harmless and may or may not be recorded.
        if (e.kind == Kind::StopEffect && e.id != 0) order.push_back("stop " + std::to_string(e.id));
    }
    const std::vector<std::string> expected = {"play drag.mp3 " + std::to_string(first),
                                               "stop " + std::to_string(first), "play rub.mp3 " + std::to_string(second)};
    EXPECT_EQ(order, expected);
}

// StopSFX leaves SFX unchanged, so a second call sends another stop for the same id; the recorder
// counts both.
TEST(StopSFX, TwiceStopsTheSameEffectAndKeepsItsId) {
    GameWorld world;
    playSFX("spray.mp3");
    const unsigned id = SFX;
    StopSFX();
    StopSFX();
    EXPECT_EQ(SFX, id);
    const auto stops = std::count_if(soundEvents().begin(), soundEvents().end(),
                                     [&](const eng::AudioEvent& e) { return e.kind == Kind::StopEffect && e.id == id; });
    EXPECT_EQ(stops, 2);
}

// For a finished phase the expected place depends on the design size alone: half the width, and
// 120 units above the top, so 1024 x 768 gives 512 and 768 + 120 = 888. The scale of -1 turns the
// burst upside down. Otherwise the given position and a scale of 1 are kept.
struct BurstCase {
    int width, height;
    bool phaseComplete;
    eng::Vec2 expected;
    float scaleY;
};

class SetParticle : public ::testing::TestWithParam<BurstCase> {};

TEST_P(SetParticle, PlacesTheBurstAndPlaysASparkle) {
    const BurstCase c = GetParam();
    GameWorld world(windowOf(c.width, c.height));
    eng::Layer* parent = eng::Layer::create();
    setParticle(parent, eng::Vec2(40, 60), c.phaseComplete);

    ASSERT_EQ(parent->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<eng::ParticleSystem*>(parent->getChildren().front());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getLocalZOrder(), 1000);
    EXPECT_EQ(burst->getPosition().x, c.expected.x);
    EXPECT_EQ(burst->getPosition().y, c.expected.y);
    EXPECT_EQ(burst->getScaleY(), c.scaleY);

    // The sound is one of several, so the test checks membership in a set instead of a name. The
    // two sets share no file, so a sound from the wrong group is caught.
    const std::set<std::string> sounds =
        c.phaseComplete ? std::set<std::string>{"Sparkle93.mp3", "Sparkle73.mp3", "Sparkle95.mp3"}
                        : std::set<std::string>{"sparkle.mp3", "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle77.mp3"};
    // The count covers events of every kind, so the burst must produce one sound and nothing else
    // in the record.
    ASSERT_EQ(soundEvents().size(), 1u);
    EXPECT_EQ(sounds.count(soundEvents().front().file), 1u) << soundEvents().front().file;
}

// A picture that cannot be loaded is an empty picture: placed, scaled and parented like a real
// one, able to carry children and actions, but never hit, not even at its own position.
TEST(CreateSprite, AMissingPictureIsAnEmptyPictureThatIsNeverHit) {
    GameWorld world;
    eng::Layer* parent = eng::Layer::create();
    // The real picture is the control: it is hit at its own position, so the miss on the empty one
    // comes from the lack of a picture and not from hits failing everywhere.
    eng::Sprite* real = createSprite(parent, "R_bg.png", {300, 200}, 4, 1, 1);
    // The two scales differ, so a mix-up of the horizontal and vertical arguments would show.
    eng::Sprite* empty = createSprite(parent, "no such picture.png", {10, 20}, 7, 2, 3);
    ASSERT_TRUE(hasPicture(real));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(hasPicture(empty));
    EXPECT_EQ(empty->getParent(), parent);
    EXPECT_EQ(empty->getLocalZOrder(), 7);
    EXPECT_EQ(empty->getPosition(), eng::Vec2(10, 20));
    EXPECT_EQ(empty->getScaleX(), 2);
    EXPECT_EQ(empty->getScaleY(), 3);
    EXPECT_TRUE(hits(real, {300, 200}));
    EXPECT_FALSE(hits(empty, {10, 20}));
    eng::Sprite* child = createSprite(empty, "Indication1.png", centreOf(empty), 8, 1, 1);
    EXPECT_EQ(child->getParent(), empty);
    // The action only has to be accepted and counted as running; no frame is stepped, so the
    // sprite does not move here.
    empty->runAction(eng::MoveBy::create(1, {5, 0}));
    EXPECT_EQ(empty->getNumberOfRunningActions(), 1);
}

// A finished room rains from just above the top centre, whatever position was given.
INSTANTIATE_TEST_SUITE_P(Bursts, SetParticle,
                         ::testing::Values(BurstCase{1024, 768, true, {512, 888}, -1},
                                           BurstCase{768, 1024, true, {384, 1144}, -1},
                                           BurstCase{1024, 768, false, {40, 60}, 1}));

}  // namespace
