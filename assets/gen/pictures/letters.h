// Fat rounded letters drawn as strokes, for the title sign: no font files, so the title looks
// the same on every machine.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

// Draws text (the letters A E H K L M O P R S and space) with its top-left corner at (x, y),
// `height` tall, strokes `weight` thick, each letter in the next colour. Returns the width used.
double strokeText(Cv& c, const std::string& text, double x, double y, double height, double weight,
                  const std::vector<Rgb>& colours);
// Width that strokeText would use.
double strokeTextWidth(const std::string& text, double height, double weight);

}  // namespace gen
