// A small synthesiser for the game's sound effects and tune: a mono mix buffer and a handful of
// voices (bells, plucks, blips, noise bursts) with envelopes and simple filters. Everything is
// deterministic: the noise comes from a fixed-seed generator.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gen {

constexpr int kRate = 44100;

class Mix {
public:
    explicit Mix(double seconds) : s_(size_t(seconds * kRate), 0.0f) {}
    std::vector<float>& samples() { return s_; }
    size_t size() const { return s_.size(); }
    // Adds v at sample i, growing the buffer when needed.
    void add(size_t i, float v) {
        if (i >= s_.size()) s_.resize(i + 1, 0.0f);
        s_[i] += v;
    }
    // Scales to the given peak and fades the last `fadeSec` to silence.
    void finish(double peak = 0.85, double fadeSec = 0.02);

private:
    std::vector<float> s_;
};

double midiHz(double note);

// Bell: a decaying FM tone, bright at the start and mellow as it rings out.
void bell(Mix& m, double t0, double hz, double dur, double amp, double brightness = 1.0);
// Mallet pluck (marimba-like): a sine with a quickly fading octave partial.
void pluck(Mix& m, double t0, double hz, double dur, double amp);
// Soft pad note with a slow attack and release.
void pad(Mix& m, double t0, double hz, double dur, double amp);
// Tone whose pitch glides from hz0 to hz1; wave 0 sine, 1 triangle, 2 square.
void glide(Mix& m, double t0, double hz0, double hz1, double dur, double amp, int wave = 0);
// Noise burst with an attack/decay envelope, band-limited by a low-pass and a high-pass
// cut-off (0 leaves that side open).
void noise(Mix& m, double t0, double dur, double amp, double lowPassHz, double highPassHz,
           double attack = 0.002, uint32_t seed = 1);
// A hollow wooden knock: a pitched thump and a short noise click.
void knock(Mix& m, double t0, double hz, double amp);

}  // namespace gen
