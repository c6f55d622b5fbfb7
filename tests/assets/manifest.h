// Reads assets/manifest.txt and locates generated files, for the asset checks.
#pragma once
#include <string>
#include <vector>

namespace assets_test {

// Names in manifest order; blank lines and '#' comment lines are skipped.
std::vector<std::string> manifestNames();
// Manifest names with the given extension (".png", ".mp3", ".plist").
std::vector<std::string> manifestNames(const std::string& extension);
std::string assetPath(const std::string& name);

}  // namespace assets_test
