// The game's sounds as the player hears them: decoded by SDL2_mixer opened the way the engine's
// mixer backend opens it (44.1 kHz, 16-bit, stereo), plus the few measures the sound checks use.
#pragma once
#include <complex>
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
// The same for a file anywhere.
std::vector<float> decodeFile(const std::string& path, std::string& why);

double dbfs(double amplitude);
// Largest |sample| from index `from` on.
double peak(const std::vector<float>& s, size_t from = 0);
// Loudness as played, measured by libebur128 (ITU-R BS.1770: K-weighted, gated): the mixer plays
// a mono file on both speakers, so each measure hears `s` on two channels, which reads 3 LU louder
// than the file alone.
// Integrated loudness of the whole sound, in LUFS.
double integratedLufs(const std::vector<float>& s);
// Loudest momentary loudness (400 ms windows, every 10 ms), in LUFS. The window starts out
// silent, so a sound shorter than 400 ms counts as padded with silence: a short blip reads
// quieter than a held note of the same amplitude, as it sounds.
double maxMomentaryLufs(const std::vector<float>& s);
// True peak (4x oversampled) from index `from` on, as a linear amplitude (1 is full scale).
double truePeak(const std::vector<float>& s, size_t from = 0);
// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& a);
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
