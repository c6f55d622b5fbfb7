// The web page's own pictures: its icons and its turn picture.
#pragma once
#include <string>

#include "picture.h"

namespace gen {

// Writes them into dir, which it makes; false when any could not be written.
bool writeWebPictures(const std::string& dir);

}  // namespace gen
