// A small deterministic synthesiser (see synth.h).
#include "synth.h"

#include <algorithm>
#include <cmath>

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

void Mix::finish(double peak, double fadeSec) {
    float m = 0;
    for (float v : s_) m = std::max(m, std::fabs(v));
    if (m > 0) {
        float k = float(peak / m);
        for (float& v : s_) v *= k;
    }
    size_t fade = std::min(s_.size(), size_t(fadeSec * kRate));
    for (size_t i = 0; i < fade; ++i) s_[s_.size() - 1 - i] *= float(i) / float(fade);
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
        double env = std::exp(-5.0 * t / dur) * std::min(1.0, t / 0.004);
        double tail = std::min(1.0, (dur - t) / 0.02);
        double v = std::sin(kTau * hz * t) + 0.35 * std::exp(-30 * t) * std::sin(kTau * hz * 4 * t);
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

void knock(Mix& m, double t0, double hz, double amp) {
    const double dur = 0.16;
    const size_t n = at(dur), i0 = at(t0);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        phase += hz * (1.0 + 0.6 * std::exp(-60 * t)) / kRate;
        double env = std::exp(-38 * t) * std::min(1.0, t / 0.001);
        m.add(i0 + i, float(amp * env * std::sin(kTau * phase)));
    }
    noise(m, t0, 0.03, amp * 0.6, 3500, 700, 0.0005, uint32_t(hz));
}

}  // namespace gen
