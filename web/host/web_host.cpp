// WebHost: the share picture to the page's share function; photographs and settings to the page's
// storage.
#include "web/host/web_host.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace {

std::vector<unsigned char> readBytes(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The page offers the bytes through the browser's share sheet, or as a download.
EM_JS(int, sparkle_web_share, (const unsigned char* bytes, int size), {
    var host = typeof window !== 'undefined' ? window.sparkleHost : undefined;
    if (!host || typeof host.share !== 'function') return 0;
    host.share(HEAPU8.slice(bytes, bytes + size));
    return 1;
});

EM_JS(void, sparkle_web_store_photo,
      (const char* name, const unsigned char* bytes, int size, const char* prefix, const char* ext, int traced), {
    Module['sparkleStorePhoto'](UTF8ToString(name), HEAPU8.slice(bytes, bytes + size), UTF8ToString(prefix),
                                UTF8ToString(ext), !!traced);
});

EM_JS(void, sparkle_web_settings_flushed, (const char* text), {
    Module['sparkleSettingsFlushed'](UTF8ToString(text));
});

// What each settings flush wrote goes to the page's storage (the listener holds no host, so it
// outlives this one).
WebHost::WebHost(Options options) : LocalHost(std::move(options)) {
    eng::Settings::getInstance().setFlushListener(
        [](const eng::SettingsMap& written) { sparkle_web_settings_flushed(eng::formatSettings(written).c_str()); });
}

void WebHost::openShare() {
    const std::string path = eng::getWritablePath() + "imageNameToSave.png";
    LocalHost::openShare();  // the trace line, as in the window player
    bool ok = false;
    const std::vector<unsigned char> bytes = readBytes(path, ok);
    if (!ok) return eng::warn("host", "no share picture at %s", path.c_str());
    if (!sparkle_web_share(bytes.data(), static_cast<int>(bytes.size())))
        eng::warn("host", "the page has no share function");
}

void WebHost::saveToGallary(const char* fileName) {
    trace(std::string("host: saveToGallary ") + fileName);
    const std::string source = eng::joinInside(eng::getWritablePath(), fileName);
    if (source.empty()) return;
    bool ok = false;
    const std::vector<unsigned char> bytes = readBytes(source, ok);
    if (!ok) return eng::warn("host", "no photograph at %s", source.c_str());
    const std::filesystem::path name(fileName);
    const std::string prefix = galleryDir() + "/" + name.stem().string() + "-";
    sparkle_web_store_photo(fileName, bytes.data(), static_cast<int>(bytes.size()), prefix.c_str(),
                            name.extension().string().c_str(), tracing());
}
