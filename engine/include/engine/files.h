// Where the game reads its assets from and where it may write files (settings, photographs).
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The directory the game writes into, always ending with "/". Created when missing. Defaults to
// $XDG_DATA_HOME/sparklehome/ (or ~/.local/share/sparklehome/) unless setWritablePath chose another.
std::string getWritablePath();
// Chooses another writable directory (tests, --data DIR). An empty dir restores the default.
void setWritablePath(const std::string& dir);

// dir + "/" + name for a bare file name; returns "" (and warns) for names that would leave dir:
// empty, ".", "..", containing '/' or '\\', or a NUL byte.
std::string joinInside(const std::string& dir, const std::string& name);

// The folder searched for pictures, sounds and particle files; once set, the only one. Until set, the folders
// "assets/" next to the executable, one and two levels above it, and in the working directory.
void setAssetRoot(const std::string& dir);
// The folders searched, in order, each ending with "/".
std::vector<std::string> assetSearchPath();
// Full path of an asset found on the search path, or "" when no folder has it. Absolute names are
// taken as they are; relative names may have sub-folders but no ".." part.
std::string findAsset(const std::string& name);

// Whether an asset that findAsset does not find yet is still on its way: a web page writes its
// files as they arrive, sounds after the pictures. Without a check (a window, a phone, a test),
// a file not found is missing for good.
using AssetComingCheck = std::function<bool(const std::string& name)>;
void setAssetComingCheck(AssetComingCheck check);
bool assetComing(const std::string& name);

// Reads a whole file; false when it cannot be opened or is larger than maxBytes.
bool readFile(const std::string& path, std::string& out, size_t maxBytes);

}  // namespace eng
