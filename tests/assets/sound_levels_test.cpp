// The sounds as a mix: every file decoded by SDL2_mixer the way the game plays it, so what is
// measured is what the mixer adds up, and measured as a loudness meter does (ITU-R BS.1770 through
// libebur128, as played on both speakers). The tune is at a level a tablet's speakers carry, every
// effect stands out over it, the effects match each other, and the loudest overlap the game can
// start keeps a decibel of true-peak headroom (SDL_mixer clips a sum that goes past full scale,
// and a converter's reconstruction overshoots the samples). Each effect also starts and ends in
// silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "decoded_sound.h"
#include "dynamics.h"
#include "manifest.h"

namespace {

using namespace assets_test;

const char* const kMusic = "SparklehomeBackground.mp3";
const std::vector<std::string> kItemSparkles = {"sparkle.mp3", "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle77.mp3"};
const std::vector<std::string> kRoomFanfares = {"Sparkle93.mp3", "Sparkle73.mp3", "Sparkle95.mp3"};
constexpr size_t kDeviceBuffer = 1024;  // frames per mixer callback, as the engine opens it
// Every volume and gain of the game is 1, so these are the levels a child hears: the tune near
// what home consoles aim for, each effect's loudest moment clearly over it.
constexpr double kTuneLufs = -24.0, kTuneTolerance = 2.0;
constexpr double kEffectOverTuneLu = 4.0;
constexpr double kTabletSpeakerHz = 300;
const double kMostTruePeak = std::pow(10.0, -1.0 / 20.0);  // -1 dBTP

class SoundLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        mixer_ = new Mixer;
        if (!mixer_->ready()) return;
        for (const std::string& name : manifestNames(".mp3")) {
            std::string why;
            sounds_[name] = decodeSound(name, why);
            if (sounds_[name].empty()) problems_ += name + ": " + why + "\n";
        }
    }
    static void TearDownTestSuite() {
        sounds_.clear();
        delete mixer_;
        mixer_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(mixer_->ready()) << "no mixer: " << mixer_->error();
        ASSERT_TRUE(problems_.empty()) << problems_;
        ASSERT_TRUE(sounds_.count(kMusic));
    }
    static const std::vector<float>& sound(const std::string& name) { return sounds_.at(name); }
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& entry : sounds_)
            if (entry.first != kMusic) out.push_back(entry.first);
        return out;
    }

    static Mixer* mixer_;
    static std::map<std::string, std::vector<float>> sounds_;
    static std::string problems_;
};

Mixer* SoundLevels::mixer_ = nullptr;
std::map<std::string, std::vector<float>> SoundLevels::sounds_;
std::string SoundLevels::problems_;

// True peak of the sum of sounds started in the same frame. Between two calls in one frame the mixer
// may run once, so each may also start one device buffer late.
double alignedPeak(const std::vector<const std::vector<float>*>& voices) {
    double worst = 0;
    for (unsigned late = 0; late < (1u << voices.size()); late += 1) {
        if (late & 1) continue;  // only the offsets between the voices matter
        size_t length = 0;
        for (size_t v = 0; v < voices.size(); ++v)
            length = std::max(length, voices[v]->size() + ((late >> v) & 1) * kDeviceBuffer);
        std::vector<float> sum(length, 0.0f);
        for (size_t v = 0; v < voices.size(); ++v) {
            const size_t at = ((late >> v) & 1) * kDeviceBuffer;
            for (size_t i = 0; i < voices[v]->size(); ++i) sum[at + i] += (*voices[v])[i];
        }
        worst = std::max(worst, truePeak(sum));
    }
    return worst;
}

TEST_F(SoundLevels, TheTuneIsAtItsLevelAndEveryEffectStandsOverIt) {
    std::printf("%-28s %10s %14s %16s\n", "file", "true peak", "integrated", "max momentary");
    for (const auto& entry : sounds_)
        std::printf("%-28s %6.1f dBTP %9.1f LUFS %11.1f LUFS\n", entry.first.c_str(), dbfs(truePeak(entry.second)),
                    integratedLufs(entry.second), maxMomentaryLufs(entry.second));
    const double tune = integratedLufs(sound(kMusic));
    EXPECT_NEAR(tune, kTuneLufs, kTuneTolerance) << "the tune as played";
    std::vector<double> loud;
    for (const std::string& name : effects()) {
        loud.push_back(maxMomentaryLufs(sound(name)));
        EXPECT_GE(loud.back(), tune + kEffectOverTuneLu) << name << " does not stand out over the tune";
    }
    std::vector<double> sorted = loud;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    // Within 3 LU of the middle: no effect sounds twice as loud as another.
    for (size_t i = 0; i < loud.size(); ++i)
        EXPECT_NEAR(loud[i], median, 3.0) << effects()[i] << " is out of step with the other effects";
}

