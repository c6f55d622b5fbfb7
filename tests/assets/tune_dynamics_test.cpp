// The tune as the mixer decodes it keeps its dynamics: it is levelled by gain alone, so its
// crest factor stays high, each note's attack jumps out of what sounds before it and the held
// chords stay steady within a bar (a limiter working on every note flattens the first two and
// pumps the third); it keeps its full band; and one pass runs on into the next with no gap and
// no click.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "decoded_sound.h"
#include "dynamics.h"

namespace {

using namespace assets_test;

const char* const kMusic = "SparklehomeBackground.mp3";
constexpr int kBars = 12;

class TuneDynamics : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mixer_.ready()) << "no audio device: " << mixer_.error();
        std::string why;
        tune_ = decodeSound(kMusic, why);
        ASSERT_FALSE(tune_.empty()) << why;
    }
    Mixer mixer_;
    std::vector<float> tune_;
};

TEST_F(TuneDynamics, NotesKeepTheirAttacksAndChordsTheirLevel) {
    const size_t firstBar = size_t(kFirstDownbeatSeconds * kRate + 0.5), bar = size_t(kBarSeconds * kRate + 0.5);
    struct Measure {
        const char* what;
        double value, least, most;
    };
    const std::vector<Measure> measures = {
        {"crest factor (dB)", crestDb(tune_), 14, 40},
        {"median note onset jump (dB)", medianOnsetJumpDb(tune_), 12, 60},
        {"chord swing within a bar (dB)", chordSwingDb(tune_, firstBar, bar), 0, 3},
        {"bandwidth (Hz)", bandwidthHz(tune_), 16000, 22050},
    };
    for (const Measure& m : measures) {
        std::printf("%-32s %.1f\n", m.what, m.value);
        EXPECT_GE(m.value, m.least) << m.what;
        EXPECT_LE(m.value, m.most) << m.what;
    }
}

TEST_F(TuneDynamics, OnePassRunsOnIntoTheNext) {
    // Exactly its bars long: the encoder's delay and padding are trimmed, not played as silence.
    EXPECT_EQ(tune_.size(), size_t(kBars * kBarSeconds * kRate + 0.5));
    const LoopJoin join = loopJoinOfFile(tune_);
    std::printf("loop point: longest silence %.1f ms, click %.1f dB\n", 1000 * join.longestSilenceSeconds, join.clickDb);
    EXPECT_LE(join.longestSilenceSeconds, 0.005) << "a gap at the loop point";
    EXPECT_LE(join.clickDb, 3.0) << "a click at the loop point";
}

}  // namespace
