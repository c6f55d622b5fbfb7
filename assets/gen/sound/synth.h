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
    // How a sound's level is read: an effect by its loudest moment, the tune over its whole length.
    enum class Measure { MaxMomentary, Integrated };
    // Levels the sound for the game's mix: scales it until `measure` reads `lufs` as played (see
    // loudness.h), holds every peak under `ceiling` with a smooth look-ahead limiter, and fades the
    // first 2 ms in and the last `fadeSec` out, so it starts and ends at rest.
    void level(Measure measure, double lufs, double ceiling, double fadeSec = 0.02);
    // Scales the sound until `measure` reads `lufs`, by gain alone: nothing is limited or faded.
    void scaleTo(Measure measure, double lufs);
    // Makes the buffer one pass of a loop `length` samples long: whatever rings on past the end
    // is added back onto the start, where the next pass plays it.
    void wrap(size_t length);

private:
    std::vector<float> s_;
};

double midiHz(double note);
// Gain that holds |s| under `ceiling`: it dips a few milliseconds ahead of each peak and
// recovers over about 60 ms, so the limiting neither clicks nor pumps.
void limit(std::vector<float>& s, double ceiling);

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
// Brass note: a sawtooth-like stack of harmonics that brightens as it speaks, with a late
// vibrato, for fanfares.
void brass(Mix& m, double t0, double hz, double dur, double amp);
// Rubber squeak: a bright tone whose pitch wobbles quickly and climbs through the stroke.
void squeak(Mix& m, double t0, double hz, double dur, double amp);
// A hollow wooden knock: a pitched thump dying away at `decay` (1/s) and a short noise click.
void knock(Mix& m, double t0, double hz, double amp, double decay = 38);

}  // namespace gen
