// One texture per picture file for the whole process. The cache resolves a file name against
// its search paths and asks a pluggable loader for the pixels, so the core needs no image
// library: the media layer installs the real loader, tests install fakes.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "engine/texture.h"

namespace eng {

// A texture that knows only its size and name (headless runs, tests).
class SizedTexture : public Texture {
public:
    SizedTexture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    const std::string& name() const override { return name_; }

private:
    std::string name_;
    int width_, height_;
};

// Reads width and height from a PNG file's header; false when the file is not a PNG.
bool readPngSize(const std::string& path, int& width, int& height);

class TextureCache {
public:
    // fullPath: the resolved file; name: the name the game asked for.
    using Loader = std::function<TexturePtr(const std::string& fullPath, const std::string& name)>;
    using FileProbe = std::function<bool(const std::string& fullPath)>;

    static TextureCache& instance();

    // The texture for a picture file, loaded on first use; null (with one warning per name
    // for the whole process) when the file is missing or cannot be loaded.
    TexturePtr addImage(const std::string& file);
    TexturePtr getTextureForKey(const std::string& file) const;
    // Registers a texture made elsewhere under a name (render targets, tests).
    void addTexture(const std::string& name, TexturePtr texture);

    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The first existing candidate: each search path joined with file, then file itself;
    // empty when none exists.
    std::string fullPathFor(const std::string& file) const;

    // The default loader makes SizedTextures from PNG headers; the default probe asks the file system.
    void setLoader(Loader loader);
    void setFileProbe(FileProbe probe);

    // Forgets cached textures (loader, paths and warnings stay).
    void removeAll();
    void removeTextureForKey(const std::string& file);
    // Back to the start-up state: no textures, default loader and probe, no search paths,
    // warnings forgotten.
    void purge();
    size_t size() const { return textures_.size(); }

private:
    TextureCache();
    std::map<std::string, TexturePtr> textures_;
    std::vector<std::string> searchPaths_;
    std::set<std::string> warned_;
    Loader loader_;
    FileProbe probe_;
};

}  // namespace eng
