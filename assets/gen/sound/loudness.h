// Loudness of a generated sound as the game plays it: the mixer puts a mono file on both
// speakers, so the meter (libebur128, ITU-R BS.1770: K-weighted and gated) hears it on two
// channels, which reads 3 LU louder than the file alone.
#pragma once
#include <vector>

namespace gen {

// Integrated loudness of the whole sound, in LUFS (very low for silence or a sound shorter than
// one 400 ms block).
double integratedLufs(const std::vector<float>& s);
// Loudest momentary loudness (a 400 ms window stepped by 10 ms, silent before the start), in LUFS.
double maxMomentaryLufs(const std::vector<float>& s);

}  // namespace gen
