// Every sound of the manifest really decodes with SDL2_mixer (dummy audio device): effects are
// short, the tune is 20 to 40 s long and loops without a click, and the sparkles differ.
#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "manifest.h"

namespace {

using assets_test::assetPath;
using assets_test::manifestNames;
using Chunk = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

const char* const kMusic = "SparklehomeBackground.mp3";

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ready_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
        Mix_Init(MIX_INIT_MP3);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    void SetUp() override { ASSERT_TRUE(ready_) << "no audio device: " << SDL_GetError(); }

    static Chunk load(const std::string& name) {
        return Chunk(Mix_LoadWAV(assetPath(name).c_str()), Mix_FreeChunk);
    }
    // Decoded samples in [-1, 1], mixed down to the one channel the device was opened with.
    static std::vector<float> samples(const Mix_Chunk& c) {
        std::vector<float> out(c.alen / 2);
        const int16_t* p = reinterpret_cast<const int16_t*>(c.abuf);
        for (size_t i = 0; i < out.size(); ++i) out[i] = p[i] / 32768.0f;
        return out;
    }
    static double seconds(const Mix_Chunk& c) { return c.alen / 2.0 / 44100.0; }
    static bool ready_;
};

bool Sounds::ready_ = false;

TEST_F(Sounds, DecodeAndEffectsAreShort) {
    const auto names = manifestNames(".mp3");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        Chunk c = load(name);
        if (!c) {
            ADD_FAILURE() << name << ": missing or does not decode (" << Mix_GetError() << ")";
            continue;
        }
        const double s = seconds(*c);
        if (name == kMusic) {
            EXPECT_TRUE(s >= 20 && s <= 40) << name << ": the tune lasts " << s << " s";
        } else {
            EXPECT_TRUE(s > 0.05 && s < 1.5) << name << ": an effect lasts " << s << " s";
        }
        float peak = 0;
        for (float v : samples(*c)) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << name << ": is (almost) silent";
    }
}

// Start and end at silence, so the loop point makes no click.
TEST_F(Sounds, TuneStartsAndEndsInSilence) {
    Chunk c = load(kMusic);
    ASSERT_TRUE(c) << Mix_GetError();
    const std::vector<float> s = samples(*c);
    const size_t edge = 441;  // 10 ms
    ASSERT_GT(s.size(), 4 * edge);
    float head = 0, tail = 0;
    for (size_t i = 0; i < edge; ++i) {
        head = std::max(head, std::fabs(s[i]));
        tail = std::max(tail, std::fabs(s[s.size() - 1 - i]));
    }
    EXPECT_LT(head, 0.02f);
    EXPECT_LT(tail, 0.02f);
}

TEST_F(Sounds, SparklesAreAllDifferent) {
    const char* sparkles[] = {"sparkle.mp3",   "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle73.mp3",
                              "Sparkle77.mp3", "Sparkle86.mp3", "Sparkle93.mp3", "Sparkle95.mp3"};
    std::vector<Chunk> chunks;
    for (const char* n : sparkles) {
        chunks.push_back(load(n));
        ASSERT_TRUE(chunks.back()) << n << ": " << Mix_GetError();
    }
    for (size_t i = 0; i < chunks.size(); ++i)
        for (size_t j = i + 1; j < chunks.size(); ++j) {
            const bool same = chunks[i]->alen == chunks[j]->alen &&
                              std::memcmp(chunks[i]->abuf, chunks[j]->abuf, chunks[i]->alen) == 0;
            EXPECT_FALSE(same) << sparkles[i] << " and " << sparkles[j] << " sound the same";
        }
}

}  // namespace
