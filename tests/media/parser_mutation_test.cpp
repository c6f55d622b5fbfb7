// The two file parsers on damaged input: thousands of random mutations of good files must give a
// result or a refusal, never a crash or a runaway allocation.
#include <gtest/gtest.h>

#include <random>

#include "engine/image.h"
#include "engine/particle_config.h"
#include "engine/settings.h"
#include "particle_files.h"
#include "test_support.h"

namespace {

// Flips, inserts, deletes or truncates a few bytes.
std::string mutate(std::string s, std::mt19937& rng) {
    int edits = std::uniform_int_distribution<int>(1, 4)(rng);
    // An earlier edit can empty the text. The loop must stop then, because size() - 1 would wrap
    // round to a huge upper bound for the position.
    for (int e = 0; e < edits && !s.empty(); ++e) {
        size_t at = std::uniform_int_distribution<size_t>(0, s.size() - 1)(rng);
        switch (rng() % 4) {
            case 0: s[at] = char(rng()); break;
            // The literal holds eleven characters plus its closing NUL, so indexes 0..11 are all
            // valid and NUL comes up twice as often as the others.
            case 1: s.insert(at, 1, "<>/%=\n\0 9e-"[rng() % 12]); break;
            // The count may run past the end of the text; erase stops there.
            case 2: s.erase(at, 1 + rng() % 8); break;
            default: s.resize(at); break;
        }
    }
    return s;
}

}  // namespace

TEST(ParserMutation, SettingsTextNeverCrashesAndAcceptedTextRoundTrips) {
    eng::SettingsMap m;
    m["AdScaleRatio"].isFloat = true;
    m["AdScaleRatio"].f = 0.8828125f;
    m["isVideoClosed"].b = true;
    // This key contains the separator characters themselves, so the writer has to escape them for
    // the text to be read back.
    m["odd key = \n"].b = false;
    const std::string good = eng::formatSettings(m);
    // A fixed seed gives the same sequence of damage on each run, so a failure can be repeated.
    std::mt19937 rng(2024);
    int accepted = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string text = mutate(good, rng);
        std::optional<eng::SettingsMap> parsed = eng::parseSettings(text);
        if (!parsed) continue;
        ++accepted;
        // Damaged text may still be valid. What was accepted is written out and parsed again, and
        // must keep its number of entries.
        std::optional<eng::SettingsMap> again = eng::parseSettings(eng::formatSettings(*parsed));
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(again->size(), parsed->size());
    }
    EXPECT_LT(accepted, 5000) << "damage is noticed";
}

TEST(ParserMutation, ParticleFilesNeverCrash) {
    auto keys = mediatest::gravityEmitter();
    eng::Image img;
    img.width = img.height = 2;
    img.rgba.assign(16, 200);
    // The embedded picture lets the damage reach the base64, gzip and PNG stages as well as the
    // XML.
    keys["textureImageData"] = "<string>" + mediatest::base64(mediatest::gzip(eng::encodePng(img, true))) + "</string>";
    const std::string good = mediatest::plist(keys);
    std::mt19937 rng(77);
    for (int i = 0; i < 3000; ++i) {
        eng::ParticleParseResult r = eng::parseParticleFile(mutate(good, rng));
        if (!r.config) {
            // A refusal must say why; an accepted file must stay within the limits checked below,
            // whatever the damage did to its numbers.
            EXPECT_FALSE(r.error.empty());
            continue;
        }
        EXPECT_GE(r.config->maxParticles, 0);
        EXPECT_LE(r.config->maxParticles, eng::ParticleLimits::kMaxParticles);
        EXPECT_TRUE(r.config->emitterType == 0 || r.config->emitterType == 1);
        EXPECT_LE(r.config->textureImage.size(), eng::ParticleLimits::kMaxInflatedImage);
    }
}
