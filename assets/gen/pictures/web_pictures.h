// The web page's pictures (loading screen, icons, turn picture), drawn partly from the game's.
#pragma once
#include <string>

#include "picture.h"

namespace gen {

// Writes them into dir, which it makes; false when any could not be written.
bool writeWebPictures(const Pictures& game, const std::string& dir);

}  // namespace gen
