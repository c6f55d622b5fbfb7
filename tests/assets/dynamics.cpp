// Measures of the tune's dynamics and of its loop point (see dynamics.h).
#include "dynamics.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "decoded_sound.h"

namespace assets_test {

namespace {

// Measures the level, note attacks, chord steadiness, spectral reach and loop join of mono samples
// at kRate, keeping no state between calls. The measures rest on two helpers, a windowed power
// spectrum and a mean square, and compare powers in dB through db, whose small offset makes
// silence read -200 dB instead of minus infinity. loopJoin also uses highPass to bring out clicks,
// and loopJoinOfFile builds a short stream from a file's two ends and hands it to loopJoin.
double db(double power) { return 10.0 * std::log10(power + 1e-20); }

double hann(size_t i, size_t n) { return 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n)); }

// Power spectrum of the n samples from `start` (zero outside the sound), Hann-windowed.
std::vector<double> powerAt(const std::vector<float>& s, long start, size_t n) {
    // `start` is signed because a centred frame can begin before the sound. n must be a power of
    // two for fft.
    std::vector<std::complex<double>> buf(n);
    for (size_t i = 0; i < n; ++i) {
        const long at = start + long(i);
        buf[i] = at >= 0 && size_t(at) < s.size() ? s[size_t(at)] * hann(i, n) : 0.0;
    }
    fft(buf);
    std::vector<double> power(n / 2);
    for (size_t k = 0; k < n / 2; ++k) power[k] = std::norm(buf[k]);
    return power;
}

// Mean square of s[from, to).
double meanSquare(const std::vector<float>& s, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
    // An empty range gives 0 rather than a division by zero.
    return to > from ? e / double(to - from) : 0;
}

}  // namespace

std::vector<float> highPass(const std::vector<float>& s, double hz) {
    // Second-order filter coefficients, all divided by a0 so that the loop needs no division. The
    // 2 * M_SQRT1_2 is twice the Butterworth Q of 0.707. The history starts at zero, so the first
    // outputs hold a settling transient.
    const double w = 2 * M_PI * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * M_SQRT1_2);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0;
    const double a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    std::vector<float> out(s.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double y = b0 * s[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = s[i];
        y2 = y1;
        y1 = y;
        out[i] = float(y);
    }
    return out;
}

double crestDb(const std::vector<float>& s) {
    return 20 * std::log10(std::max(peak(s), 1e-9)) - db(meanSquare(s, 0, s.size()));
}

double medianOnsetJumpDb(const std::vector<float>& s) {
    // 20 ms windows, longer than a period of the lowest bass note, every 5 ms.
    const size_t hop = kRate / 200, window = 4 * hop;
    std::vector<double> level;  // of the window that starts at hop k
    for (size_t at = 0; at + window <= s.size(); at += hop) level.push_back(db(meanSquare(s, at, at + window)));
    // 40 levels need 39 * 220 + 880 = 9460 samples, about 0.21 s; anything shorter reads 0.
    if (level.size() < 40) return 0;
    const double loudest = *std::max_element(level.begin(), level.end());
    // How much louder the 20 ms from hop k is than the 20 ms before it.
    std::vector<double> rise(level.size(), 0.0);
    // Four hops make one window, so window k - 4 ends exactly where window k begins.
    for (size_t k = 4; k < level.size(); ++k) rise[k] = level[k] - level[k - 4];
    std::vector<double> jumps;
    // Starting at 14 keeps k - 10 at 4 or more, where the first real rise is stored; the upper
    // bound keeps k + 10 inside the vector.
    for (size_t k = 14; k + 10 < level.size(); ++k) {
        if (rise[k] < 3 || level[k] < loudest - 40) continue;
        bool largest = true;
        // On a tie the earlier hop wins, so a flat-topped rise yields one jump, not several.
        for (size_t j = k - 10; j <= k + 10 && largest; ++j)
            if (j != k && (rise[j] > rise[k] || (rise[j] == rise[k] && j < k))) largest = false;
        if (largest) jumps.push_back(rise[k]);
    }
    if (jumps.empty()) return 0;
    std::sort(jumps.begin(), jumps.end());
    return jumps[jumps.size() / 2];
}

