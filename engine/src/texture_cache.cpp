// TextureCache: file name -> one shared texture, through search paths and a pluggable loader.
#include "engine/texture_cache.h"
#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include "engine/log.h"

namespace eng {

namespace {

// A directory with the picture's name doesn't count as found.
bool regularFileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A twin whose pixel size is not a whole multiple of its density has no content size in whole
// design units: it is no twin, and the plain picture stands in for it.
TexturePtr loadPngHeader(const std::string& fullPath, const std::string& name, int density) {
    // Only the size is read, no pixels: 200x100 at density 2 becomes 100x50 design units, while a
    // width of 201 gives null. The density < 1 test stands before the remainders so that they
    // never divide by zero.
    int w = 0, h = 0;
    if (!readPngSize(fullPath, w, h) || density < 1 || w % density || h % density) return nullptr;
    return std::make_shared<SizedTexture>(name, w / density, h / density, density);
}

std::string join(const std::string& dir, const std::string& file) {
    if (dir.empty()) return file;
    if (dir.back() == '/') return dir + file;
    return dir + "/" + file;
}

// The twin of a resolved plain path: the same name in the "2x/" folder beside it.
std::string twinOf(const std::string& path, int density) {
    // With the sharp density, "art/a.png" becomes "art/2x/a.png" and a bare "a.png" becomes
    // "2x/a.png".
    if (density == 1) return path;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return dir + densityFolder(density) + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

const char* densityFolder(int density) { return density == kSharpDensity ? "2x/" : ""; }

int densityForScreen(float designWidth, float designHeight, float pixelWidth, float pixelHeight) {
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(designWidth > 0) || !(designHeight > 0)) return 1;
    const float perUnit = std::min(pixelWidth / designWidth, pixelHeight / designHeight);
    return perUnit >= 1.5f ? kSharpDensity : 1;
}

// Changes the texture in place, so everything that holds it sees the new density. A twin of
// another design size is refused, since it would change the layout of what shows it.
bool SizedTexture::adoptPixels(Texture& sharper) {
    if (sharper.width() != width_ || sharper.height() != height_) return false;
    density_ = sharper.density();
    return true;
}

bool readPngSize(const std::string& path, int& width, int& height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // A PNG opens with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // then width at byte 16 and height at byte 20: 24 bytes in all.
    unsigned char h[24];
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < sizeof h) return false;
    for (int i = 0; i < 8; ++i)
        if (h[i] != kSig[i]) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    // PNG numbers are stored high byte first: 00 00 01 2C reads as 300.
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

// Tries each search path in order and then the name as given; a name starting with '/' skips the
// search paths. Empty means not found.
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

// The twin beside the plain picture the search finds, never one from another folder.
std::string TextureCache::fullPathFor(const std::string& file, int density) const {
    // An empty result can mean that the plain picture is missing or that it has no twin at this
    // density.
    std::string plain = fullPathFor(file);
    if (density == 1 || plain.empty()) return plain;
    std::string twin = twinOf(plain, density);
    return probe_(twin) ? twin : std::string();
}

// Affects later loads only; textures already in the cache change through sharpen or adoptTwins.
void TextureCache::setDensity(int density) { density_ = density == kSharpDensity ? kSharpDensity : 1; }

// Sharpens every cached texture that has a usable twin in one go, drawn or not and without a byte
// budget, unlike adoptTwins. Returns how many changed; the others stay as they are.
int TextureCache::sharpen() {
    if (!loader_) return 0;
    int changed = 0;
    for (auto& [name, texture] : textures_) {
        if (texture->density() >= density_) continue;
        std::string path = fullPathFor(name, density_);
        if (path.empty()) continue;
        TexturePtr twin = loader_(path, name, density_);
        if (twin && texture->adoptPixels(*twin)) ++changed;
    }
    return changed;
}

// Textures are keyed by the name asked for, not the path found. On a miss the twin is loaded at
// once, or only noted when sharpening is to come later; the plain picture is next.
TexturePtr TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    TexturePtr tex;
    std::string later;  // the twin this picture is sharpened to once it has been drawn
    if (density_ != 1 && loader_) {
        std::string twin = fullPathFor(file, density_);
        if (sharpenLater_) later = twin;
        else if (!twin.empty()) tex = loader_(twin, file, density_);
    }
    // Skipped when the twin has already loaded; the plain picture is also the fallback for a twin
    // the loader refused.
    std::string path = tex ? std::string() : fullPathFor(file);
    if (!path.empty() && loader_) tex = loader_(path, file, 1);
    if (!tex && !later.empty()) {
        tex = loader_(later, file, density_);  // a plain picture it cannot use: the twin it is, now
        later.clear();
    }
    // A failure isn't cached, so a later call searches again and succeeds if the picture has
    // turned up.
    if (!tex) {
        // One warning per name: a missing picture is asked for every time a scene is built.
        if (warned_.insert(file).second) warn("texture", "missing picture \"%s\"", file.c_str());
        return nullptr;
    }
    textures_[file] = tex;
    if (!later.empty()) {
        // The entry starts undecoded; without a decoder, adoptTwins loads the twin itself.
        waiting_.push_back(Waiting{file, later, nullptr, false});
        if (decoder_) decoder_->ask(file, later, density_);
    }
    return tex;
}

// Switching this off drops the decoder and the waiting list; pictures still plain stay so unless
// sharpen is called.
void TextureCache::setSharpenLater(bool later, std::unique_ptr<TwinDecoder> decoder) {
    sharpenLater_ = later;
    decoder_ = later ? std::move(decoder) : nullptr;
    if (!later) waiting_.clear();
}

// A twin is adopted only where the plain picture has been drawn: pictures of a scene that is
// still to be shown (warmed, or fading in) keep their cheaper first upload.
int TextureCache::adoptTwins(size_t byteBudget) {
    if (waiting_.empty()) return 0;
    if (decoder_) {
        // Hands each finished twin to the first undecoded entry of its name. A twin whose entry
        // was forgotten meanwhile matches none and is dropped.
        for (auto& [name, twin] : decoder_->takeFinished()) {
            for (Waiting& w : waiting_) {
                if (w.name != name || w.decoded) continue;
                w.twin = std::move(twin);
                // Set even for a null twin, so that a failed decode leaves the list below instead
                // of waiting forever.
                w.decoded = true;
                break;
            }
        }
    }
    int changed = 0;
    size_t spent = 0;
    for (auto w = waiting_.begin(); w != waiting_.end();) {
        auto found = textures_.find(w->name);
        // The texture has left the cache or is already sharp enough, for instance through sharpen,
        // so nothing is left to adopt.
        if (found == textures_.end() || found->second->density() >= density_) {
            w = waiting_.erase(w);
            continue;
        }
        Texture& shown = *found->second;
        // Not drawn or not decoded yet: the entry stays for a later call, and those behind it
        // still get their turn.
        if (!shown.hasBeenDrawn() || (decoder_ && !w->decoded)) {
            ++w;
            continue;
        }
        // The twin has density_ times the pixels along each side: at density_ 2, a plain picture
        // of 40,000 bytes counts as 160,000.
        const size_t bytes = shown.pixelBytes() * size_t(density_) * size_t(density_);
        // The first adoption passes whatever its size, or a picture larger than the budget would
        // never be sharpened. With a budget of 300,000 and two twins of 160,000, the second waits
        // for the next call.
        if (changed > 0 && spent + bytes > byteBudget) break;
        if (!decoder_) w->twin = loader_(w->path, w->name, density_);
        if (w->twin && shown.adoptPixels(*w->twin)) {
            ++changed;
            spent += bytes;
        }
        // Removed even when the twin was null or refused, so a bad twin isn't tried again on every
        // call.
        w = waiting_.erase(w);
    }
    return changed;
}

void TextureCache::forgetWaitingFor(const std::string& name) {
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.name == name; }),
                   waiting_.end());
}

