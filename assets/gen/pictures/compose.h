// Paints a room as the game shows it: the background and the pictures at their places in the
// room layer, squeezed to 0.8 horizontally about x = 512 and flipped to screen rows. Used by the
// review previews and by the level pictures, which are miniatures of the tidy rooms.
#pragma once
#include <cairo.h>

#include "picture.h"
#include "room_layout.h"

namespace gen {

struct ComposeParts {
    bool ornaments = true;
    bool mess = false;  // rubbish and dust
    bool tools = false; // dustbin and HUD buttons where the scene puts them
    bool squeeze = true; // false: the layer unsqueezed, background spanning x -128..1152
};

// Paints into the 1024 x 768 view space of cr.
void composeRoom(cairo_t* cr, const RoomLayout& room, const Pictures& all, ComposeParts parts);

}  // namespace gen
