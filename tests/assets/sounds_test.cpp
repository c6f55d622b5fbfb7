// Every sound of the manifest really decodes with SDL2_mixer (dummy audio device): effects are
// short, the tune is 20 to 40 s long (its loop point: tune_dynamics_test.cpp), the page's own tune
// is small, and the sparkles differ.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "decoded_sound.h"
#include "manifest.h"

namespace {

using namespace assets_test;

const char* const kMusic = "SparklehomeBackground.mp3";

class Sounds : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mixer_.ready()) << "no audio device: " << mixer_.error(); }
    Mixer mixer_;
};

TEST_F(Sounds, DecodeAndEffectsAreShort) {
    const auto names = manifestNames(".mp3");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::string why;
        const std::vector<float> s = decodeSound(name, why);
        if (s.empty()) {
            ADD_FAILURE() << name << ": missing or does not decode (" << why << ")";
            continue;
        }
        const double seconds = double(s.size()) / kRate;
        if (name == kMusic) {
            EXPECT_TRUE(seconds >= 20 && seconds <= 40) << name << ": the tune lasts " << seconds << " s";
        } else {
            EXPECT_TRUE(seconds > 0.05 && seconds < 2.0) << name << ": an effect lasts " << seconds << " s";
        }
        EXPECT_GT(peak(s), 0.05) << name << ": is (almost) silent";
    }
}

// The tune is the biggest file a web page's title screen waits for: the page has its own
// encoding at a music bit rate for mono (48 kbit/s), three eighths of the game's full-quality 128.
TEST_F(Sounds, ThePagesTuneIsAtMostFortyEightKilobitsASecond) {
    const std::string file = std::string(SPARKLE_WEB_PICTURE_DIR) + "/" + kMusic;
    std::string why;
    const std::vector<float> s = decodeFile(file, why);
    ASSERT_FALSE(s.empty()) << why;
    const double seconds = double(s.size()) / kRate;
    EXPECT_TRUE(seconds >= 20 && seconds <= 40) << file << ": the tune lasts " << seconds << " s";
    std::error_code ec;
    const double bytes = double(std::filesystem::file_size(file, ec));
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_LE(bytes * 8 / seconds, 48000 * 1.02) << "bytes " << bytes << " for " << seconds << " s";
}

TEST_F(Sounds, SparklesAreAllDifferent) {
    const char* sparkles[] = {"sparkle.mp3",   "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle73.mp3",
                              "Sparkle77.mp3", "Sparkle86.mp3", "Sparkle93.mp3", "Sparkle95.mp3"};
    std::vector<std::vector<float>> decoded;
    for (const char* n : sparkles) {
        std::string why;
        decoded.push_back(decodeSound(n, why));
        ASSERT_FALSE(decoded.back().empty()) << n << ": " << why;
    }
    for (size_t i = 0; i < decoded.size(); ++i)
        for (size_t j = i + 1; j < decoded.size(); ++j)
            EXPECT_NE(decoded[i], decoded[j]) << sparkles[i] << " and " << sparkles[j] << " sound the same";
}

}  // namespace
