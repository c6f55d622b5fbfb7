// Decoding and measuring the game's sounds (see decoded_sound.h).
#include "decoded_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>

#include "manifest.h"

namespace assets_test {

// Turns sound files into mono float samples and measures them. Decoding goes through SDL_mixer,
// which converts a file to the format of the open device, so a Mixer must be ready before
// decodeFile runs. The samples then travel as a plain vector to the measures, which share no
// state: loudness and true peak feed them to libebur128 through Meter, while spectrum and onsets
// cut them into Hann-windowed frames for fft.
Mixer::Mixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error_ = Mix_GetError();
        return;
    }
    ready_ = true;
}

Mixer::~Mixer() {
    if (ready_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<float> decodeSound(const std::string& name, std::string& why) { return decodeFile(assetPath(name), why); }

std::vector<float> decodeFile(const std::string& path, std::string& why) {
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        why = Mix_GetError();
        return {};
    }
    const int16_t* p = reinterpret_cast<const int16_t*>(c->abuf);
    // alen counts bytes and a stereo 16-bit frame takes 4, so 4000 bytes give 1000 samples. Left
    // and right alternate, hence the even indices below.
    std::vector<float> left(c->alen / 4);
    for (size_t i = 0; i < left.size(); ++i) left[i] = float(p[2 * i]) / 32768.0f;
    Mix_FreeChunk(c);
    return left;
}

// The floor keeps the logarithm finite: an amplitude of 0 reads -180 dB.
double dbfs(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double peak(const std::vector<float>& s, size_t from) {
    double m = 0;
    for (size_t i = from; i < s.size(); ++i) m = std::max(m, double(std::fabs(s[i])));
    return m;
}

namespace {

constexpr double kSilentLufs = -200;

// libebur128's meter, fed a mono sound on each of its channels (two for loudness as played; the
// speakers carry the same samples, so one is enough for a peak).
class Meter {
public:
    Meter(int mode, unsigned channels = 2) : channels_(channels), state_(ebur128_init(channels, kRate, mode)) {}
    ~Meter() { ebur128_destroy(&state_); }
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    void add(const std::vector<float>& s, size_t from, size_t to) {
        // libebur128 takes interleaved floats but counts frames: 441 samples on two channels make
        // 882 floats and a count of 441.
        std::vector<float> frames(channels_ * (to - from));
        for (size_t i = from; i < to; ++i)
            for (unsigned c = 0; c < channels_; ++c) frames[channels_ * (i - from) + c] = s[i];
        ebur128_add_frames_float(state_, frames.data(), to - from);
    }
    double integrated() { return read(ebur128_loudness_global); }
    double momentary() { return read(ebur128_loudness_momentary); }
    double truePeak() {
        double out = 0;
        return ebur128_true_peak(state_, 0, &out) == EBUR128_SUCCESS ? out : 0;
    }

private:
    double read(int (*measure)(ebur128_state*, double*)) {
        double out = kSilentLufs;
        // Silence measures as minus infinity; the finite floor keeps later comparisons usable.
        if (measure(state_, &out) != EBUR128_SUCCESS || !std::isfinite(out)) return kSilentLufs;
        return std::max(out, kSilentLufs);
    }
    unsigned channels_;
    ebur128_state* state_;
};

}  // namespace

double integratedLufs(const std::vector<float>& s) {
    Meter m(EBUR128_MODE_I);
    m.add(s, 0, s.size());
    return m.integrated();
}

double maxMomentaryLufs(const std::vector<float>& s) {
    Meter m(EBUR128_MODE_M);
    double best = kSilentLufs;
    // Feeds 441 samples at a time and reads the meter after each step, because it reports just the
    // latest 400 ms. The last step may be shorter.
    for (size_t at = 0; at < s.size(); at += kRate / 100) {
        m.add(s, at, std::min(s.size(), at + kRate / 100));
        best = std::max(best, m.momentary());
    }
    return best;
}

double truePeak(const std::vector<float>& s, size_t from) {
    if (from >= s.size()) return 0;
    Meter m(EBUR128_MODE_TRUE_PEAK, 1);
    m.add(s, from, s.size());
    return m.truePeak();
}

void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the values in bit-reversed order. j counts along with i but carries from the top bit
    // down: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7. The i < j test swaps each pair once; without it
    // a second swap would undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges neighbouring transforms of len / 2 into one of len, with z stepping round the unit
    // circle. The result is not scaled by 1 / n.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> z = 1;
            for (size_t k = 0; k < len / 2; ++k, z *= w) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * z;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

Spectrum spectrum(const std::vector<float>& s) {
    const size_t n = 2048, hop = 1024;
    std::vector<double> energy;
    for (size_t start = 0; start + n <= s.size(); start += hop) {
        double e = 0;
        for (size_t i = 0; i < n; ++i) e += double(s[start + i]) * s[start + i];
        energy.push_back(e);
    }
    if (energy.empty()) return {};
    const double loudest = *std::max_element(energy.begin(), energy.end());
    std::vector<double> power(n / 2, 0.0);
    std::vector<std::complex<double>> buf(n);
    for (size_t f = 0; f < energy.size(); ++f) {
        // The energies are sums of squares, so a factor of 1e-3 is 30 dB.
        if (energy[f] < loudest * 1e-3) continue;
        for (size_t i = 0; i < n; ++i) buf[i] = s[f * hop + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / n));
        fft(buf);
        for (size_t k = 0; k < n / 2; ++k) power[k] += std::norm(buf[k]);
    }
    const double binHz = double(kRate) / n;
    double total = 0, moment = 0, logSum = 0;
    size_t bins = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        const double hz = double(k) * binHz;
        total += power[k];
        moment += power[k] * hz;
        // The centroid takes in the bins outside this band too; flatness is limited to it.
        if (hz < 200 || hz > 12000) continue;
        logSum += std::log(power[k] + 1e-30);
        ++bins;
    }
    double bandSum = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        const double hz = double(k) * binHz;
        if (hz >= 200 && hz <= 12000) bandSum += power[k];
    }
    Spectrum out;
    out.centroidHz = total > 0 ? moment / total : 0;
    // Geometric mean over arithmetic mean of the band's bins: equal powers give 1, while powers of
    // 1 and 9 give 3 / 5 = 0.6.
    out.flatness = bandSum > 0 ? std::exp(logSum / double(bins)) / (bandSum / double(bins)) : 0;
    return out;
}

