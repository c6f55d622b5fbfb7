// Each effect sounds like its action, by measurement: the pops are short thumps that fall in
// pitch, the soap squeaks (high, tonal strokes), the spray hisses (broad noise), the item
// sparkles are bright bell runs and the room fanfares are longer, fuller runs that end on a chord.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "decoded_sound.h"

namespace {

using namespace assets_test;

struct Character {
    std::vector<std::string> files;
    const char* action;
    double minSeconds, maxSeconds;
    double minCentroidHz, maxCentroidHz;
    double minFlatness, maxFlatness;
    int minOnsets, maxOnsets;
    double minHeadShare = 0;  // of the energy in the first 150 ms: a pop is over at once
    double minTailShare = 0;  // of the energy after the first 40 %: a fanfare holds its end
};

// The share of the energy that comes before sample `end`.
double energyShareBefore(const std::vector<float>& s, size_t end) {
    double head = 0, all = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double e = double(s[i]) * s[i];
        all += e;
        if (i < end) head += e;
    }
    return all > 0 ? head / all : 0;
}

TEST(SoundCharacter, EachEffectFitsItsAction) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ready()) << mixer.error();
    const std::vector<Character> table = {
        {{"TapButton63.mp3", "put in dust bin.mp3"}, "pop", 0.05, 0.4, 150, 2500, 0, 0.2, 1, 2, 0.8},
        {{"soap rub.mp3"}, "squeak", 0.6, 1.5, 1200, 4000, 0, 0.1, 3, 24},
        {{"perfume.mp3"}, "spray", 0.3, 1.0, 3000, 12000, 0.4, 1, 1, 8},
        {{"sparkle.mp3", "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle77.mp3"}, "sparkle", 0.5, 1.3, 1500, 8000, 0, 0.2, 3, 12},
        {{"Sparkle93.mp3", "Sparkle73.mp3", "Sparkle95.mp3"}, "fanfare", 1.2, 2.5, 400, 5000, 0, 0.2, 3, 16, 0, 0.5},
    };
    for (const Character& c : table)
        for (const std::string& name : c.files) {
            std::string why;
            const std::vector<float> s = decodeSound(name, why);
            ASSERT_FALSE(s.empty()) << name << ": " << why;
            const double seconds = double(s.size()) / kRate;
            const Spectrum sp = spectrum(s);
            const int attacks = onsets(s);
            const double head = energyShareBefore(s, size_t(0.15 * kRate));
            const double tail = 1 - energyShareBefore(s, s.size() * 4 / 10);
            std::printf("%-22s %-8s %.2f s, centroid %.0f Hz, flatness %.3f, %d attacks, head %.2f, tail %.2f\n",
                        name.c_str(), c.action, seconds, sp.centroidHz, sp.flatness, attacks, head, tail);
            EXPECT_TRUE(seconds >= c.minSeconds && seconds <= c.maxSeconds) << name << " lasts " << seconds << " s for a " << c.action;
            EXPECT_TRUE(sp.centroidHz >= c.minCentroidHz && sp.centroidHz <= c.maxCentroidHz)
                << name << ": its energy sits at " << sp.centroidHz << " Hz, not like a " << c.action;
            EXPECT_TRUE(sp.flatness >= c.minFlatness && sp.flatness <= c.maxFlatness)
                << name << ": spectral flatness " << sp.flatness << ", not like a " << c.action;
            EXPECT_TRUE(attacks >= c.minOnsets && attacks <= c.maxOnsets)
                << name << ": " << attacks << " attacks, not like a " << c.action;
            EXPECT_GE(head, c.minHeadShare) << name << ": only " << head << " of it in the first 150 ms, not a " << c.action;
            EXPECT_GE(tail, c.minTailShare) << name << ": only " << tail << " of it after the start, not a " << c.action;
        }
}

}  // namespace
