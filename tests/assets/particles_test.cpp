// Every particle file of the manifest parses as a particle-editor plist with the keys an emitter
// needs, names a texture that exists, and behaves as its scene expects.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "manifest.h"

namespace {

using assets_test::assetPath;
using assets_test::manifestNames;

// Loads particle plists into two flat maps, numbers and strings, and checks emitter settings
// against what the scenes need. A load failure travels in the error text, with both maps left
// empty, so each test looks at the error before it reads a value. The first test covers all the
// manifest's plists; the later ones look up named files for their timing and for the confetti's
// flight.
struct Plist {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> strings;
    std::string error;
};

// Reads the top dictionary's key/value pairs; numbers are <real> or <integer>.
Plist read(const std::string& name) {
    Plist p;
    pugi::xml_document doc;
    // A file that cannot be opened and one that is malformed both end up here as a false result,
    // told apart only by the description.
    pugi::xml_parse_result r = doc.load_file(assetPath(name).c_str());
    if (!r) {
        p.error = r.description();
        return p;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        p.error = "no <plist><dict>";
        return p;
    }
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // In a plist dictionary the value is the element right after its key. pugixml drops blank
        // text and comments by default, so the next sibling is that element and not the line break
        // between them.
        pugi::xml_node value = key.next_sibling();
        const std::string k = key.text().get(), kind = value.name();
        // Values of other kinds, such as nested dictionaries or booleans, are passed over, and a
        // repeated key keeps its last value.
        if (kind == "real" || kind == "integer") p.numbers[k] = value.text().as_double();
        else if (kind == "string") p.strings[k] = value.text().get();
    }
    return p;
}

const char* const kRequired[] = {
    "emitterType", "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle",
    "angleVariance", "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration",
    "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "sourcePositionVariancex",
    "sourcePositionVariancey", "sourcePositionx", "sourcePositiony", "startParticleSize",
    "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance", "rotationStart",
    "rotationStartVariance", "rotationEnd", "rotationEndVariance", "startColorRed", "startColorGreen",
    "startColorBlue", "startColorAlpha", "startColorVarianceRed", "startColorVarianceGreen",
    "startColorVarianceBlue", "startColorVarianceAlpha", "finishColorRed", "finishColorGreen",
    "finishColorBlue", "finishColorAlpha", "finishColorVarianceRed", "finishColorVarianceGreen",
    "finishColorVarianceBlue", "finishColorVarianceAlpha", "maxRadius", "maxRadiusVariance", "minRadius",
    "rotatePerSecond", "rotatePerSecondVariance", "blendFuncSource", "blendFuncDestination",
};

TEST(Particles, ParseWithEveryKeyAndAnExistingTexture) {
    const auto names = manifestNames(".plist");
    ASSERT_EQ(names.size(), 4u);
    const auto pictures = manifestNames(".png");
    const std::set<std::string> textures(pictures.begin(), pictures.end());
    for (const std::string& name : names) {
        const Plist p = read(name);
        if (!p.error.empty()) {
            // Reports the file and goes on, so one bad plist doesn't hide the state of the others.
            ADD_FAILURE() << name << ": missing or not a plist (" << p.error << ")";
            continue;
        }
        for (const char* key : kRequired) EXPECT_TRUE(p.numbers.count(key)) << name << ": no number for " << key;
        auto tex = p.strings.find("textureFileName");
        // Image data inside the plist stands in for a texture file; only its presence is checked,
        // not whether it decodes.
        const bool embedded = p.strings.count("textureImageData") > 0;
        EXPECT_TRUE(embedded || (tex != p.strings.end() && textures.count(tex->second)))
            << name << ": texture \"" << (tex == p.strings.end() ? "" : tex->second) << "\" is not an asset";
        // at() throws when the key is absent, which ends the test; the loop over kRequired has by
        // then named the missing key.
        EXPECT_EQ(p.numbers.at("blendFuncSource"), 770) << name;
        const double dst = p.numbers.at("blendFuncDestination");
        EXPECT_TRUE(dst == 1 || dst == 771) << name << ": destination blend " << dst;
        EXPECT_GT(p.numbers.at("maxParticles"), 0) << name;
    }
}

// Both ranges are in seconds and include their ends. With -1 as both duration bounds, only a
// duration of exactly -1 passes.
struct Timing {
    const char* name;
    double durationMin, durationMax;  // -1, -1: endless
    double lifeMin, lifeMax;
};

const Timing kTimings[] = {
    {"ToolCompleteParticle.plist", 0.3, 0.5, 0.7, 1.3},
    {"PhaseCompleteParticle.plist", 2, 5, 2, 6},
    {"SoapBubble.plist", -1, -1, 0.5, 4},
    {"SkyParticle.plist", -1, -1, 1, 10},
};

TEST(Particles, LastAsLongAsTheirScenesExpect) {
    for (const Timing& t : kTimings) {
        const Plist p = read(t.name);
        ASSERT_TRUE(p.error.empty()) << t.name << ": " << p.error;
        const double d = p.numbers.at("duration"), life = p.numbers.at("particleLifespan");
        EXPECT_TRUE(d >= t.durationMin && d <= t.durationMax) << t.name << ": emits for " << d << " s";
        EXPECT_TRUE(life >= t.lifeMin && life <= t.lifeMax) << t.name << ": particles live " << life << " s";
    }
}

// The finished-room confetti is flipped upside down and placed 120 above the 768-high screen, so
// in its own space it must fly up, and far enough to rain down past the bottom of the screen.
TEST(Particles, RoomConfettiFliesUpFarEnoughToCrossTheScreen) {
    const Plist p = read("PhaseCompleteParticle.plist");
    ASSERT_TRUE(p.error.empty()) << p.error;
    const double angle = p.numbers.at("angle"), speed = p.numbers.at("speed");
    const double g = p.numbers.at("gravityy"), life = p.numbers.at("particleLifespan");
    // 90 degrees is straight up, so 60 to 120 is allowed; even at the limits about 87 % of the
    // speed goes into the climb.
    EXPECT_NEAR(angle, 90, 30);
    // Upward in the emitter's own space is downward on the screen after the flip, so gravity must
    // not be negative here or it would slow the fall.
    EXPECT_GE(g, 0);
    // Distance under constant acceleration, from the mean values without their variances. At angle
    // 90, speed 200, gravity 50 and a life of 4 s it gives 800 + 400 = 1200, which passes; a life
    // of 3 s gives 600 + 225 = 825, which fails.
    const double climb = speed * std::sin(angle * M_PI / 180) * life + 0.5 * g * life * life;
    // 888 is the 768 of the screen plus the 120 the emitter sits above it.
    EXPECT_GE(climb, 888) << "confetti stops " << 888 - climb << " above the bottom of the screen";
}

}  // namespace
