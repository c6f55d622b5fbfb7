// WebHost: the share picture to the page's share function.
#include "web/host/web_host.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"

// The page offers the bytes through the browser's share sheet, or as a download.
EM_JS(int, sparkle_web_share, (const unsigned char* bytes, int size), {
    var host = typeof window !== 'undefined' ? window.sparkleHost : undefined;
    if (!host || typeof host.share !== 'function') return 0;
    host.share(HEAPU8.slice(bytes, bytes + size));
    return 1;
});

void WebHost::openShare() {
    const std::string path = eng::getWritablePath() + "imageNameToSave.png";
    LocalHost::openShare();  // the trace line, as in the window player
    std::ifstream in(path, std::ios::binary);
    if (!in) return eng::warn("host", "no share picture at %s", path.c_str());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!sparkle_web_share(bytes.data(), static_cast<int>(bytes.size())))
        eng::warn("host", "the page has no share function");
}
