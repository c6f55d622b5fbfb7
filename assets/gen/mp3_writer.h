// Encodes mono float samples to an MP3 file with LAME.
#pragma once
#include <string>
#include <vector>

namespace gen {

// samples in [-1, 1] at `rate` Hz, at a constant `kbps` kbit/s. Returns false (after a warning)
// when encoding or writing fails.
bool writeMp3(const std::string& path, const std::vector<float>& samples, int rate, int kbps);

}  // namespace gen
