// Asset folder helpers for the game benchmarks.
#include "bench/game/asset_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/texture_cache.h"
#include "sdl_texture.h"

#ifndef SPARKLE_ASSET_DIR
// Without the build's definition the path is relative and depends on the working directory.
#define SPARKLE_ASSET_DIR "assets"
#endif

namespace benchgame {

std::string assetDir() { return SPARKLE_ASSET_DIR; }

// A folder that cannot be opened gives an empty list, because the error goes to ec instead of
// being thrown. The extension test is case-sensitive, and subfolders are not searched.
std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetDir(), ec))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes it repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Offset 0 with length 0 means the whole file. Files that cannot be opened are skipped and not
// counted.
int evictAssetFiles(const std::string& dir) {
    int advised = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        int fd = ::open(entry.path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        // Only clean pages can go; the generator wrote these long ago, so they are clean.
        if (::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0) ++advised;
        ::close(fd);
    }
    return advised;
}

// A decoded 1024 x 768 picture adds 3,145,728 bytes.
size_t textureBytesHeld() {
    size_t bytes = 0;
    eng::TextureCache& cache = eng::TextureCache::instance();
    for (const std::string& name : pictureNames())
        if (eng::TexturePtr t = cache.getTextureForKey(name))
            if (dynamic_cast<const eng::SdlTexture*>(t.get()))  // size-only textures hold no pixels
                bytes += size_t(t->width()) * size_t(t->height()) * 4;
    return bytes;
}

size_t peakRssBytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, hence the factor.
    return size_t(usage.ru_maxrss) * 1024;
}

}  // namespace benchgame
