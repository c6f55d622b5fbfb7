// What must hold for any bytes fed to the game's two file parsers. The libFuzzer entry points call
// these, and so does the replay test of the ordinary build, which runs the committed corpus and
// every past crash through the same checks without libFuzzer.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz {

// parseParticleFile: a result or a refusal, within the limits; an accepted description runs.
void checkParticleFile(const uint8_t* data, size_t size);
// parseSettings: a result or a refusal; whatever it accepts, and any map at all, round-trips.
void checkSettingsFile(const uint8_t* data, size_t size);

}  // namespace fuzz
