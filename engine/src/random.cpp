// The replaceable 32-bit random source.
#include "engine/random.h"
#include <stdlib.h>

#include <random>
#include <utility>

namespace eng {

namespace {

std::function<uint32_t()>& source() {
    static std::function<uint32_t()> s;
    return s;
}

// splitmix64: tiny, fast, and every seed gives a well-mixed stream.
struct SplitMix {
    uint64_t state;
    uint32_t operator()() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<uint32_t>(z >> 32);
    }
};

}  // namespace

uint32_t random32() {
    auto& s = source();
    if (s) return s();
#if defined(__EMSCRIPTEN__)
    // The browser's C library has no arc4random: the platform's entropy once, then the same fast
    // mixer as a seeded run (unseeded play wants a new stream each run, not a secure one).
    static SplitMix system{(uint64_t(std::random_device()()) << 32) | std::random_device()()};
    return system();
#else
    return ::arc4random();
#endif
}

void setRandomSource(std::function<uint32_t()> fn) { source() = std::move(fn); }

void useSeededRandom(uint32_t seed) { source() = SplitMix{seed}; }

void useSystemRandom() { source() = nullptr; }

}  // namespace eng
