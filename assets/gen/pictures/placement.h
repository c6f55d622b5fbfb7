// Fitting a picture to where the game stands it, without touching where it stands: the node's
// position and scale are the room's, so the drawing moves inside its box instead (the box grows
// a transparent margin and keeps its centre), shrinks to fit a shelf, or gains a margin that
// makes its box big enough for a finger.
#pragma once
#include "picture.h"

namespace gen {

// Where the picture paints: the bounding box of its pixels that are not almost clear, in canvas
// pixels (y down). `empty` when it paints nothing.
struct Extent {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
};
Extent paintedExtent(const PictureDef& def);

// Moves the drawing by (rightPx, upPx) canvas pixels inside its box; the box grows on the side
// the drawing leaves, so its centre stays and the drawing keeps its size.
void shiftArt(PictureDef& def, double rightPx, double upPx);
// Grows the box by an even transparent margin until the canvas is at least minW x minH pixels.
void padTo(PictureDef& def, double minW, double minH);
// For a picture whose node is centred at layer height `centreY` at scale 1: shrinks the drawing
// when it is taller than the space between `floorY` and `ceilingY`, then moves it so that its
// painted bottom rests on `floorY`.
void standOn(PictureDef& def, double centreY, double floorY, double ceilingY = 1e9);

// The same for the named ornament, centred where the room stands it. Its panel page shows it
// at its page scale on a tray that reaches about 65 units above and below the slot, so the
// drawing also stays within 65 / page scale of its centre (a floor further down than that is
// warned about: the shelf, not the ornament, is then in the wrong place).
void standOn(Pictures& all, const std::string& name, double floorY, double ceilingY = 1e9);

// The layer height the game centres the named ornament at (its first target); 0 if none.
double ornamentCentreY(const std::string& name);
// How far, in room units, the ornament's drawing may reach up or down from its centre and still
// stay on the panel's tray at its page scale.
double panelReach(const std::string& name);
// Gives every ornament picture the margin that makes its panel box at least a finger (48 window
// pixels) each way at the page scale it shows at, in the layer squeezed to 0.8 horizontally.
void padOrnamentsForFingers(Pictures& all);

}  // namespace gen
