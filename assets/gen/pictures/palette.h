// The game's colours: bright, warm and friendly, shared by every picture.
#pragma once
#include "canvas.h"

namespace gen::pal {

// Holds the named Rgb constants that drawing code passes to its fills, strokes and tints, inline
// so that the sources including this header share one object per colour; white is 0xfdfdfd and
// black 0x3a3140, so neither is the pure extreme.
inline const Rgb red = hex(0xff5a5f), orange = hex(0xffa53b), yellow = hex(0xffd83b),
                 lime = hex(0xa8dd4a), green = hex(0x5cbf4a), teal = hex(0x35c4b0),
                 sky = hex(0x7fd0ff), blue = hex(0x4a9dff), navy = hex(0x3b5bb5),
                 purple = hex(0x9d6bff), pink = hex(0xff8fc2), rose = hex(0xff6f9c),
                 brown = hex(0xa9703f), wood = hex(0xdba468), darkWood = hex(0x9a6235),
                 cream = hex(0xfff3d6), white = hex(0xfdfdfd), paper = hex(0xf4f1ea),
                 grey = hex(0xc3c8d2), darkGrey = hex(0x7a808e), silver = hex(0xdfe4ec),
                 skin = hex(0xffd2a8), gold = hex(0xffc42e), black = hex(0x3a3140);

}  // namespace gen::pal
