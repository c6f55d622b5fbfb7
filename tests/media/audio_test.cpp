// Audio: the recording backend's event list, ids, volumes, trace lines and the device fallback.
#include <gtest/gtest.h>

#include <functional>

#include <cstdlib>
#include <set>

#include <SDL2/SDL_mixer.h>

#include "engine/audio.h"
#include "engine/files.h"
#include "test_support.h"

using Kind = eng::AudioEvent::Kind;
using mediatest::WarnCapture;

namespace {

// Drives the process-wide audio engine through its public calls and checks the outcome in two
// ways. In recording mode each test reads the recorder's event list, the trace lines or the
// captured warnings. The device tests open SDL's dummy driver, where no recorder exists, and ask
// SDL_mixer itself what is playing. Since the engine is shared, the fixture resets it before and
// after every test, and tests that opened a device go back to recording at their end.
struct AudioFixture : ::testing::Test {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    void SetUp() override { audio.reset(); }
    void TearDown() override { audio.reset(); }
    const std::vector<eng::AudioEvent>& events() { return audio.recorder()->events; }
};

// A short mono 16-bit WAV of silence.
std::string silentWav() {
    // 800 samples at 8000 a second last 0.1 s, so a test that needs the sound to be still running
    // has to loop it or look at once.
    const uint32_t samples = 800, rate = 8000;
    std::string w = "RIFF";
    // Appends the lowest byte first, as WAV wants: 8000 is 0x1F40 and goes out as 40 1F 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char(v >> (8 * i)); };
    auto u16 = [&](uint16_t v) { w += char(v); w += char(v >> 8); };
    // The RIFF size leaves out its own eight-byte header: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data header make 36, plus 1600 bytes of samples gives 1636.
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    // A 16-byte format chunk: PCM, one channel, 8000 samples and 16000 bytes a second, 2 bytes per
    // sample frame, 16 bits.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    w += "data";
    u32(samples * 2);
    w += std::string(samples * 2, '\0');
    return w;
}

// The assets read from `tmp`, with `coming` telling which of them are still on their way, until
// the end of the test.
struct ComingFiles {
    // The check is kept by the engine's file code after this returns, so whatever the callable
    // captures by reference must be declared before this object and so outlive it.
    ComingFiles(const mediatest::TempDir& tmp, std::function<bool(const std::string&)> coming) {
        eng::setAssetRoot(tmp.path());
        eng::setAssetComingCheck(std::move(coming));
    }
    // Takes the check away while the variables it refers to still exist. The asset root stays as
    // it was set.
    ~ComingFiles() { eng::setAssetComingCheck(nullptr); }
};

// SDL's dummy audio device, which plays nothing but keeps the mixer's state: false without one.
bool openDummyDevice() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver name has to be in the environment while the device opens. It is removed right
    // after, so it cannot steer a later open.
    const bool opened = eng::AudioEngine::getInstance().openDevice();
    ::unsetenv("SDL_AUDIODRIVER");
    return opened;
}

}  // namespace

TEST_F(AudioFixture, EffectIdsAreUniqueAndNeverZero) {
    std::set<unsigned> ids;
    for (int i = 0; i < 50; ++i) {
        unsigned id = audio.playEffect("sparkle.mp3", false, 1.f, 0.f, 1.f);
        EXPECT_NE(id, 0u);
        // insert reports false in its second member when the id is already in the set, which
        // catches a repeat from any earlier request, not just the last one.
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " reused";
    }
    EXPECT_EQ(events().size(), 50u);
    EXPECT_EQ(events().back().kind, Kind::PlayEffect);
    EXPECT_EQ(events().back().file, "sparkle.mp3");
}

TEST_F(AudioFixture, StoppingStaleOrZeroIdsIsHarmless) {
    unsigned id = audio.playEffect("TapButton63.mp3");
    audio.stopEffect(id);
    audio.stopEffect(id);
    audio.stopEffect(0);
    audio.stopEffect(987654);
    audio.stopAllEffects();
    std::vector<Kind> kinds;
    for (const auto& e : events()) kinds.push_back(e.kind);
    // Six calls leave five events: the second stop of the same id and the stop of an id never
    // handed out are both recorded, while the stop of 0 leaves no trace.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PlayEffect, Kind::StopEffect, Kind::StopEffect, Kind::StopEffect,
                                        Kind::StopAllEffects}))
        << "0 is nobody's id, so nothing is stopped for it";
    EXPECT_EQ(events()[1].id, id);
    EXPECT_EQ(events()[3].id, 987654u);
}

