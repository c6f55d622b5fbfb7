// Loudness through libebur128 (see loudness.h).
#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace gen {

namespace {

// Feeds a sound to a fresh libebur128 meter and turns the reading into a finite number no lower
// than -200. One function reads once after the whole sound; the other reads after each short hop
// and keeps the loudest value. Both destroy their meter before returning.
constexpr double kSilent = -200;

// Feeds s[from, to) to the meter on both channels.
void feed(ebur128_state* st, const std::vector<float>& s, size_t from, size_t to) {
    std::vector<float> frames(2 * (to - from));
    for (size_t i = from; i < to; ++i) frames[2 * (i - from)] = frames[2 * (i - from) + 1] = s[i];
    ebur128_add_frames_float(st, frames.data(), to - from);
}

// The meter reports silence as minus infinity, which would spoil later arithmetic.
double finite(double lufs) { return std::isfinite(lufs) ? std::max(lufs, kSilent) : kSilent; }

}  // namespace

double integratedLufs(const std::vector<float>& s) {
    ebur128_state* st = ebur128_init(2, kRate, EBUR128_MODE_I);
    if (!st) return kSilent;
    feed(st, s, 0, s.size());
    double out = kSilent;
    if (ebur128_loudness_global(st, &out) != EBUR128_SUCCESS) out = kSilent;
    ebur128_destroy(&st);
    return finite(out);
}

double maxMomentaryLufs(const std::vector<float>& s) {
    ebur128_state* st = ebur128_init(2, kRate, EBUR128_MODE_M);
    if (!st) return kSilent;
    const size_t hop = kRate / 100;
    double best = kSilent;
    for (size_t at = 0; at < s.size(); at += hop) {
        // The last hop may be shorter, so the range is cut at the end of the sound.
        feed(st, s, at, std::min(s.size(), at + hop));
        double now = kSilent;
        if (ebur128_loudness_momentary(st, &now) == EBUR128_SUCCESS) best = std::max(best, finite(now));
    }
    ebur128_destroy(&st);
    return best;
}

}  // namespace gen
