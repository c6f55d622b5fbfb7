// The desktop's icons for the installed game: one drawing, written in the sizes menus and docks ask for.
#pragma once
#include <string>
#include <vector>

namespace gen {

// The square sizes, in pixels, of the hicolor theme's app icons the package installs.
const std::vector<int>& desktopIconSizes();

// Writes dir/hicolor/<N>x<N>/apps/sparklehome.png for every size and
// dir/hicolor/scalable/apps/sparklehome.svg, the tree an icon theme is laid out in; false when any
// could not be written.
bool writeDesktopIcons(const std::string& dir);

}  // namespace gen
