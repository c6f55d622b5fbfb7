// WebHost: the share picture to the page's share function; photographs and settings to the page's
// storage.
#include "web/host/web_host.h"

#include <emscripten.h>

#include <filesystem>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

// The page offers the bytes through the browser's share sheet, or as a download.
EM_JS(int, sparkle_web_share, (const unsigned char* bytes, int size), {
    const host = typeof window !== 'undefined' ? window.sparkleHost : undefined;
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

// The picture this game wrote at path, checked whole (LocalHost::copyOwnFile); "" and why not.
std::string WebHost::ownBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    return copyOwnFile(path, [&bytes](const char* piece, size_t size) {
        bytes.insert(bytes.end(), piece, piece + size);
        return true;
    });
}

void WebHost::openShare() {
    const std::string path = eng::getWritablePath() + "imageNameToSave.png";
    LocalHost::openShare();  // the trace line, as in the window player
    std::vector<unsigned char> bytes;
    const std::string why = ownBytes(path, bytes);
    if (!why.empty()) return eng::warn("host", "no share picture: %s", why.c_str());
    if (!sparkle_web_share(bytes.data(), static_cast<int>(bytes.size())))
        eng::warn("host", "the page has no share function");
}

void WebHost::saveToGallary(const char* fileName) {
    trace(std::string("host: saveToGallary ") + fileName);
    const std::string source = eng::joinInside(eng::getWritablePath(), fileName);
    if (source.empty()) return;
    std::vector<unsigned char> bytes;
    const std::string why = ownBytes(source, bytes);
    if (!why.empty()) return eng::warn("host", "photograph %s not kept: %s", fileName, why.c_str());
    const std::filesystem::path name(fileName);
    const std::string prefix = galleryDir() + "/" + name.stem().string() + "-";
    sparkle_web_store_photo(fileName, bytes.data(), static_cast<int>(bytes.size()), prefix.c_str(),
                            name.extension().string().c_str(), tracing());
}
