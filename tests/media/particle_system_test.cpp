// Particle nodes: emission on the frame step, stop and reset, determinism, drawing, bad files.
#include <gtest/gtest.h>

#include "draw_support.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/texture_cache.h"
#include "engine/texture_loader.h"
#include "particle_files.h"
#include "test_support.h"

using mediatest::plist;
using mediatest::real;

namespace {

// A folder of particle files with the spark picture beside them, on the asset path.
struct ParticleFixture : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so every test gets its own folder.
    mediatest::TempDir assets;
    void SetUp() override {
        // Textures cached by an earlier test must go first, or its "spark.png" could stand in for
        // the one written below. The loader, the asset root and the picture all have to be in
        // place before a test creates a system.
        eng::TextureCache::instance().purge();
        eng::installSdlTextureLoader();
        eng::setAssetRoot(assets.path());
        eng::savePng(mediatest::solidImage(4, 4, eng::Color4B(255, 255, 255, 255)), assets.file("spark.png"), true);
        eng::useSeededRandom(99);
    }
    void TearDown() override {
        // The random source and the texture cache are shared by the process, so both are put back
        // for whichever test runs next.
        eng::useSystemRandom();
        eng::TextureCache::instance().purge();
    }
    void write(const std::string& name, const std::map<std::string, std::string>& keys) {
        mediatest::writeAll(assets.file(name), plist(keys));
    }
    // Steps the node by hand at 60 frames a second, so no stage is needed. Adding 0.5 rounds to
    // the nearest step: 0.6 * 60 may come out just under 36, and cutting it off would lose a
    // frame.
    static void run(eng::ParticleSystem* p, float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) p->update(1.f / 60);
    }
};

// Counts pixels in rows y0 up to but not including y1. The shift drops the lowest byte of the
// pixel value, and a pixel is lit when any of the other three is non-zero.
int litPixels(const eng::Image& img, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x)
            if ((img.pixel(x, y) >> 8) != 0) ++n;
    return n;
}

}  // namespace

TEST_F(ParticleFixture, EmitsAtMaxOverLifespanAndStaysUnderMax) {
    write("burst.plist", mediatest::gravityEmitter());  // 50 particles of 1 s: 50 per second
    eng::ParticleSystem* p = eng::ParticleSystem::create("burst.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isActive());
    EXPECT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getBlendMode(), eng::BlendMode::Additive);
    run(p, 0.5f);
    // Half a second at 50 per second gives 25; the margin of 2 allows for rounding at the frame
    // steps.
    EXPECT_NEAR(p->getParticleCount(), 25, 2);
    // After 3.5 seconds births and deaths balance, so the count has to stay close to the maximum
    // of 50 without passing it.
    run(p, 3.f);
    EXPECT_LE(p->getParticleCount(), 50);
    EXPECT_GE(p->getParticleCount(), 48);
}

TEST_F(ParticleFixture, StopLetsParticlesFinishAndResetStartsOver) {
    write("burst.plist", mediatest::gravityEmitter());
    eng::ParticleSystem* p = eng::ParticleSystem::create("burst.plist");
    run(p, 0.5f);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    int before = p->getParticleCount();
    // The clock now stands at 1.1 s. Particles born before 0.1 s are gone, while those born up to
    // 0.5 s are still alive.
    run(p, 0.6f);  // those born in the first 0.1 s have lived their second
    EXPECT_LT(p->getParticleCount(), before) << "no new ones, old ones dying";
    EXPECT_GT(p->getParticleCount(), 0);
    // At 1.6 s even the youngest, born at 0.5 s, has passed its one second of life.
    run(p, 0.5f);
    EXPECT_EQ(p->getParticleCount(), 0);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    run(p, 0.2f);
    EXPECT_GT(p->getParticleCount(), 0);
    // No step runs between this reset and the check, so the count must drop to zero at once and
    // not on the next update.
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0) << "reset drops the live particles";
}

