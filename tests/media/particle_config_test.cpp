// Particle description parsing: good files, and a table of malformed or hostile ones.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/particle_config.h"
#include "particle_files.h"
#include "test_support.h"

using mediatest::plist;
using mediatest::real;

namespace {

// Two by two pixels of four bytes make 16 bytes, all 255: an opaque white picture.
std::string tinyPng() {
    eng::Image img;
    img.width = img.height = 2;
    img.rgba.assign(16, 255);
    return eng::encodePng(img, true);
}

// A PNG whose header claims a picture far larger than any particle needs.
std::string hugeClaimPng() {
    // A PNG has an 8 byte signature, then 4 bytes of chunk length and 4 of chunk type, so width
    // and height start at byte 16, high byte first. The bytes 0, 1, 0, 0 mean 65536, and decoding
    // at that size would take 16 GB. The checksum is left as it was, so the size has to be judged
    // before the checksum for the expected reason to appear.
    std::string png = tinyPng();
    png[16] = 0; png[17] = 1; png[18] = 0; png[19] = 0;  // width 65536
    png[20] = 0; png[21] = 1; png[22] = 0; png[23] = 0;  // height 65536
    return png;
}

}  // namespace

TEST(ParticleConfig, GravityEmitterFieldsAreRead) {
    auto keys = mediatest::gravityEmitter();
    keys["gravityy"] = real(-50);
    // Fractions such as 15.5 and 0.25 are exact in binary, so they can be compared for equality
    // after the trip through text.
    keys["angleVariance"] = real(15.5);
    keys["startColorVarianceAlpha"] = real(0.25);
    keys["radialAccelVariance"] = real(3);
    eng::ParticleParseResult r = eng::parseParticleFile(plist(keys));
    ASSERT_TRUE(r.config) << r.error;
    const eng::ParticleConfig& c = *r.config;
    EXPECT_EQ(c.emitterType, 0);
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_EQ(c.duration, -1.f);
    // The rate is not a key in the file but is worked out as maxParticles / lifespan, here 50 / 1.
    EXPECT_EQ(c.emissionRate, 50.f);
    EXPECT_EQ(c.angle, 90.f);
    EXPECT_EQ(c.angleVariance, 15.5f);
    EXPECT_EQ(c.speed, 100.f);
    EXPECT_EQ(c.gravity.y, -50.f);
    EXPECT_EQ(c.finishSize, -1.f);
    EXPECT_EQ(c.startColorVariance.a, 0.25f);
    EXPECT_EQ(c.radialAccelerationVariance, 3.f);
    // The blend factors are kept as the raw numbers from the file; ParticleSystem::blendModeFor
    // turns them into a renderer mode.
    EXPECT_EQ(c.blendSource, 770);
    EXPECT_EQ(c.blendDestination, 1);
    EXPECT_EQ(c.textureFileName, "spark.png");
    EXPECT_TRUE(c.textureImage.empty());
}

TEST(ParticleConfig, RadiusEmitterAndEmbeddedPicture) {
    auto keys = mediatest::gravityEmitter();
    keys["emitterType"] = real(1);
    keys["maxRadius"] = real(120);
    keys["maxRadiusVariance"] = real(10);
    keys["minRadius"] = real(5);
    keys["rotatePerSecond"] = real(180);
    keys["particleLifespan"] = real(2);
    // The picture is packed as PNG, then gzip, then base64, and the parser has to undo the outer
    // two.
    keys["textureImageData"] = "<string>" + mediatest::base64(mediatest::gzip(tinyPng())) + "</string>";
    eng::ParticleParseResult r = eng::parseParticleFile(plist(keys));
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->emitterType, 1);
    EXPECT_EQ(r.config->maxRadius, 120.f);
    EXPECT_EQ(r.config->minRadius, 5.f);
    EXPECT_EQ(r.config->rotatePerSecond, 180.f);
    // Doubling the lifespan halves the rate: 50 / 2 = 25.
    EXPECT_EQ(r.config->emissionRate, 25.f);
    // The config holds the unpacked PNG file, not decoded pixels, so it is compared with the
    // encoder's output.
    EXPECT_EQ(r.config->textureImage, tinyPng());
}

