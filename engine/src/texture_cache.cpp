// TextureCache: file name -> one shared texture, through search paths and a pluggable loader.
#include "engine/texture_cache.h"
#include <sys/stat.h>
#include <cstdio>
#include "engine/log.h"

namespace eng {

namespace {

bool regularFileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TexturePtr loadPngHeader(const std::string& fullPath, const std::string& name) {
    int w = 0, h = 0;
    if (!readPngSize(fullPath, w, h)) return nullptr;
    return std::make_shared<SizedTexture>(name, w, h);
}

std::string join(const std::string& dir, const std::string& file) {
    if (dir.empty()) return file;
    if (dir.back() == '/') return dir + file;
    return dir + "/" + file;
}

}  // namespace

bool readPngSize(const std::string& path, int& width, int& height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[24];
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < sizeof h) return false;
    for (int i = 0; i < 8; ++i)
        if (h[i] != kSig[i]) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    auto be32 = [&](int at) {
        return (int(h[at]) << 24) | (int(h[at + 1]) << 16) | (int(h[at + 2]) << 8) | int(h[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

TextureCache& TextureCache::instance() {
    static TextureCache* cache = new TextureCache();  // never destroyed: sprites outlive statics
    return *cache;
}

TextureCache::TextureCache() : loader_(loadPngHeader), probe_(regularFileExists) {}

std::string TextureCache::fullPathFor(const std::string& file) const {
    if (file.empty()) return std::string();
    if (file[0] != '/') {
        for (const std::string& dir : searchPaths_) {
            std::string candidate = join(dir, file);
            if (probe_(candidate)) return candidate;
        }
    }
    if (probe_(file)) return file;
    return std::string();
}

TexturePtr TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    std::string path = fullPathFor(file);
    TexturePtr tex;
    if (!path.empty() && loader_) tex = loader_(path, file);
    if (!tex) {
        // One warning per name: a missing picture is asked for every time a scene is built.
        if (warned_.insert(file).second) warn("texture", "missing picture \"%s\"", file.c_str());
        return nullptr;
    }
    textures_[file] = tex;
    return tex;
}

TexturePtr TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& name, TexturePtr texture) {
    if (!texture) return warn("texture", "addTexture \"%s\" with a null texture", name.c_str());
    textures_[name] = std::move(texture);
}

void TextureCache::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

void TextureCache::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void TextureCache::setLoader(Loader loader) { loader_ = loader ? std::move(loader) : Loader(loadPngHeader); }

void TextureCache::setFileProbe(FileProbe probe) {
    probe_ = probe ? std::move(probe) : FileProbe(regularFileExists);
}

void TextureCache::removeAll() { textures_.clear(); }

void TextureCache::removeTextureForKey(const std::string& file) { textures_.erase(file); }

void TextureCache::purge() {
    textures_.clear();
    searchPaths_.clear();
    warned_.clear();
    loader_ = loadPngHeader;
    probe_ = regularFileExists;
}

}  // namespace eng
