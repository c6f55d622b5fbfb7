// The game's sound: one looping music track and short effects addressed by id. A device backend
// plays them; a recording backend (headless runs, tests, machines without sound) only lists them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What the audio layer was asked to do, as the recording backend keeps it.
struct AudioEvent {
    enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects, EffectsVolume, Preload };
    Kind kind = Kind::PlayEffect;
    std::string file;   // play/preload: the asset name as the game gave it
    unsigned id = 0;    // PlayEffect/StopEffect
    float volume = 0;   // MusicVolume/EffectsVolume: the new volume; PlayEffect: its gain
    bool loop = false;
    float pitch = 1, pan = 0;
};

// Where sound requests go. Ids are chosen by AudioEngine; a backend only maps them to voices.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // Files that were on their way (assetComing) may be here now: music waiting for its file starts.
    virtual void assetsArrived() {}
};

// Keeps every request in order, plays nothing. Public so tests can read what was played.
class RecordingAudioBackend : public AudioBackend {
public:
    // Past this many events the oldest half is dropped, so endless monkey runs stay bounded.
    static constexpr size_t kMaxEvents = 100000;
    std::vector<AudioEvent> events;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;

private:
    void add(AudioEvent e);
};

// Plays through SDL2_mixer; null (after one warning) when no audio device can be opened.
std::unique_ptr<AudioBackend> openMixerBackend();

class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Switches to the sound device; without one, stays on (or falls back to) the recording backend
    // with one warning. Music asked for before the switch starts on the device. Returns whether a
    // device is playing.
    bool openDevice();
    // Drops the device (if any) and records from now on, with an empty event list.
    void useRecording();
    // The recording backend in use, or null while a device plays.
    RecordingAudioBackend* recorder() const;

    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Starts an effect; the id (never 0) addresses it until it ends. Unknown files still get an id.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    // Stale ids, ids of finished effects and 0 are harmless.
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    // The host has written files that were on their way: music asked for before its file came
    // starts now, at the volumes set meanwhile. Effects asked for before their files came were
    // dropped, not kept for later.
    void assetsArrived();

    // Receives one line per request ("audio: play <file> id <n>"...), for the player's trace option.
    void setAudioTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

    // Back to the first state: recording backend, volumes 1, ids from 1, no trace.
    void reset();

private:
    AudioEngine();
    void trace(const std::string& line) const;

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.f, effectsVolume_ = 1.f;
    unsigned nextId_ = 1;
    std::string musicFile_;  // the music asked for and not stopped, replayed when a device opens
    bool musicLoop_ = false;
    std::function<void(const std::string&)> trace_;
};

}  // namespace eng
