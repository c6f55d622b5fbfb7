// RecordingAudioBackend: the event list headless runs and tests read back.
#include "engine/audio.h"

namespace eng {

// Turns each audio call into an AudioEvent and appends it to events, without playing any sound.
// The public calls fill in the fields that matter for their kind, leave the others at their
// defaults, and pass through add, which keeps the list in call order and bounded.
void RecordingAudioBackend::add(AudioEvent e) {
    // At the limit the oldest half goes in one step, so the shifting cost is not paid on each
    // call. With a limit of 1000, the next event leaves 501.
    if (events.size() >= kMaxEvents) events.erase(events.begin(), events.begin() + kMaxEvents / 2);
    events.push_back(std::move(e));
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    AudioEvent e;
    e.kind = AudioEvent::Kind::PlayMusic;
    e.file = file;
    e.loop = loop;
    add(e);
}

void RecordingAudioBackend::stopMusic() {
    AudioEvent e;
    e.kind = AudioEvent::Kind::StopMusic;
    add(e);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    AudioEvent e;
    e.kind = AudioEvent::Kind::MusicVolume;
    e.volume = volume;
    add(e);
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                                       float gain) {
    AudioEvent e;
    e.kind = AudioEvent::Kind::PlayEffect;
    e.file = file;
    e.id = id;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.volume = gain;
    add(e);
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    AudioEvent e;
    e.kind = AudioEvent::Kind::StopEffect;
    e.id = id;
    add(e);
}

void RecordingAudioBackend::stopAllEffects() {
    AudioEvent e;
    e.kind = AudioEvent::Kind::StopAllEffects;
    add(e);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    AudioEvent e;
    e.kind = AudioEvent::Kind::EffectsVolume;
    e.volume = volume;
    add(e);
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
    AudioEvent e;
    e.kind = AudioEvent::Kind::Preload;
    e.file = file;
    add(e);
}

}  // namespace eng
