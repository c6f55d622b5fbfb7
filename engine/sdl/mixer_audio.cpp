// The SDL2_mixer backend: music stream, cached decoded effects, ids mapped to mixer channels. A file
// still on its way (a web page's sounds come after its pictures) is not missing: an effect asked for
// meanwhile is dropped and the file is read when next asked for, and the music starts when it comes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

// Plays one music track and up to 32 overlapping effects through SDL_mixer. openMixerBackend()
// brings up SDL audio, then the mixer, and hands out a backend whose destructor takes both down
// again. An effect goes from load(), which keeps decoded chunks by file name, to a free channel;
// owner_ and gain_ are indexed by that channel, so stopping by id and later volume changes can
// find it.
constexpr int kChannels = 32;  // more effects at once than any scene starts

class MixerBackend : public AudioBackend {
public:
    MixerBackend() : owner_(kChannels, 0), gain_(kChannels, 1.f) {}

    ~MixerBackend() override {
        // Playback stops before the memory it reads is freed, and the chunks and music go while
        // the device is still open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& entry : chunks_)
            if (entry.second) Mix_FreeChunk(entry.second);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) override {
        stopMusic();
        std::string path = findAsset(file);
        if (path.empty() && assetComing(file)) {
            comingMusic_ = file;
            comingLoop_ = loop;
            return;
        }
        music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
        if (!music_) {
            warnOnce(file, path.empty() ? "not found" : Mix_GetError());
            return;
        }
        // 0 plays once, -1 forever.
        Mix_PlayMusic(music_, loop ? -1 : 0);
    }

    void stopMusic() override {
        comingMusic_.clear();
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void setMusicVolume(float volume) override { Mix_VolumeMusic(int(volume * MIX_MAX_VOLUME + 0.5f)); }

    // The mixer cannot change pitch; effects play at their own speed whatever pitch asks.
    void playEffect(unsigned id, const std::string& file, bool loop, float, float pan, float gain) override {
        Mix_Chunk* chunk = load(file);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return;  // every voice busy: the effect is dropped
        owner_[channel] = id;
        gain_[channel] = gain;
        // A channel keeps the volume of the effect it played before, so it is set anew for each
        // start.
        applyVolume(channel);
        // The side panned away from gets quieter while the other stays at 255: pan 0.5 gives left
        // 127 and right 255, pan 0 gives 255 on both.
        int left = int(std::min(255.f, 255.f * (1.f - pan)));
        int right = int(std::min(255.f, 255.f * (1.f + pan)));
        Mix_SetPanning(channel, Uint8(left), Uint8(right));
    }

    void stopEffect(unsigned id) override {
        // owner_ is not cleared when an effect ends, so Mix_Playing tells a sounding effect from a
        // leftover id.
        for (int c = 0; c < kChannels; ++c)
            if (owner_[c] == id && Mix_Playing(c)) Mix_HaltChannel(c);
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        for (int c = 0; c < kChannels; ++c) applyVolume(c);
    }

    void preloadEffect(const std::string& file) override { load(file); }

    // The music volume is the mixer's own, kept while nothing plays, so the music starts at it.
    void assetsArrived() override {
        if (comingMusic_.empty() || findAsset(comingMusic_).empty()) return;
        const std::string file = comingMusic_;
        playMusic(file, comingLoop_);
    }

private:
    void applyVolume(int channel) {
        // Adding 0.5 rounds to the nearest step: effects volume 0.5 with gain 0.6 is 38.4 of 128,
        // so 38.
        Mix_Volume(channel, int(effectsVolume_ * gain_[channel] * MIX_MAX_VOLUME + 0.5f));
    }

    // Decoded once per file; a file that fails is remembered as null and warned about once. One still
    // on its way is neither: it is looked for again next time.
    Mix_Chunk* load(const std::string& file) {
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        std::string path = findAsset(file);
        if (path.empty() && assetComing(file)) return nullptr;
        Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (!chunk) warnOnce(file, path.empty() ? "not found" : Mix_GetError());
        chunks_[file] = chunk;
        return chunk;
    }

    void warnOnce(const std::string& file, const char* why) {
        if (warned_.insert(file).second) warn("audio", "cannot play %s: %s", file.c_str(), why);
    }

    Mix_Music* music_ = nullptr;
    std::string comingMusic_;  // asked for while its file was on its way
    bool comingLoop_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> owner_;  // effect id last started on each channel
    std::vector<float> gain_;
    float effectsVolume_ = 1.f;
    std::set<std::string> warned_;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn("audio", "no audio device (%s); sounds are only recorded", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn("audio", "no audio device (%s); sounds are only recorded", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer starts with 8 channels; this raises it to the size of owner_ and gain_, so the
    // channel numbers it picks index both.
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerBackend>();
}

}  // namespace eng
