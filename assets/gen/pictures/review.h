// Review pictures for people, not for the game: a contact sheet of every picture with its name
// and size, previews of each room as the game composes it, and each tidy room with its
// ornaments' boxes outlined.
#pragma once
#include <string>

#include "picture.h"

namespace gen {

// Reads the written PNGs from assetDir. Returns false (after a warning) when a file cannot be
// written.
bool writeContactSheet(const Pictures& all, const std::string& assetDir, const std::string& path);
bool writeRoomPreview(const Pictures& all, const std::string& scene, const std::string& path);
// The tidy room as the game shows it, with every ornament's silhouette box (the node at its
// target: dashed blue, numbered by ornament index) and the extent it paints (solid red)
// outlined, so floating, sinking and overlapping ornaments show at a glance.
bool writeRoomBoxes(const Pictures& all, const std::string& scene, const std::string& path);
// The title screen and the level screen as their scenes lay them out (at rest, after the
// entrance animations).
bool writeMenuPreviews(const Pictures& all, const std::string& dir);

}  // namespace gen