TEST_F(ParticleFixture, FiniteDurationStopsByItself) {
    auto keys = mediatest::gravityEmitter();
    keys["duration"] = real(0.5);
    write("short.plist", keys);
    eng::ParticleSystem* p = eng::ParticleSystem::create("short.plist");
    // The system is checked at 0.4 s and 0.6 s, either side of its 0.5 s duration. By 1.7 s the
    // last particles, born at about 0.5 s, have died as well.
    run(p, 0.4f);
    EXPECT_TRUE(p->isActive());
    run(p, 0.2f);
    EXPECT_FALSE(p->isActive());
    run(p, 1.1f);
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleFixture, RunsOnTheDirectorsStepWhileOnStage) {
    write("burst.plist", mediatest::gravityEmitter());
    mediatest::DrawStage stage(100, 100, 100, 100);
    eng::ParticleSystem* p = eng::ParticleSystem::create("burst.plist");
    stage.scene->addChild(p, 1000);
    // Nothing here calls update directly: being in the running scene must be enough to be stepped,
    // with the same count as stepping by hand.
    stage.runner->advance(0.5f);
    EXPECT_NEAR(p->getParticleCount(), 25, 2);
}

TEST_F(ParticleFixture, SameSeedSameParticlesAndPixels) {
    auto keys = mediatest::gravityEmitter();
    // The wide variances make the random numbers matter; without them two runs would match
    // whatever the seed.
    keys["angleVariance"] = real(180);
    keys["speedVariance"] = real(50);
    keys["particleLifespanVariance"] = real(0.5);
    write("random.plist", keys);
    eng::Image pictures[2];
    int counts[2];
    for (int i = 0; i < 2; ++i) {
        // The seed is set again before each system is created, so both rounds draw the same
        // numbers from the start.
        eng::useSeededRandom(1234);
        mediatest::DrawStage stage(100, 100, 100, 100);
        eng::ParticleSystem* p = eng::ParticleSystem::create("random.plist");
        p->setPosition(50, 50);
        stage.scene->addChild(p);
        stage.runner->advance(0.7f);
        counts[i] = p->getParticleCount();
        pictures[i] = stage.frame();
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(pictures[0].rgba, pictures[1].rgba);
    // Two blank pictures would also be equal, so at least one pixel has to be lit.
    EXPECT_GT(litPixels(pictures[0], 0, 100), 0);
}

TEST_F(ParticleFixture, NegativeScaleYRainsDownward) {
    auto keys = mediatest::gravityEmitter();  // straight up at 100 units/s for 1 s
    // The rate stays at 20 / 0.4 = 50 per second. After 0.3 s the oldest particles have travelled
    // about 30 units, which keeps them on the 100 unit stage in either direction.
    keys["particleLifespan"] = real(0.4);
    keys["maxParticles"] = real(20);
    write("up.plist", keys);
    for (float scaleY : {1.f, -1.f}) {
        mediatest::DrawStage stage(100, 100, 100, 100);
        eng::ParticleSystem* p = eng::ParticleSystem::create("up.plist");
        p->setPosition(50, 50);
        p->setScaleY(scaleY);
        stage.scene->addChild(p);
        stage.runner->advance(0.3f);
        eng::Image img = stage.frame();
        // Image row 0 is the top. Rows 45 to 54 are left out because a particle 8 units wide that
        // has just been born at the centre reaches about 4 pixels to both sides.
        int above = litPixels(img, 0, 45), below = litPixels(img, 55, 100);
        if (scaleY > 0) {
            EXPECT_GT(above, 0);
            EXPECT_EQ(below, 0);
        } else {
            EXPECT_EQ(above, 0);
            EXPECT_GT(below, 0);
        }
    }
}

TEST_F(ParticleFixture, RadiusEmitterCirclesItsCentre) {
    auto keys = mediatest::gravityEmitter();
    keys["emitterType"] = real(1);
    // With both radii at 30 the distance from the centre stays constant. Particles start 8 units
    // across and reach about 4 inward, which leaves the centre clear.
    keys["maxRadius"] = real(30);
    keys["minRadius"] = real(30);
    keys["rotatePerSecond"] = real(90);
    // A variance of 180 either way spreads the particles round the whole circle.
    keys["angleVariance"] = real(180);
    write("ring.plist", keys);
    mediatest::DrawStage stage(100, 100, 100, 100);
    eng::ParticleSystem* p = eng::ParticleSystem::create("ring.plist");
    p->setPosition(50, 50);
    stage.scene->addChild(p);
    stage.runner->advance(0.5f);
    eng::Image img = stage.frame();
    EXPECT_GT(litPixels(img, 0, 100), 0);
    EXPECT_TRUE(mediatest::pixelIs(img, 50, 50, eng::Color4B(0, 0, 0, 255))) << "the ring leaves its centre dark";
}

TEST_F(ParticleFixture, EmbeddedPictureIsUsedWhenNoFileExists) {
    auto keys = mediatest::gravityEmitter();
    keys["textureFileName"] = "<string>not-shipped.png</string>";
    eng::Image img = mediatest::solidImage(2, 2, eng::Color4B(0, 255, 0, 255));
    keys["textureImageData"] = "<string>" + mediatest::base64(mediatest::gzip(eng::encodePng(img, true))) + "</string>";
    write("embedded.plist", keys);
    mediatest::WarnCapture warnings;
    eng::ParticleSystem* p = eng::ParticleSystem::create("embedded.plist");
    ASSERT_NE(p->getTexture(), nullptr);
    // The embedded picture is 2 pixels wide and the spark file 4, so the width shows which one was
    // taken.
    EXPECT_EQ(p->getTexture()->width(), 2);
    // The message is built only when the check fails, so front() is reached only with at least one
    // line present.
    EXPECT_TRUE(warnings.lines().empty()) << warnings.lines().front();
}

TEST_F(ParticleFixture, BadFilesGiveAnEmptySystemAndAWarningNamingTheFile) {
    auto bomb = mediatest::gravityEmitter();
    bomb["textureImageData"] = "<string>" + mediatest::base64(mediatest::gzip(std::string(32u << 20, 'a'))) + "</string>";
    auto many = mediatest::gravityEmitter();
    many["maxParticles"] = real(1e9);
    auto noPicture = mediatest::gravityEmitter();
    noPicture["textureFileName"] = "<string>nowhere.png</string>";
    // Written directly, because write() would wrap its entries in a complete plist.
    mediatest::writeAll(assets.file("garbage.plist"), "<plist><dict><key>");
    write("bomb.plist", bomb);
    write("many.plist", many);
    write("nopicture.plist", noPicture);
    // The names cover broken XML, an oversized picture, an impossible count, a valid file whose
    // texture cannot be found, and a file that was never written. Each must still give a node that
    // can be added, stepped and drawn with no effect.
    for (const char* name : {"garbage.plist", "bomb.plist", "many.plist", "nopicture.plist", "absent.plist"}) {
        mediatest::DrawStage stage(50, 50, 50, 50);
        // A new capture for each name makes sure that the warning belongs to this file.
        mediatest::WarnCapture warnings;
        eng::ParticleSystem* p = eng::ParticleSystem::create(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(warnings.any(name)) << name;
        EXPECT_FALSE(p->isActive()) << name;
        stage.scene->addChild(p);
        stage.runner->advance(0.5f);
        EXPECT_EQ(p->getParticleCount(), 0) << name;
        EXPECT_EQ(litPixels(stage.frame(), 0, 50), 0) << name;
    }
}

TEST(ParticleBlend, GlFactorPairsMapToRendererModes) {
    using eng::BlendMode;
    EXPECT_EQ(eng::ParticleSystem::blendModeFor(770, 771), BlendMode::Alpha);
    EXPECT_EQ(eng::ParticleSystem::blendModeFor(1, 771), BlendMode::PremultipliedAlpha);
    EXPECT_EQ(eng::ParticleSystem::blendModeFor(770, 1), BlendMode::Additive);
    EXPECT_EQ(eng::ParticleSystem::blendModeFor(1, 1), BlendMode::Additive);
    EXPECT_EQ(eng::ParticleSystem::blendModeFor(1, 0), BlendMode::None);
    // The same pair as in the first check, in hexadecimal: 0x0302 is 770 and 0x0303 is 771.
    EXPECT_EQ(eng::ParticleSystem::blendModeFor(0x0302, 0x0303), BlendMode::Alpha);
}

// The file name is used by no other test here, so its single warning cannot have been spent
// earlier.
TEST_F(ParticleFixture, AMissingFileIsNamedOnceHoweverOftenItIsAskedFor) {
    int warnings = 0;
    // Only lines that contain this file name are counted, so unrelated warnings do not disturb the
    // total.
    int sink = eng::addWarnSink([&](const std::string& line) {
        if (line.find("never-made.plist") != std::string::npos) ++warnings;
    });
    for (int i = 0; i < 3; ++i) {
        eng::ParticleSystem* p = eng::ParticleSystem::create("never-made.plist");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParticleCount(), 0);
    }
    eng::removeWarnSink(sink);
    EXPECT_EQ(warnings, 1);
}
