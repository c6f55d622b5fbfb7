// One texture per picture file. The cache resolves a file name against its search paths and asks
// a pluggable loader for the pixels, so the core needs no image library: the media layer installs
// the real loader, tests install fakes.
//
// Pictures come in sets by density: the plain set in each asset folder, and its twin drawn at two
// pixels per design unit in the folder's "2x/" subfolder, under the same names. The cache loads
// from the set it is told to and falls back to the plain picture where a twin is missing.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "engine/texture.h"

namespace eng {

// A texture that knows only its size and name (headless runs, tests).
class SizedTexture : public Texture {
public:
    // width, height: the content size in design units.
    SizedTexture(std::string name, int width, int height, int density = 1)
        : name_(std::move(name)), width_(width), height_(height), density_(density) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    const std::string& name() const override { return name_; }
    int density() const override { return density_; }
    bool adoptPixels(Texture& sharper) override;

private:
    std::string name_;
    int width_, height_, density_;
};

// The densities there are sets of, and the subfolder each lives in ("" for the plain set).
constexpr int kSharpDensity = 2;
const char* densityFolder(int density);
// The set a screen wants: kSharpDensity when it shows at least 1.5 device pixels per design unit
// along the axis that has fewer, else 1.
int densityForScreen(float designWidth, float designHeight, float pixelWidth, float pixelHeight);

// Reads width and height from a PNG file's header; false when the file is not a PNG.
bool readPngSize(const std::string& path, int& width, int& height);

// Decodes twins for a cache that sharpens its pictures after they are first drawn, away from the
// frame (a window's decoder works on a thread of its own). Both calls come from the main thread.
class TwinDecoder {
public:
    virtual ~TwinDecoder() = default;
    // Starts on the twin at fullPath, drawn at density, of the picture called name.
    virtual void ask(const std::string& name, const std::string& fullPath, int density) = 0;
    // The twins finished since the last call, by picture name (null for a file it could not use).
    virtual std::vector<std::pair<std::string, TexturePtr>> takeFinished() = 0;
};

class TextureCache {
public:
    // fullPath: the resolved file; name: the name the game asked for; density: the pixels per
    // design unit of the set fullPath belongs to. A loader returns null for a file it cannot use.
    using Loader = std::function<TexturePtr(const std::string& fullPath, const std::string& name, int density)>;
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
    // The first existing candidate of the plain set: each search path joined with file, then
    // file itself; empty when none exists.
    std::string fullPathFor(const std::string& file) const;
    // The twin at density of the plain picture that search finds, in the "2x/" folder beside it;
    // empty when there is no plain picture or it has no twin there.
    std::string fullPathFor(const std::string& file, int density) const;

    // The set later loads come from: 1 (the default) or kSharpDensity. Textures already loaded
    // keep their pixels until sharpen() or a reload.
    void setDensity(int density);
    int density() const { return density_; }
    // Gives every cached picture below the cache's density the pixels of its twin at that density,
    // in place, so the nodes showing it stay exactly where and as big as they are. Returns how many
    // pictures changed.
    int sharpen();

    // A screen that wants the sharp set can open each scene from the plain set and sharpen it in
    // the frames after. With sharpening later on (and a sharp density), addImage loads the plain
    // picture of each picture that has a twin and notes the twin; adoptTwins() then gives the
    // pictures a renderer has drawn their twins' pixels in place, up to byteBudget of twin pixels
    // a call (and at least one picture), and says how many changed. With a decoder the twins are
    // decoded by it and adopted as they come; without one, adoptTwins loads them with the loader
    // itself, so a run without threads sharpens at the same frames every time.
    void setSharpenLater(bool later, std::unique_ptr<TwinDecoder> decoder = nullptr);
    bool sharpensLater() const { return sharpenLater_; }
    int adoptTwins(size_t byteBudget);
    // How many pictures wait for their twins.
    size_t twinsWaiting() const { return waiting_.size(); }

    // The default loader makes SizedTextures from PNG headers; the default probe asks the file system.
    void setLoader(Loader loader);
    void setFileProbe(FileProbe probe);

    // Forgets cached textures (loader, paths and warnings stay).
    void removeAll();
    void removeTextureForKey(const std::string& file);
    // Lets go of every picture no node, effect or other holder uses any more (a scene that has
    // left); returns how many went.
    int removeUnusedTextures();
    // What the decoded pixels of every cached picture take.
    size_t textureBytes() const;
    // How many cached pictures are drawn at density.
    size_t countAtDensity(int density) const;
    // Back to the start-up state: no textures, default loader and probe, no search paths, the
    // plain set at once, no decoder, warnings forgotten.
    void purge();
    size_t size() const { return textures_.size(); }

private:
    // A picture loaded plain whose twin is still to come: the twin's file, and its pixels once decoded.
    struct Waiting {
        std::string name, path;
        TexturePtr twin;
        bool decoded = false;
    };
    TextureCache();
    void forgetWaitingFor(const std::string& name);
    std::map<std::string, TexturePtr> textures_;
    std::vector<Waiting> waiting_;  // in the order the pictures were loaded
    std::unique_ptr<TwinDecoder> decoder_;
    bool sharpenLater_ = false;
    std::vector<std::string> searchPaths_;
    std::set<std::string> warned_;
    Loader loader_;
    FileProbe probe_;
    int density_ = 1;
};

}  // namespace eng
