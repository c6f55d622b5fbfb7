// The game's sounds as the player hears them: decoded by SDL2_mixer opened the way the engine's
// mixer backend opens it (44.1 kHz, 16-bit, stereo), plus the few measures the sound checks use.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace assets_test {

constexpr int kRate = 44100;

// Opens the mixer for the lifetime of the object (any SDL audio driver will do: only decoding
// is used).
class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

private:
    bool ready_ = false;
    std::string error_;
};

// The left channel of the decoded file in [-1, 1), or empty with the reason in `why`.
std::vector<float> decodeSound(const std::string& name, std::string& why);

double dbfs(double amplitude);
// Largest |sample| from index `from` on.
double peak(const std::vector<float>& s, size_t from = 0);
// Loudness: the RMS of the loudest 400 ms, in dBFS (a shorter sound counts as padded with
// silence, so a short blip reads quieter than a held note of the same amplitude, as it sounds).
double loudnessDb(const std::vector<float>& s);
// RMS of the whole file, in dBFS.
double rmsDb(const std::vector<float>& s);
// Power-spectrum measures over the sound's loud part (frames within 30 dB of its loudest frame).
struct Spectrum {
    double centroidHz = 0;  // where the energy sits: low for thumps, high for hiss and bells
    double flatness = 0;    // 0 for a pure tone, towards 1 for white noise
};
Spectrum spectrum(const std::vector<float>& s);
// Number of attacks (notes, bursts, strokes): peaks of the spectral flux, at least 40 ms apart
// and at least 15 % of the strongest.
int onsets(const std::vector<float>& s);

}  // namespace assets_test