// A tablet's small speaker plays little below 300 Hz: through that high-pass too, every effect's
// loudest moment stands out over the tune.
TEST_F(SoundLevels, ThroughATabletsSpeakerEveryEffectStandsOverTheTune) {
    const double tune = integratedLufs(highPass(sound(kMusic), kTabletSpeakerHz));
    std::printf("through a %.0f Hz high-pass: the tune %.1f LUFS integrated\n", kTabletSpeakerHz, tune);
    for (const std::string& name : effects()) {
        const double loud = maxMomentaryLufs(highPass(sound(name), kTabletSpeakerHz));
        std::printf("%-28s %.1f LUFS max momentary, %.1f LU over the tune\n", name.c_str(), loud, loud - tune);
        EXPECT_GE(loud, tune + kEffectOverTuneLu) << name << " does not stand out over the tune on a tablet";
    }
}

// The meter reads as the standard defines: a 997 Hz sine at -20 dBFS on both speakers is -20 LUFS
// (on one it would be 3 LU less), and a tone at a quarter of the sample rate sampled 45 degrees
// off its crests has a true peak 3 dB over its samples.
TEST(LoudnessMeter, ReadsKnownTonesAsTheStandardSays) {
    struct Tone {
        double hz, phase, amplitude;
        double lufs, truePeakDb;
    };
    const std::vector<Tone> tones = {
        {997, 0, 0.1, -20.0, -20.0},
        {997, 0, 0.5, -6.0, -6.0},
        {kRate / 4.0, M_PI / 4, 0.5, -6.0 + 3.3, -6.0},  // K-weighting lifts 11 kHz by about 3.3 dB
    };
    for (const Tone& t : tones) {
        std::vector<float> s(3 * kRate);
        for (size_t i = 0; i < s.size(); ++i) s[i] = float(t.amplitude * std::sin(2 * M_PI * t.hz * double(i) / kRate + t.phase));
        EXPECT_NEAR(integratedLufs(s), t.lufs, 0.2) << t.hz << " Hz";
        EXPECT_NEAR(maxMomentaryLufs(s), t.lufs, 0.2) << t.hz << " Hz";
        EXPECT_NEAR(dbfs(truePeak(s)), t.truePeakDb, 0.2) << t.hz << " Hz";
        EXPECT_LE(peak(s), truePeak(s) + 1e-6) << t.hz << " Hz";
    }
}

// What the game can start together, from its rules: sounds started in the same frame add up as
// they line up; anything started earlier may meet them at its own peak, or, where the rules keep
// it at least some time back, at the peak of its tail from then on. The music may be anywhere.
struct Voice {
    std::vector<std::string> choices;  // one of these plays (a random pick of the game)
    bool sameFrame = true;             // started in the frame of the event
    double atLeastBefore = 0;          // seconds it started earlier, at the least
};

struct Overlap {
    const char* what;
    std::vector<Voice> voices;
};

std::vector<Overlap> overlaps() {
    const Voice item{kItemSparkles}, fanfare{kRoomFanfares};
    const Voice earlierItem{kItemSparkles, false};
    const Voice pickTap{{"TapButton63.mp3"}, false};
    return {
        {"title: play tapped after the title and the sound switch",
         {{{"sparkle.mp3"}}, item, {{"Sparkle86.mp3"}, false}, pickTap}},
        {"level screen: a tap on two overlapping pictures", {item, item}},
        {"rubbish binned just after the last one", {{{"put in dust bin.mp3"}}, item, earlierItem, pickTap}},
        {"both white dusts gone at once", {item, item, pickTap, {{"tree tap.mp3"}, false, 1.0}}},
        // A stain needs 45 rubs, one a frame at most, so the stains before went 0.75 s earlier.
        {"two wall stains gone at once while rubbing",
         {item, item, {{"soap rub.mp3"}, false}, {kItemSparkles, false, 0.75}, {kItemSparkles, false, 0.75}}},
        {"both floor dusts gone at once while spraying", {item, item, {{"perfume.mp3"}, false}}},
        {"the last ornament placed: the room is finished",
         {{{"rock pieces put.mp3"}}, item, fanfare, earlierItem, pickTap}},
        {"the photograph taken right after the room is finished",
         {{{"buttonup.mp3"}}, {{"camera.mp3"}}, {fanfare.choices, false}, earlierItem, {{"rock pieces put.mp3"}, false}}},
    };
}

