// AudioEngine: ids, volumes and the choice between the sound device and the recorder.
#include <algorithm>
#include <cstdio>

#include "engine/audio.h"
#include "engine/log.h"

namespace eng {
namespace {

// Keeps a volume within 0 to 1: 1.7 becomes 1 and -0.2 becomes 0. Both stored volumes and each
// effect's gain pass through here.
float clampVolume(float v) { return std::clamp(v, 0.f, 1.f); }

std::string formatVolume(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

}  // namespace

// Starting with a recorder means backend_ is never null, so the methods below call it without a
// check.
AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

bool AudioEngine::openDevice() {
    // No recorder means a device backend is already in place, so a second call leaves it and its
    // sounds alone.
    if (!recorder()) return true;
    std::unique_ptr<AudioBackend> device = openMixerBackend();
    if (!device) return false;  // openMixerBackend said why
    // The recorder is given up only once the device has opened. The new backend knows nothing of
    // earlier calls, so it gets the stored volumes first and then the current music, which thus
    // starts at the right loudness. Effects asked for earlier are not replayed.
    backend_ = std::move(device);
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    if (!musicFile_.empty()) backend_->playMusic(musicFile_, musicLoop_);
    return true;
}

void AudioEngine::useRecording() { backend_ = std::make_unique<RecordingAudioBackend>(); }

RecordingAudioBackend* AudioEngine::recorder() const {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioEngine::trace(const std::string& line) const {
    if (trace_) trace_(line);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    trace("audio: music " + file + (loop ? " loop" : ""));
    musicFile_ = file;
    musicLoop_ = loop;
    backend_->playMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    trace("audio: stop music");
    // An empty name tells openDevice() that there is no music to start again.
    musicFile_.clear();
    backend_->stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    trace("audio: music volume " + formatVolume(musicVolume_));
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    trace("audio: effects volume " + formatVolume(effectsVolume_));
    backend_->setEffectsVolume(effectsVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextId_++;
    // After id 4294967295 a 32-bit counter wraps to 0 and is moved on to 1.
    if (nextId_ == 0) nextId_ = 1;  // 0 stays the "no effect" id even after wrapping
    trace("audio: play " + file + " id " + std::to_string(id));
    backend_->playEffect(id, file, loop, pitch, std::clamp(pan, -1.f, 1.f), clampVolume(gain));
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    trace("audio: stop id " + std::to_string(id));
    // The check comes after the trace, so a stop of id 0 is still traced but does not reach the
    // backend.
    if (id == 0) return;
    backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    trace("audio: stop all");
    backend_->stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& file) { backend_->preloadEffect(file); }

void AudioEngine::assetsArrived() { backend_->assetsArrived(); }

void AudioEngine::reset() {
    backend_ = std::make_unique<RecordingAudioBackend>();
    musicVolume_ = effectsVolume_ = 1.f;
    // Ids start over, so a run after a reset hands out the same ones as a fresh start.
    nextId_ = 1;
    musicFile_.clear();
    musicLoop_ = false;
    trace_ = nullptr;
}

}  // namespace eng
