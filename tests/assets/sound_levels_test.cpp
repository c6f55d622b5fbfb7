// The sounds as a mix: every file decoded by SDL2_mixer the way the game plays it, so what is
// measured is what the mixer adds up. Effects match each other in loudness, the music sits under
// them, and the loudest overlap the game can start stays below full scale (SDL_mixer clips a sum
// that goes past it). Each effect also starts and ends in silence and sounds like its action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "decoded_sound.h"
#include "manifest.h"

namespace {

using namespace assets_test;

const char* const kMusic = "SparklehomeBackground.mp3";
const std::vector<std::string> kItemSparkles = {"sparkle.mp3", "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle77.mp3"};
const std::vector<std::string> kRoomFanfares = {"Sparkle93.mp3", "Sparkle73.mp3", "Sparkle95.mp3"};
constexpr size_t kDeviceBuffer = 1024;  // frames per mixer callback, as the engine opens it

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

// Peak of the sum of sounds started in the same frame. Between two calls in one frame the mixer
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
        worst = std::max(worst, peak(sum));
    }
    return worst;
}

TEST_F(SoundLevels, EffectsMatchInLoudnessAndTheMusicSitsUnderThem) {
    std::vector<double> loud;
    std::printf("%-28s %9s %9s %9s\n", "file", "peak dB", "loud dB", "rms dB");
    for (const auto& entry : sounds_) {
        const std::vector<float>& s = entry.second;
        std::printf("%-28s %9.1f %9.1f %9.1f\n", entry.first.c_str(), dbfs(peak(s)), loudnessDb(s), rmsDb(s));
        if (entry.first != kMusic) loud.push_back(loudnessDb(s));
    }
    std::vector<double> sorted = loud;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    // Within 3 dB of the middle: no effect sounds twice as loud as another.
    for (const std::string& name : effects())
        EXPECT_NEAR(loudnessDb(sound(name)), median, 3.0) << name << " is out of step with the other effects";
    EXPECT_LT(loudnessDb(sound(kMusic)), median - 6.0) << "the music must sit under the effects";
    EXPECT_GT(loudnessDb(sound(kMusic)), median - 18.0) << "the music is too quiet to hear";
    EXPECT_GT(median, -30.0) << "the effects are too quiet";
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

// Worst peak of an overlap over every random pick: the same-frame voices mixed, the rest added
// at their (tail) peaks, the music's peak on top.
double worstPeak(const Overlap& o, const std::map<std::string, std::vector<float>>& sounds, std::string& picks) {
    std::vector<size_t> choice(o.voices.size(), 0);
    double worst = 0;
    for (;;) {
        std::vector<const std::vector<float>*> aligned;
        double rest = peak(sounds.at(kMusic));
        std::string names;
        for (size_t v = 0; v < o.voices.size(); ++v) {
            const std::string& name = o.voices[v].choices[choice[v]];
            const std::vector<float>& s = sounds.at(name);
            names += (names.empty() ? "" : " + ") + name;
            if (o.voices[v].sameFrame)
                aligned.push_back(&s);
            else
                rest += peak(s, size_t(o.voices[v].atLeastBefore * kRate));
        }
        const double total = alignedPeak(aligned) + rest;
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

TEST_F(SoundLevels, TheLoudestOverlapsStayBelowFullScale) {
    for (const Overlap& o : overlaps()) {
        std::string picks;
        const double p = worstPeak(o, sounds_, picks);
        std::printf("%-60s peak %.3f (%.1f dBFS): %s + music\n", o.what, p, dbfs(p), picks.c_str());
        EXPECT_LT(p, 0.97) << o.what << ": " << picks << " with the music reaches " << p;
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