// Worst true peak of an overlap over every random pick: the same-frame voices mixed, the rest
// added at their (tail) true peaks, the music's on top (a true peak of a sum is never more than
// the sum of the true peaks).
double worstPeak(const Overlap& o, const std::map<std::string, std::vector<float>>& sounds, std::string& picks) {
    // The same mix comes up again and again among the picks: each is measured once.
    std::map<std::string, double> alignedPeaks, tailPeaks;
    auto tailPeak = [&](const std::string& name, double before) {
        const std::string key = name + "@" + std::to_string(before);
        auto found = tailPeaks.find(key);
        if (found != tailPeaks.end()) return found->second;
        return tailPeaks[key] = truePeak(sounds.at(name), size_t(before * kRate));
    };
    std::vector<size_t> choice(o.voices.size(), 0);
    double worst = 0;
    for (;;) {
        std::vector<const std::vector<float>*> aligned;
        std::string alignedNames;
        double rest = tailPeak(kMusic, 0);
        std::string names;
        for (size_t v = 0; v < o.voices.size(); ++v) {
            const std::string& name = o.voices[v].choices[choice[v]];
            const std::vector<float>& s = sounds.at(name);
            names += (names.empty() ? "" : " + ") + name;
            if (o.voices[v].sameFrame) {
                aligned.push_back(&s);
                alignedNames += name + "|";
            } else {
                rest += tailPeak(name, o.voices[v].atLeastBefore);
            }
        }
        auto mixed = alignedPeaks.find(alignedNames);
        if (mixed == alignedPeaks.end()) mixed = alignedPeaks.emplace(alignedNames, alignedPeak(aligned)).first;
        const double total = mixed->second + rest;
        if (total > worst) {
            worst = total;
            picks = names;
        }
        size_t v = 0;
        for (; v < o.voices.size(); ++v) {
            if (++choice[v] < o.voices[v].choices.size()) break;
            choice[v] = 0;
        }
        if (v == o.voices.size()) return worst;
    }
}

TEST_F(SoundLevels, TheLoudestOverlapsKeepADecibelOfTruePeakHeadroom) {
    for (const Overlap& o : overlaps()) {
        std::string picks;
        const double p = worstPeak(o, sounds_, picks);
        std::printf("%-60s true peak %.3f (%.1f dBTP): %s + music\n", o.what, p, dbfs(p), picks.c_str());
        EXPECT_LE(p, kMostTruePeak) << o.what << ": " << picks << " with the music reaches " << dbfs(p) << " dBTP";
    }
}

// No click: each file starts and ends at rest (an MP3 leaves a trace of coding noise, far under
// -40 dBFS), rises out of silence instead of jumping in, and fades out instead of being cut.
TEST_F(SoundLevels, EveryEffectStartsAndEndsInSilence) {
    const size_t rise = kRate / 1000, fall = kRate / 200;  // 1 ms, 5 ms
    for (const std::string& name : effects()) {
        const std::vector<float>& s = sound(name);
        ASSERT_GT(s.size(), 4 * fall) << name;
        const double top = peak(s);
        EXPECT_LT(std::fabs(s.front()), 0.01) << name << " starts with a step";
        EXPECT_LT(std::fabs(s.back()), 0.01) << name << " ends with a step";
        const std::vector<float> head(s.begin(), s.begin() + rise), tail(s.end() - fall, s.end());
        EXPECT_LT(peak(head), 0.3 * top) << name << " jumps in at once";
        EXPECT_LT(peak(tail), 0.1 * top) << name << " is cut off";
    }
}

}  // namespace
