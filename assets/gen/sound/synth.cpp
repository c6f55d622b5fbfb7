// A small deterministic synthesiser (see synth.h).
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "loudness.h"

namespace gen {

namespace {

constexpr double kTau = 2 * M_PI;

struct Rng {
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s) / 2147483648.0f - 1.0f;
    }
};

// One-pole low-pass coefficient for a cut-off frequency.
double onePole(double hz) { return 1.0 - std::exp(-kTau * hz / kRate); }

size_t at(double t) { return size_t(std::max(0.0, t) * kRate); }

}  // namespace

void limit(std::vector<float>& s, double ceiling) {
    const size_t n = s.size(), ahead = size_t(0.003 * kRate);
    // The gain each sample needs, then its minimum over the look-ahead window, then that
    // averaged over the same window: the average of minima that all cover sample i never
    // exceeds what sample i needs, and it moves smoothly.
    std::vector<double> need(n + ahead, 1.0);
    for (size_t i = 0; i < n; ++i)
        if (std::fabs(s[i]) > ceiling) need[i] = ceiling / std::fabs(s[i]);
    std::vector<double> held(n, 1.0);
    for (size_t i = 0; i < n; ++i) {
        double m = 1.0;
        for (size_t k = i; k < i + ahead; ++k) m = std::min(m, need[k]);
        held[i] = m;
    }
    if (n == 0) return;
    const double release = 1.0 - std::exp(-1.0 / (0.06 * kRate));
    // Before the first sample the window is filled with held[0], which covers every sample the
    // first window reaches.
    double sum = held[0] * double(ahead), gain = held[0];
    for (size_t i = 0; i < n; ++i) {
        sum += held[i] - (i >= ahead ? held[i - ahead] : held[0]);
        const double smooth = sum / double(ahead);
        gain = std::min(smooth, gain + release * (1.0 - gain));
        s[i] = float(s[i] * gain);
    }
}

// Beyond this much gain reduction a limiter flattens a sound's attacks and it loses its bite: a
// sound that cannot reach its loudness under its ceiling with that much is left quieter.
constexpr double kMostReductionDb = 9.0;

void Mix::level(Measure measure, double lufs, double ceiling, double fadeSec) {
    auto read = [measure](const std::vector<float>& s) {
        return measure == Measure::Integrated ? integratedLufs(s) : maxMomentaryLufs(s);
    };
    const std::vector<float> dry = s_;
    const double start = read(dry);
    if (start < -150) return;
    // The limiter takes a little loudness off the peaks: the gain in front of it grows until the
    // limited sound reads what it should. Each pass limits the dry sound once, never the limited
    // one again.
    double top = 0;
    for (float v : dry) top = std::max(top, double(std::fabs(v)));
    const double most = 20 * std::log10(ceiling / top) + kMostReductionDb;
    double gainDb = std::min(most, lufs - start);
    for (int pass = 0; pass < 8; ++pass) {
        const float k = float(std::pow(10.0, gainDb / 20.0));
        for (size_t i = 0; i < s_.size(); ++i) s_[i] = dry[i] * k;
        limit(s_, ceiling);
        const double miss = lufs - read(s_);
        if (std::fabs(miss) < 0.05 || gainDb >= most) break;
        gainDb = std::min(most, gainDb + miss);
    }
    size_t fadeIn = std::min(s_.size(), size_t(0.002 * kRate));
    for (size_t i = 0; i < fadeIn; ++i) s_[i] *= float(i) / float(fadeIn);
    size_t fade = std::min(s_.size(), size_t(fadeSec * kRate));
    for (size_t i = 0; i < fade; ++i) s_[s_.size() - 1 - i] *= float(i) / float(fade);
}

void Mix::scaleTo(Measure measure, double lufs) {
    const double now = measure == Measure::Integrated ? integratedLufs(s_) : maxMomentaryLufs(s_);
    if (now < -150) return;
    const float k = float(std::pow(10.0, (lufs - now) / 20.0));
    for (float& v : s_) v *= k;
}

void Mix::wrap(size_t length) {
    if (length == 0) return;
    if (s_.size() < length) s_.resize(length, 0.0f);
    for (size_t i = length; i < s_.size(); ++i) s_[i % length] += s_[i];
    s_.resize(length);
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void bell(Mix& m, double t0, double hz, double dur, double amp, double brightness) {
    const size_t n = at(dur), i0 = at(t0);
    const double ratio = 3.5, decay = 4.2 / dur;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env = std::exp(-decay * t) * std::min(1.0, t / 0.003);
        double index = brightness * 2.2 * std::exp(-7.0 * t / dur);
        double mod = index * std::sin(kTau * hz * ratio * t);
        double v = std::sin(kTau * hz * t + mod) + 0.25 * std::sin(kTau * hz * 2.0 * t) * env;
        m.add(i0 + i, float(amp * env * v));
    }
}

