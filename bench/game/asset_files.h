// What the game benchmarks need to know about the built asset folder: its pictures, how to push
// them out of the operating system's file cache (a cold start), and how many bytes of decoded
// pixels the texture cache holds for them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace benchgame {

// The asset folder the build generated.
std::string assetDir();
// Every picture file name (no folder) in the asset folder, sorted.
std::vector<std::string> pictureNames();
// Asks the kernel to drop the cached pages of every file in the asset folder; the next read
// comes from the disk. Returns how many files were advised.
int evictAssetFiles(const std::string& dir);
// Width × height × 4 summed over the decoded pictures the texture cache holds now.
size_t textureBytesHeld();
// Peak resident set of this process so far, in bytes.
size_t peakRssBytes();

}  // namespace benchgame
