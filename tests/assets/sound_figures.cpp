// Prints the tune's dynamics, as scripts/measure-sound.sh reports them: of an MP3 file as the
// mixer decodes it, or of a window run's capture (SDL's disk driver: signed 16-bit stereo at
// 44.1 kHz) that played the tune, found in it sample for sample.
//
//   sound_figures FILE.mp3
//   sound_figures --capture FILE.raw TUNE.mp3
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "decoded_sound.h"
#include "dynamics.h"

namespace {

using namespace assets_test;

// Adding 0.5 before the cast rounds to the nearest sample instead of cutting down. `kLead` serves
// both modes: it is where the first bar lies in any buffer that begins where the tune begins.
const size_t kLead = size_t(kFirstDownbeatSeconds * kRate + 0.5), kBar = size_t(kBarSeconds * kRate + 0.5);

// `firstBar` is an index into `s`, so a caller must cut `s` to start with the tune or the bars
// measured for chord swing fall out of step.
void printDynamics(const std::vector<float>& s, size_t firstBar) {
    std::printf("integrated %.1f LUFS, through a 300 Hz high-pass %.1f LUFS, true peak %.1f dBTP\n", integratedLufs(s),
                integratedLufs(highPass(s, 300)), dbfs(truePeak(s)));
    std::printf("crest factor %.1f dB, median note onset jump %.1f dB, chord swing within a bar %.1f dB, bandwidth %.0f Hz\n",
                crestDb(s), medianOnsetJumpDb(s), chordSwingDb(s, firstBar, kBar), bandwidthHz(s));
}

// Energy of (a - b) over the energy of b, in dB, over n samples from a's `at` and b's start.
double residualDb(const std::vector<float>& a, size_t at, const std::vector<float>& b, size_t n) {
    double diff = 0, ref = 0;
    // Stops at the end of whichever buffer runs out first, so fewer than `n` samples may be
    // compared.
    for (size_t i = 0; i < n && at + i < a.size() && i < b.size(); ++i) {
        diff += std::pow(double(a[at + i]) - b[i], 2);
        ref += double(b[i]) * b[i];
    }
    // The tiny terms keep the logarithm finite for an exact match or a silent reference. Silence
    // in `a` gives 0 dB; a copy at half amplitude leaves a quarter of the energy, about -6 dB.
    return 10 * std::log10((diff + 1e-20) / (ref + 1e-20));
}

int capture(const std::string& raw, const std::vector<float>& tune) {
    std::ifstream in(raw, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Four bytes make one stereo frame; the division drops an incomplete frame at the end.
    std::vector<float> left(bytes.size() / 4);
    for (size_t i = 0; i < left.size(); ++i) {
        int16_t v;
        // Copies the first two bytes of the frame, the left channel; memcpy needs no alignment of
        // the byte buffer.
        std::memcpy(&v, bytes.data() + 4 * i, 2);
        left[i] = float(v) / 32768.0f;
    }
    const double top = peak(left);
    size_t first = 0;
    while (first < left.size() && std::fabs(left[first]) < 0.25 * top) ++first;
    // A silent capture has a threshold of 0, which the scan meets at once, so the peak is tested
    // too. At least a second must follow the attack.
    if (top <= 0 || first + kRate >= left.size()) {
        std::fprintf(stderr, "sound_figures: no tune in %s\n", raw.c_str());
        return 1;
    }
    // The first downbeat's attack, then the sample where the file lines up best within 30 ms.
    const long guess = long(first) - long(kLead), reach = kRate * 3 / 100;
    long start = -1;
    double best = 1e9;
    for (long d = -reach; d <= reach; ++d) {
        // A negative offset would wrap to a huge index in the cast below.
        if (guess + d < 0) continue;
        const double r = residualDb(left, size_t(guess + d), tune, kRate / 2);
        if (r < best) best = r, start = guess + d;
    }
    // Whole passes only: a capture holding 2.6 passes counts 2, and the dynamics leave out the
    // last 0.6.
    const size_t passes = (left.size() - size_t(start)) / tune.size();
    std::printf("capture %.1f s, the tune starts at %.3f s (matches the file to %.1f dB), %zu whole passes\n",
                double(left.size()) / kRate, double(start) / kRate, best, passes);
    // With no whole pass, one is still asked for and the clamp below ends it at the capture's end.
    const size_t upTo = size_t(start) + std::max<size_t>(passes, 1) * tune.size();
    printDynamics(std::vector<float>(left.begin() + start, left.begin() + long(std::min(upTo, left.size()))), kLead);
    // Starts at 1 because pass 0 begins the tune and joins nothing. A join needs more than a tenth
    // of a second after it to be reported.
    for (size_t k = 1; size_t(start) + k * tune.size() + kRate / 10 < left.size(); ++k) {
        const size_t join = size_t(start) + k * tune.size();
        const LoopJoin j = loopJoin(left, join);
        std::printf("loop point %zu at %.3f s: longest silence %.1f ms, click %.1f dB over the music around it, "
                    "next pass matches the file to %.1f dB\n",
                    k, double(join) / kRate, 1000 * j.longestSilenceSeconds, j.clickDb,
                    residualDb(left, join, tune, kRate));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool isCapture = argc == 4 && std::string(argv[1]) == "--capture";
    if (!isCapture && argc != 2) {
        std::fprintf(stderr, "usage: sound_figures FILE.mp3 | sound_figures --capture FILE.raw TUNE.mp3\n");
        return 2;
    }
    // Stands before the decoding and lives until main returns, as the tune is decoded through the
    // mixer.
    Mixer mixer;
    if (!mixer.ready()) {
        std::fprintf(stderr, "sound_figures: no mixer: %s\n", mixer.error().c_str());
        return 1;
    }
    std::string why;
    const std::vector<float> tune = decodeFile(argv[isCapture ? 3 : 1], why);
    if (tune.empty()) {
        std::fprintf(stderr, "sound_figures: %s\n", why.c_str());
        return 1;
    }
    if (isCapture) return capture(argv[2], tune);
    std::printf("%s: %.3f s\n", argv[1], double(tune.size()) / kRate);
    printDynamics(tune, kLead);
    const LoopJoin j = loopJoinOfFile(tune);
    std::printf("its end joined to its start: longest silence %.1f ms, click %.1f dB\n", 1000 * j.longestSilenceSeconds,
                j.clickDb);
    return 0;
}
