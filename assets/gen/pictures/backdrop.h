// Building blocks of the room backgrounds: walls with wallpaper, floors, windows, skirting and
// bunting. They work in background pixels (1280 x 768, origin top-left).
#pragma once
#include "canvas.h"

namespace gen {

enum class Wallpaper { Dots, Stripes, Stars, Tiles, Plain };

void wall(Cv& c, double x0, double y0, double x1, double y1, Rgb base, Wallpaper pattern);
// Wooden planks from y0 down to y1 (the near edge), across the full width.
void woodFloor(Cv& c, double y0, double y1, Rgb base);
// Checked tiles in perspective.
void tileFloor(Cv& c, double y0, double y1, Rgb a, Rgb b);
void skirting(Cv& c, double y, Rgb col);
// A window with sky, a cloud, a sun and curtains on both sides.
void window(Cv& c, double x, double y, double w, double h, Rgb frame, Rgb curtain);
// A string of little triangular flags hanging near the ceiling.
void bunting(Cv& c, double x0, double x1, double y, double sag);
// A soft shadow band under a wall edge or furniture.
void floorShadow(Cv& c, double x0, double x1, double y, double h);

}  // namespace gen
