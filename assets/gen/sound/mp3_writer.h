// Encodes mono float samples to an MP3 file with LAME.
#pragma once
#include <string>
#include <vector>

namespace gen {

// samples in [-1, 1] at `rate` Hz, at a constant `kbps` kbit/s. Returns false (after a warning)
// when encoding or writing fails. A `loop` is one pass of a loop: it is encoded with the end of
// the pass before it and the start of the pass after it around it, so its first and last frames
// are coded as the middle of the music rather than as a start out of silence and an end into it,
// and its LAME tag declares those extra samples with the encoder's delay and padding, which the
// decoder trims (libmpg123 does, as SDL_mixer uses it).
bool writeMp3(const std::string& path, const std::vector<float>& samples, int rate, int kbps, bool loop = false);

}  // namespace gen