// Looks in the cache only: a miss gives null, with no loading and no warning.
TexturePtr TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

// Replaces what stood under the name; holders of the earlier texture keep that one.
void TextureCache::addTexture(const std::string& name, TexturePtr texture) {
    if (!texture) return warn("texture", "addTexture \"%s\" with a null texture", name.c_str());
    textures_[name] = std::move(texture);
}

// Added at the end, so it is searched after the paths already there; textures already cached under
// a name are not looked up again.
void TextureCache::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

void TextureCache::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

// An empty loader brings back the default, which reads sizes only.
void TextureCache::setLoader(Loader loader) { loader_ = loader ? std::move(loader) : Loader(loadPngHeader); }

void TextureCache::setFileProbe(FileProbe probe) {
    probe_ = probe ? std::move(probe) : FileProbe(regularFileExists);
}

// Textures still held elsewhere live on through their shared pointers. Search paths and the names
// already warned about are kept, unlike in purge.
void TextureCache::removeAll() {
    textures_.clear();
    waiting_.clear();
}

void TextureCache::removeTextureForKey(const std::string& file) {
    textures_.erase(file);
    forgetWaitingFor(file);
}

int TextureCache::removeUnusedTextures() {
    int removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the cache holds the only reference. Director::mainLoop drains the
        // autorelease pool before calling this, since nodes waiting there could still hold
        // textures.
        if (it->second.use_count() == 1) {
            // Must come before the erase, which destroys the key it reads.
            forgetWaitingFor(it->first);  // a twin still being decoded is dropped when it comes
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

size_t TextureCache::countAtDensity(int density) const {
    size_t n = 0;
    for (const auto& entry : textures_) n += entry.second->density() == density;
    return n;
}

// Sums the cached textures only; one that was removed but is still held by a node isn't counted.
size_t TextureCache::textureBytes() const {
    size_t bytes = 0;
    for (const auto& entry : textures_) bytes += entry.second->pixelBytes();
    return bytes;
}

// Goes further than removeAll: decoder, search paths, warnings, density, loader and probe also
// return to their starting state.
void TextureCache::purge() {
    textures_.clear();
    waiting_.clear();
    decoder_.reset();
    sharpenLater_ = false;
    searchPaths_.clear();
    warned_.clear();
    density_ = 1;
    loader_ = loadPngHeader;
    probe_ = regularFileExists;
}

}  // namespace eng
