// Whether a scene's files have arrived. In a window or on a phone every file is there from the
// start; a web page fetches the rooms' files while the title screen plays, so the places that open
// a scene go through here: a scene whose files are still on the way waits, and the host holds the
// game's clock meanwhile. Nothing is ever built from pictures that are not there yet.
#pragma once
#include <functional>
#include <string>

namespace scene_files {

// The host's answer to "are this scene's files here?". Without one (the default) they always are.
using Check = std::function<bool(const std::string& scene)>;
void setCheck(Check check);

// Runs `open` now when the files of `scene` (its class name: "LevelScreen", "Room", "Hall"...) are
// here; otherwise keeps it until openWaiting(). A later wait replaces an earlier one.
void openWhenHere(const std::string& scene, std::function<void()> open);

// The scene waiting for its files, or "" when none waits.
const std::string& waiting();

// The host calls this between frames once the waiting scene's files have arrived: runs its open and
// gives true, or gives false when no scene waits.
bool openWaiting();

}  // namespace scene_files