int onsets(const std::vector<float>& s) {
    // Spectral flux: a new note or burst brings energy into bins that were quiet a frame before,
    // even while the earlier notes still ring.
    const size_t n = 1024, hop = kRate / 100;
    std::vector<double> flux;
    std::vector<double> before(n / 2, 0.0);
    std::vector<std::complex<double>> buf(n);
    // Each frame is centred on sample `start`, with zeros beyond the sound's ends. The first frame
    // is compared with silence, so an attack at sample 0 still counts as a rise.
    for (size_t start = 0; start + n <= s.size() + n / 2; start += hop) {
        for (size_t i = 0; i < n; ++i) {
            const size_t at = start + i;
            const double v = at >= n / 2 && at - n / 2 < s.size() ? s[at - n / 2] : 0.0;
            buf[i] = v * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / n));
        }
        fft(buf);
        double rise = 0;
        for (size_t k = 0; k < n / 2; ++k) {
            const double m = std::abs(buf[k]);
            rise += std::max(0.0, m - before[k]);
            before[k] = m;
        }
        flux.push_back(rise);
    }
    if (flux.empty()) return 0;
    const double strongest = *std::max_element(flux.begin(), flux.end());
    int count = 0;
    size_t last = 0;
    for (size_t i = 0; i < flux.size(); ++i) {
        bool localPeak = flux[i] >= 0.15 * strongest;
        // Just a larger neighbour within three frames rules a peak out, so equal ones both pass;
        // the spacing test below then keeps the earlier. With equal peaks at frames 10 and 13, 13
        // is dropped.
        for (size_t k = i >= 3 ? i - 3 : 0; k <= std::min(flux.size() - 1, i + 3) && localPeak; ++k)
            if (k != i && flux[k] > flux[i]) localPeak = false;
        if (localPeak && (count == 0 || i >= last + 4)) {
            ++count;
            last = i;
        }
    }
    return count;
}

}  // namespace assets_test
