// The test game on a window of the given pixel size.
#pragma once
#include "tests/support/game_world.h"

inline GameWorld::Options windowOf(int width, int height) {
    GameWorld::Options options;
    options.width = width;
    options.height = height;
    return options;
}
