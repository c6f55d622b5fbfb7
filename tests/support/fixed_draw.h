// Makes every random draw give one chosen number while it lives, for tests that check what the
// game makes of a particular draw; the seeded source the tests run on comes back after.
#pragma once
#include <cstdint>
#include "engine/random.h"

class FixedDraw {
public:
    explicit FixedDraw(uint32_t r) { eng::setRandomSource([r] { return r; }); }
    ~FixedDraw() { eng::useSeededRandom(1); }
    FixedDraw(const FixedDraw&) = delete;
    FixedDraw& operator=(const FixedDraw&) = delete;
};
