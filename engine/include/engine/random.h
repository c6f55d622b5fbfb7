// The game's source of 32-bit random numbers. By default the C library's arc4random; tests
// and replayable runs switch to a seeded generator so the same seed gives the same game.
#pragma once
#include <cstdint>
#include <functional>

namespace eng {

uint32_t random32();
// Any source; null goes back to the system one.
void setRandomSource(std::function<uint32_t()> source);
// A small deterministic generator (splitmix64) started from seed.
void useSeededRandom(uint32_t seed);
void useSystemRandom();

}  // namespace eng