void pluck(Mix& m, double t0, double hz, double dur, double amp) {
    const size_t n = at(dur), i0 = at(t0);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env = std::exp(-3.5 * t / dur) * std::min(1.0, t / 0.004);
        double tail = std::min(1.0, (dur - t) / 0.02);
        double v = std::sin(kTau * hz * t) + 0.25 * std::exp(-30 * t) * std::sin(kTau * hz * 4 * t);
        m.add(i0 + i, float(amp * env * tail * v));
    }
}

void pad(Mix& m, double t0, double hz, double dur, double amp) {
    const size_t n = at(dur), i0 = at(t0);
    const double attack = std::min(0.35, dur * 0.3), release = std::min(0.8, dur * 0.5);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env = std::min({1.0, t / attack, (dur - t) / release});
        double v = std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * hz * 2.003 * t) +
                   0.12 * std::sin(kTau * hz * 3.01 * t);
        m.add(i0 + i, float(amp * env * env * v));
    }
}

void glide(Mix& m, double t0, double hz0, double hz1, double dur, double amp, int wave) {
    const size_t n = at(dur), i0 = at(t0);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double k = t / dur;
        double hz = hz0 * std::pow(hz1 / hz0, k);
        phase += hz / kRate;
        double p = phase - std::floor(phase);
        double v = wave == 0   ? std::sin(kTau * p)
                   : wave == 1 ? 1.0 - 4.0 * std::fabs(p - 0.5)
                               : (p < 0.5 ? 0.6 : -0.6);
        double env = std::min({1.0, t / 0.004, (dur - t) / 0.03});
        m.add(i0 + i, float(amp * env * v));
    }
}

void noise(Mix& m, double t0, double dur, double amp, double lowPassHz, double highPassHz, double attack,
           uint32_t seed) {
    const size_t n = at(dur), i0 = at(t0);
    Rng rng{seed * 2654435761u + 12345u};
    const double lp = lowPassHz > 0 ? onePole(lowPassHz) : 1.0;
    const double hp = highPassHz > 0 ? onePole(highPassHz) : 0.0;
    double low = 0, slow = 0, low2 = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double x = rng.next();
        low += lp * (x - low);
        low2 += lp * (low - low2);
        slow += hp * (low2 - slow);
        double v = low2 - (highPassHz > 0 ? slow : 0.0);
        double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::pow(1.0 - t / dur, 2.0);
        m.add(i0 + i, float(amp * env * v));
    }
}

void brass(Mix& m, double t0, double hz, double dur, double amp) {
    const size_t n = at(dur), i0 = at(t0);
    const int partials = std::max(1, std::min(12, int(7000.0 / hz)));
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double vibrato = 1.0 + 0.006 * std::sin(kTau * 5.5 * t) * std::min(1.0, std::max(0.0, (t - 0.12) / 0.2));
        phase += hz * vibrato / kRate;
        // The tone opens up over the first 40 ms and mellows a little as it is held.
        const double bright = std::min(1.0, t / 0.04) * (0.65 + 0.35 * std::exp(-3.0 * t));
        double v = 0;
        for (int k = 1; k <= partials; ++k)
            v += std::sin(kTau * phase * k) / k * std::exp(-double(k - 1) * (1.25 - bright));
        const double env = std::min({1.0, t / 0.02, (dur - t) / 0.08}) * (0.85 + 0.15 * std::exp(-6.0 * t));
        m.add(i0 + i, float(amp * env * v));
    }
}

void squeak(Mix& m, double t0, double hz, double dur, double amp) {
    const size_t n = at(dur), i0 = at(t0);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate, k = t / dur;
        phase += hz * (1.0 + 0.08 * std::sin(kTau * 9.0 * t) + 0.3 * k) / kRate;
        const double v = std::sin(kTau * phase) + 0.3 * std::sin(2 * kTau * phase) + 0.12 * std::sin(3 * kTau * phase);
        const double env = std::min({1.0, t / 0.012, (dur - t) / 0.03}) * (0.7 + 0.3 * std::sin(M_PI * k));
        m.add(i0 + i, float(amp * env * v));
    }
}

void knock(Mix& m, double t0, double hz, double amp, double decay) {
    const double dur = std::min(0.4, 6.0 / decay);
    const size_t n = at(dur), i0 = at(t0);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        phase += hz * (1.0 + 0.6 * std::exp(-60 * t)) / kRate;
        double env = std::exp(-decay * t) * std::min(1.0, t / 0.003);
        m.add(i0 + i, float(amp * env * std::sin(kTau * phase)));
    }
    noise(m, t0, 0.03, amp * 0.6, 3500, 700, 0.002, uint32_t(hz));
}

}  // namespace gen
