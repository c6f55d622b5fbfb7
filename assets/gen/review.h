// Review pictures for people, not for the game: a contact sheet of every picture with its name
// and size, and previews of each room as the game composes it.
#pragma once
#include <string>

#include "picture.h"

namespace gen {

// Reads the written PNGs from assetDir. Returns false (after a warning) when a file cannot be
// written.
bool writeContactSheet(const Pictures& all, const std::string& assetDir, const std::string& path);
bool writeRoomPreview(const Pictures& all, const std::string& scene, const std::string& path);
// The title screen and the level screen as their scenes lay them out (at rest, after the
// entrance animations).
bool writeMenuPreviews(const Pictures& all, const std::string& dir);

}  // namespace gen
