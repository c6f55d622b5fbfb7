// Writable directory, asset search path and small file helpers.
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

#include "engine/log.h"
#include "engine/texture_cache.h"

namespace eng {
namespace {

std::string g_writable;   // chosen by setWritablePath, "" = default
std::string g_assetRoot;  // chosen by setAssetRoot, "" = only the defaults
AssetComingCheck g_coming;  // set by a host whose files arrive while the game runs

// An empty name stays empty, because "" means "not chosen" to the two globals above; adding a
// slash would turn it into the root directory.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p; true when the directory exists afterwards.
bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash and then moves one part further each round:
        // "/a/b" tries "/a", then "/a/b", where pos becomes npos and the loop ends.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        // EEXIST is let through because another process may have made the directory since the
        // check. If a plain file has the name instead, the final isDirectory() still reports
        // failure.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(dir);
}

std::string defaultWritable() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, so the result does not depend on the working directory. "/data"
    // gives "/data/sparklehome/".
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "sparklehome/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withSlash(home) + ".local/share/sparklehome/";
    return "/tmp/sparklehome-" + std::to_string(::getuid()) + "/";
}

std::string executableDir() {
    char buf[4096];
    // readlink() adds no terminating zero, so the string below is built from the returned length
    // n.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, size_t(n));
    size_t slash = path.rfind('/');
    // The slash is kept so that callers can append directly: "/opt/game/bin/play" gives
    // "/opt/game/bin/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The files this process wrote last, newest at the back, each held open so that its content
// stays readable whatever happens to its name.
struct HeldFile {
    std::string path;
    OwnFile file;
};
constexpr size_t kHeldFiles = 8;
std::mutex g_heldMutex;
std::deque<HeldFile> g_held;

// Takes over the descriptor in file. A path has at most one entry: its earlier one is removed
// first, so writing the same file again moves it to the back without pushing out another. A ninth
// path drops the one at the front, the oldest.
void hold(const std::string& path, const OwnFile& file) {
    std::lock_guard<std::mutex> lock(g_heldMutex);
    for (auto it = g_held.begin(); it != g_held.end(); ++it) {
        if (it->path != path) continue;
        ::close(it->file.fd);
        g_held.erase(it);
        break;
    }
    if (g_held.size() == kHeldFiles) {
        ::close(g_held.front().file.fd);
        g_held.pop_front();
    }
    g_held.push_back({path, file});
}

// Compares whole parts between slashes, so "a/../b" and "a/.." are caught while "a..b/c" passes.
bool hasDotDotPart(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string getWritablePath() {
    std::string dir = g_writable.empty() ? defaultWritable() : g_writable;
    // The last slash is cut off so that makeDirectories() ends on the directory's own name. The
    // path is returned even when it could not be made, and a later write then fails and reports
    // that itself.
    if (!isDirectory(dir) && !makeDirectories(dir.substr(0, dir.size() - 1)))
        warn("files", "cannot create writable directory %s: %s", dir.c_str(), std::strerror(errno));
    return dir;
}

void setWritablePath(const std::string& dir) { g_writable = withSlash(dir); }

std::string joinInside(const std::string& dir, const std::string& name) {
    // A bare name keeps the result directly inside dir. A zero byte is refused because the C file
    // calls would stop reading the name there. Callers recognise a refusal by the empty result.
    bool bad = name.empty() || name == "." || name == ".." ||
               name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos;
    if (bad) {
        warn("files", "refusing file name \"%s\": not a bare file name", name.c_str());
        return "";
    }
    return withSlash(dir) + name;
}

// The texture cache searches the same folders as sounds and particle files.
void setAssetRoot(const std::string& dir) {
    g_assetRoot = withSlash(dir);
    // The cache holds its own list of paths, so it has to be told of each change; an empty dir
    // gives it the default folders again.
    TextureCache::instance().setSearchPaths(assetSearchPath());
}

std::vector<std::string> assetSearchPath() {
    // A folder chosen on purpose is the only one: a test or a player given an asset folder must not
    // pick up the build's pictures from somewhere else.
    if (!g_assetRoot.empty()) return {g_assetRoot};
    // The order is the priority in findAsset(): folders around the executable come before
    // "assets/" in the working directory.
    std::vector<std::string> roots;
    std::string exe = executableDir();
    if (!exe.empty()) {
        roots.push_back(exe + "assets/");
        roots.push_back(exe + "../assets/");
        roots.push_back(exe + "../../assets/");
    }
    roots.push_back("assets/");
    return roots;
}

std::string findAsset(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return "";
    // An absolute name is taken as it is, without trying the search folders.
    if (name[0] == '/') return isFile(name) ? name : "";
    if (hasDotDotPart(name)) return "";
    for (const std::string& root : assetSearchPath()) {
        std::string path = root + name;
        if (isFile(path)) return path;
    }
    return "";
}

void setAssetComingCheck(AssetComingCheck check) { g_coming = std::move(check); }

// With no check set the answer is false; calling an empty std::function would throw.
bool assetComing(const std::string& name) { return g_coming && g_coming(name); }

bool readFile(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // Tested before appending, so out never grows past maxBytes; a file of exactly maxBytes is
        // still accepted.
        if (out.size() + n > maxBytes) {
            std::fclose(f);
            out.clear();
            return false;
        }
        out.append(buf, n);
    }
    // fread() returns 0 both at the end and on an error, so the stream must be asked which it was
    // before it is closed.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// write() may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
// remaining 6. A call interrupted by a signal is simply repeated.
bool writeFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

void syncParentDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "save/a.txt" gives "save", "a.txt" gives "." and "/a.txt" gives "/", where a plain cut at
    // the slash would leave nothing.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary name is this process's own and new for each write, so no two writers ever share
// one, and a reader holding an earlier file keeps it whole.
bool writeFileWhole(const std::string& path, const std::string& bytes) {
    static std::atomic<unsigned> serial{0};
    const std::string tmp =
        path + ".tmp-" + std::to_string(long(::getpid())) + "-" + std::to_string(serial.fetch_add(1));
    // Opened for reading too, because the descriptor outlives the write and serves later readers
    // of the content.
    const int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        warn("files", "cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The bytes must be on disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    bool ok = writeFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved so that the warning can name the right cause: this one when writing failed, the newer
    // errno when the rename did.
    const int error = errno;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        warn("files", "cannot write %s: %s", path.c_str(), std::strerror(ok ? errno : error));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself is a change to the directory, so it needs its own sync to last through a
    // power cut.
    syncParentDirectory(path);
    OwnFile file;
    file.fd = fd;
    file.size = bytes.size();
    file.crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
    // On success the descriptor is not closed here: it passes to the held list.
    hold(path, file);
    return true;
}

// Paths are compared as text, so another spelling of the same file is not found. A path never
// written, or already pushed out of the list, gives a default OwnFile.
OwnFile ownFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_heldMutex);
    for (const HeldFile& held : g_held)
        if (held.path == path) return held.file;
    return OwnFile{};
}

}  // namespace eng