TEST_F(AudioFixture, VolumesAreRecordedClampedAndReadBack) {
    audio.playBackgroundMusic("SparklehomeBackground.mp3", true);
    audio.setBackgroundMusicVolume(0.f);
    audio.setEffectsVolume(0.f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.f);
    // Out-of-range values are pulled to the nearest end of 0 to 1: 1.5 becomes 1 and -2 becomes 0.
    // The events checked below hold the clamped values, not the ones asked for.
    audio.setBackgroundMusicVolume(1.5f);
    audio.setEffectsVolume(-2.f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.f);
    // The effects volume is 0 at this point, yet the event must show 0.25: the recorded gain is
    // the request's own and is not multiplied by the overall volume.
    audio.playEffect("camera.mp3", true, 1.f, 0.f, 0.25f);
    audio.stopBackgroundMusic();

    // Stops the test here on a wrong count, because the lines below index up to 6. Reading a
    // volume back adds no event.
    ASSERT_EQ(events().size(), 7u);
    EXPECT_EQ(events()[0].kind, Kind::PlayMusic);
    EXPECT_TRUE(events()[0].loop);
    EXPECT_EQ(events()[1].kind, Kind::MusicVolume);
    EXPECT_EQ(events()[1].volume, 0.f);
    EXPECT_EQ(events()[2].kind, Kind::EffectsVolume);
    EXPECT_EQ(events()[3].volume, 1.f);
    EXPECT_EQ(events()[4].volume, 0.f);
    EXPECT_EQ(events()[5].kind, Kind::PlayEffect);
    EXPECT_TRUE(events()[5].loop);
    EXPECT_EQ(events()[5].volume, 0.25f) << "an effect's event carries its gain";
    EXPECT_EQ(events()[6].kind, Kind::StopMusic);
}

TEST_F(AudioFixture, TraceGetsOneLinePerRequest) {
    std::vector<std::string> lines;
    audio.setAudioTrace([&](const std::string& l) { lines.push_back(l); });
    unsigned id = audio.playEffect("Sparkle73.mp3");
    audio.stopEffect(id);
    audio.setEffectsVolume(0.5f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "audio: play Sparkle73.mp3 id " + std::to_string(id));
    EXPECT_EQ(lines[1], "audio: stop id " + std::to_string(id));
    EXPECT_EQ(lines[2], "audio: effects volume 0.50");
}

