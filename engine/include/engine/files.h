// Where the game reads its assets from and where it may write files (settings, photographs).
#pragma once
#include <cstddef>
#include <cstdint>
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

// Writes all of data to fd, going on after an interrupted write; false when the file takes no more.
bool writeFully(int fd, const char* data, size_t size);
// fsyncs the folder that holds path, so that a rename into it survives a power cut.
void syncParentDirectory(const std::string& path);

// Writes bytes to path whole or not at all: into a temporary file of this process beside it, then
// renamed into place, so another process reading path sees the old file or the new one, never a
// part. False, with a warning naming the path, when it could not (path keeps what it held).
// The file is held open afterwards for ownFile.
bool writeFileWhole(const std::string& path, const std::string& bytes);

// The file this process last wrote to a path with writeFileWhole, as it wrote it.
struct OwnFile {
    int fd = -1;      // the descriptor this process kept: read it with pread, never close it; -1: none
    size_t size = 0;  // the bytes written, and their CRC-32, to check what is read from fd
    uint32_t crc = 0;
};
// That file, whatever another process has renamed onto the name since or removed: this process's
// own descriptor, not the name, so a copy of it is never another game's picture. The descriptor
// stays open until this process writes to path again (or to 8 other paths). fd -1 when this
// process wrote nothing there.
OwnFile ownFile(const std::string& path);

}  // namespace eng