double chordSwingDb(const std::vector<float>& s, size_t firstBar, size_t bar) {
    const size_t n = 4096, hop = kRate / 40;
    // Rounded to the nearest bin, each about 10.8 Hz wide: 150 Hz falls on bin 14 and 420 Hz on
    // bin 39.
    const size_t lo = size_t(150.0 * n / kRate + 0.5), hi = size_t(420.0 * n / kRate + 0.5);
    double worst = 0;
    for (size_t start = firstBar; start + bar <= s.size(); start += bar) {
        double top = -1e9, bottom = 1e9;
        for (size_t centre = start + kRate / 2; centre <= start + size_t(1.6 * kRate); centre += hop) {
            const std::vector<double> p = powerAt(s, long(centre) - long(n / 2), n);
            double band = 0;
            for (size_t k = lo; k <= hi; ++k) band += p[k];
            top = std::max(top, db(band));
            bottom = std::min(bottom, db(band));
        }
        worst = std::max(worst, top - bottom);
    }
    return worst;
}

double bandwidthHz(const std::vector<float>& s) {
    const size_t n = 4096;
    std::vector<double> power(n / 2, 0.0);
    for (size_t start = 0; start + n <= s.size(); start += n) {
        const std::vector<double> p = powerAt(s, long(start), n);
        for (size_t k = 0; k < n / 2; ++k) power[k] += p[k];
    }
    const double binHz = double(kRate) / n, step = std::pow(2.0, 1.0 / 48);
    std::vector<std::pair<double, double>> bands;  // centre, power
    // Each band is a fixed ratio wide, so low ones are narrower than a 10.8 Hz bin and may hold
    // none, leaving their sum at 0.
    for (double from = 20; from * step < kRate / 2.0; from *= step) {
        double sum = 0;
        for (size_t k = size_t(std::ceil(from / binHz)); k < n / 2 && double(k) * binHz < from * step; ++k) sum += power[k];
        bands.push_back({from * std::sqrt(step), sum});
    }
    double strongest = 0;
    for (const auto& b : bands) strongest = std::max(strongest, b.second);
    // The bands run upwards and the last to qualify wins, so a quiet gap does not end the search.
    // A power ratio of 1e-7 is 70 dB.
    double reach = 0;
    for (const auto& b : bands)
        if (b.second >= strongest * 1e-7) reach = b.first;
    return reach;
}

LoopJoin loopJoin(const std::vector<float>& s, size_t join) {
    LoopJoin out;
    const size_t ms = kRate / 1000;
    const size_t from = join > 100 * ms ? join - 100 * ms : 0, to = std::min(s.size(), join + 100 * ms);
    size_t run = 0, longest = 0;
    for (size_t i = from; i < to; ++i) {
        run = std::fabs(s[i]) < 0.001f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    out.longestSilenceSeconds = double(longest) / kRate;
    // Above 8 kHz (two high-passes), from 50 ms before the join; the first 10 ms settle the filter.
    const size_t base = join > 50 * ms ? join - 50 * ms : 0;
    const std::vector<float> part(s.begin() + long(base), s.begin() + long(std::min(s.size(), join + 50 * ms)));
    const std::vector<float> high = highPass(highPass(part, 8000), 8000);
    const size_t at = join - base;
    auto energy = [&](size_t centre) { return meanSquare(high, centre - ms, std::min(high.size(), centre + ms)); };
    double around = 0;
    // With the join 50 ms into the part, this starts at 10 ms, past the filter's settling. Centres
    // closer than 3 ms to the join are skipped, or a click would raise the very background it is
    // compared with.
    for (size_t c = at >= 40 * ms ? at - 40 * ms : 10 * ms; c + ms <= high.size() && c <= at + 40 * ms; c += ms / 2)
        if (c + 3 * ms <= at || c >= at + 3 * ms) around = std::max(around, energy(c));
    out.clickDb = db(energy(at)) - db(around);
    return out;
}

LoopJoin loopJoinOfFile(const std::vector<float>& s) {
    // 200 ms from each end covers the 100 ms loopJoin looks at on both sides. A shorter file gives
    // half its length, so tail and head do not overlap. The head starts at index `edge`, which is
    // therefore the join.
    const size_t edge = std::min(s.size() / 2, size_t(kRate / 5));
    std::vector<float> joined(s.end() - long(edge), s.end());
    joined.insert(joined.end(), s.begin(), s.begin() + long(edge));
    return loopJoin(joined, edge);
}

}  // namespace assets_test