TEST_F(AudioFixture, NoDeviceFallsBackToRecordingWithOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing must start before the open, since that call is what gives the warning.
    WarnCapture warnings;
    EXPECT_FALSE(audio.openDevice());
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(warnings.lines().size(), 1u);
    EXPECT_TRUE(warnings.any("[audio] no audio device"));
    // Has to be fatal: events() dereferences the recorder, which would be null had a device been
    // opened.
    ASSERT_NE(audio.recorder(), nullptr);
    unsigned id = audio.playEffect("sparkle.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(AudioFixture, MixerBackendPlaysAndStopsEffectsOnADummyDevice) {
    mediatest::TempDir tmp;
    mediatest::writeAll(tmp.file("blip.wav"), silentWav());
    eng::setAssetRoot(tmp.path());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool opened = audio.openDevice();
    ::unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "this SDL has no dummy audio driver";
    EXPECT_EQ(audio.recorder(), nullptr);
    WarnCapture warnings;
    audio.preloadEffect("blip.wav");
    // Looped, so this 0.1 s sound cannot run out by itself before stopEffect is called for it.
    unsigned a = audio.playEffect("blip.wav", true, 1.f, -1.f, 0.5f);
    unsigned b = audio.playEffect("blip.wav", false, 1.f, 1.f, 1.f);
    EXPECT_NE(a, b);
    audio.setEffectsVolume(0.3f);
    audio.stopEffect(a);
    audio.stopEffect(a);
    audio.stopEffect(0);
    audio.stopAllEffects();
    EXPECT_TRUE(warnings.lines().empty());
    // Asked for twice with one warning expected, so a game that repeats a request for a missing
    // sound does not flood its log.
    unsigned c = audio.playEffect("missing.mp3");
    audio.playEffect("missing.mp3");
    EXPECT_NE(c, 0u) << "a missing file still gets an id";
    EXPECT_EQ(warnings.lines().size(), 1u) << "a missing file is reported once";
    audio.playBackgroundMusic("blip.wav", true);
    audio.stopBackgroundMusic();
    audio.useRecording();
    EXPECT_NE(audio.recorder(), nullptr);
}

// The launch asks for its music before a window run opens the sound device; it must carry over.
TEST_F(AudioFixture, MusicAskedForBeforeTheDeviceOpensPlaysOnIt) {
    mediatest::TempDir tmp;
    mediatest::writeAll(tmp.file("tune.wav"), silentWav());
    eng::setAssetRoot(tmp.path());
    // Asked for while the engine is still recording. It loops, so the short tune cannot end
    // between the open and the check that it plays.
    audio.playBackgroundMusic("tune.wav", true);
    if (!openDummyDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.useRecording();
}

// A web page writes its sounds after the title's pictures: a file still on its way is no warning,
// an effect asked for meanwhile is dropped (not played late), and music asked for meanwhile starts
// when its file comes, at the volume set in between. Once nothing is on its way, a missing file is
// missing again and warned about once.
TEST_F(AudioFixture, SoundFilesThatArriveLaterAreTakenWhenTheyCome) {
    mediatest::TempDir tmp;
    std::set<std::string> coming = {"tune.wav", "blip.wav", "other.wav"};
    // The lambda looks into the set at each call, so emptying the set later changes the answer
    // without installing a new check.
    ComingFiles files(tmp, [&coming](const std::string& name) { return coming.count(name) > 0; });
    if (!openDummyDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    WarnCapture warnings;

    audio.playBackgroundMusic("tune.wav", true);
    audio.setBackgroundMusicVolume(0.25f);
    audio.playEffect("blip.wav");
    audio.playEffect("blip.wav", true);
    audio.preloadEffect("other.wav");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Channel -1 makes the mixer count the playing channels over all of them. Neither the plain
    // nor the looped effect may hold one.
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.assetsArrived();  // nothing has come yet
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // The files are written before the set is emptied. The other order would leave a moment when a
    // name is neither on its way nor present, which counts as missing.
    mediatest::writeAll(tmp.file("tune.wav"), silentWav());
    mediatest::writeAll(tmp.file("blip.wav"), silentWav());
    mediatest::writeAll(tmp.file("other.wav"), silentWav());
    coming.clear();
    audio.assetsArrived();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music starts when its file comes";
    // Passing -1 reads the music volume without changing it. The mixer's full volume is 128, so
    // 0.25 gives 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "at the volume set while it was on its way";
    EXPECT_EQ(Mix_Playing(-1), 0) << "effects asked for before their files came are dropped";
    // This file was preloaded while still on its way, so the failed preload must not have marked
    // it as missing for good.
    audio.playEffect("other.wav");
    EXPECT_EQ(Mix_Playing(-1), 1) << "a file that came is played when next asked for";
    EXPECT_TRUE(warnings.lines().empty()) << "a file on its way is no warning";

    // This name was never in the set, so it takes the missing-file path even in a test where other
    // files came late.
    audio.playEffect("gone.wav");
    audio.playEffect("gone.wav");
    EXPECT_EQ(warnings.lines().size(), 1u) << "a missing file is still reported once";
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.useRecording();
}

// Music stopped (or replaced) while its file is on its way does not start when the file comes.
TEST_F(AudioFixture, MusicStoppedBeforeItsFileCameStaysStopped) {
    mediatest::TempDir tmp;
    bool tuneComing = true;
    ComingFiles files(tmp, [&tuneComing](const std::string& name) { return tuneComing && name == "tune.wav"; });
    if (!openDummyDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    audio.playBackgroundMusic("tune.wav", true);
    // The stop has to cancel the waiting request as well, as there is no playing music for it to
    // halt yet.
    audio.stopBackgroundMusic();
    mediatest::writeAll(tmp.file("tune.wav"), silentWav());
    tuneComing = false;
    // The file is now present and no longer on its way, so only the earlier stop can keep the
    // music silent.
    audio.assetsArrived();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.useRecording();
}