TEST(ParticleConfig, MissingKeysTakeTheirZeroDefaults) {
    eng::ParticleParseResult r = eng::parseParticleFile(plist({{"maxParticles", real(10)}}));
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->lifespan, 0.f);
    EXPECT_EQ(r.config->emissionRate, 0.f) << "no lifespan: nothing to emit, and no division by zero";
    // Duration is the exception among these defaults: when the key is missing it is -1 and not 0.
    EXPECT_EQ(r.config->duration, -1.f);
}

TEST(ParticleConfig, MalformedAndHostileFilesAreRefusedWithAReason) {
    // Replaces or adds a single entry in an otherwise good file, so that entry alone must cause
    // the refusal.
    auto with = [](const std::string& key, const std::string& value) {
        auto keys = mediatest::gravityEmitter();
        keys[key] = value;
        return plist(keys);
    };
    std::string bomb = mediatest::gzip(std::string(64u << 20, '\0'));  // 64 MB of zeros, ~64 KB packed
    struct Case {
        const char* name;
        std::string file;
        // A piece of text that the error must contain, so a file refused for the wrong reason
        // still fails the test.
        const char* reason;
    };
    // The rows follow the parser's stages: the file as a whole, the types and ranges of single
    // values, then each layer of the embedded picture. An empty value string leaves a key with no
    // element after it. The last row is 4,194,305 spaces, one byte over the limit.
    const Case cases[] = {
        {"empty file", "", "empty"},
        {"bad XML", "<plist><dict><key>maxParticles</key><real>5</real>", "bad XML"},
        {"not a plist", "<html><body/></html>", "plist"},
        {"text for a number", with("maxParticles", "<string>abc</string>"), "maxParticles"},
        {"number with junk", with("speed", "<real>12abc</real>"), "speed"},
        {"nan", with("speed", "<real>nan</real>"), "speed"},
        {"dict for a number", with("angle", "<dict/>"), "angle"},
        {"number for a file name", with("textureFileName", "<real>3</real>"), "textureFileName"},
        {"emitter type 7", with("emitterType", real(7)), "emitterType 7"},
        {"fractional count", with("maxParticles", real(3.5)), "maxParticles"},
        {"a billion particles", with("maxParticles", real(1e9)), "maxParticles"},
        {"negative particles", with("maxParticles", real(-1)), "maxParticles"},
        {"value missing", plist({{"maxParticles", ""}}), "no value"},
        {"not base64", with("textureImageData", "<string>@@@@</string>"), "base64"},
        {"not gzip", with("textureImageData", "<string>" + mediatest::base64("hello world") + "</string>"),
         "gzip"},
        {"gzip bomb", with("textureImageData", "<string>" + mediatest::base64(bomb) + "</string>"), "MB"},
        {"not a picture",
         with("textureImageData", "<string>" + mediatest::base64(mediatest::gzip("plain text")) + "</string>"),
         "PNG"},
        {"picture too large",
         with("textureImageData", "<string>" + mediatest::base64(mediatest::gzip(hugeClaimPng())) + "</string>"),
         "too large"},
        {"file over 4 MB", std::string((4u << 20) + 1, ' '), "4 MB"},
    };
    for (const Case& c : cases) {
        eng::ParticleParseResult r = eng::parseParticleFile(c.file);
        EXPECT_FALSE(r.config) << c.name;
        // The actual error is printed beside the case name, which shows whether the wording
        // changed or another check answered first.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(ParticleConfig, LimitsAreAcceptedUpToTheirEdge) {
    auto keys = mediatest::gravityEmitter();
    keys["maxParticles"] = real(eng::ParticleLimits::kMaxParticles);
    eng::ParticleParseResult r = eng::parseParticleFile(plist(keys));
    ASSERT_TRUE(r.config) << r.error;
    // The literal pins the limit, so changing the constant has to be a deliberate step here too.
    EXPECT_EQ(r.config->maxParticles, 2000);
    // One more than the limit, 2001, is refused outright and not cut down to 2000.
    keys["maxParticles"] = real(eng::ParticleLimits::kMaxParticles + 1);
    EXPECT_FALSE(eng::parseParticleFile(plist(keys)).config);
}
