// Reads assets/manifest.txt (see manifest.h).
#include "manifest.h"

#include <fstream>

namespace assets_test {

// Reads the manifest afresh on every call, keeping its lines in file order, and picks names out of
// that list by suffix; an unreadable file gives an empty list, not an error.
std::vector<std::string> manifestNames() {
    std::vector<std::string> names;
    std::ifstream in(SPARKLE_ASSET_MANIFEST);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        names.push_back(line);
    }
    return names;
}

std::vector<std::string> manifestNames(const std::string& extension) {
    std::vector<std::string> out;
    // The strict size test keeps the subtraction from wrapping and leaves out a name that is
    // nothing but the extension.
    for (const std::string& n : manifestNames())
        if (n.size() > extension.size() && n.compare(n.size() - extension.size(), extension.size(), extension) == 0)
            out.push_back(n);
    return out;
}

std::string assetPath(const std::string& name) { return std::string(SPARKLE_ASSET_DIR) + "/" + name; }

}  // namespace assets_test
