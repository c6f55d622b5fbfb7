// The host that opens no link and keeps files locally: stand-ins for the host activity's calls,
// for the window player and, through its derived host, the web page.
#include "player/local_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "bridge/host_callbacks.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace fs = std::filesystem;

namespace {

bool noHardLinks(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }

// Gives the finished copy `done` the first "<stem>-<n><ext>" not yet in dir. A hard link never
// replaces a file, so two games saving at once never take the same number and no photograph is
// replaced; where the folder has no hard links, the name is taken by an exclusive create and the
// copy renamed onto it. Returns the name given, or "" (errno says why).
fs::path nameFirstFree(const fs::path& done, const fs::path& dir, const std::string& fileName) {
    const fs::path name(fileName);
    const std::string stem = name.stem().string(), ext = name.extension().string();
    for (int n = 1;; ++n) {
        const fs::path target = dir / (stem + "-" + std::to_string(n) + ext);
        if (::link(done.c_str(), target.c_str()) == 0) return target;
        if (errno == EEXIST) continue;
        if (!noHardLinks(errno)) return {};
        const int taken = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (taken < 0 && errno == EEXIST) continue;
        if (taken < 0) return {};
        ::close(taken);
        if (::rename(done.c_str(), target.c_str()) == 0) return target;
        const int error = errno;
        ::unlink(target.c_str());
        errno = error;
        return {};
    }
}

// A name of this copy's own beside the gallery's pictures, hidden from picture viewers.
fs::path copyName(const fs::path& dir, const std::string& fileName) {
    static unsigned serial = 0;
    return dir / ("." + fileName + ".tmp-" + std::to_string(static_cast<long>(::getpid())) + "-" +
                  std::to_string(serial++));
}

}  // namespace

LocalHost::LocalHost() : LocalHost(Options()) {}

LocalHost::LocalHost(Options options) : options_(std::move(options)) {}

// The bridge is cleared only if it still points here, so a host installed later stays in place.
// Both pending reports are cancelled by key; their callbacks hold no pointer to the host and would
// otherwise still reach the game after it is gone.
LocalHost::~LocalHost() {
    if (getLocalHost() == this) setLocalHost(nullptr);
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    scheduler->unschedule(key("video"), nullptr);
    scheduler->unschedule(key("banner"), nullptr);
}

void LocalHost::install() { setLocalHost(this); }

void LocalHost::trace(const std::string& line) const {
    if (trace_) trace_(line);
}

// Scheduler keys are per host, so two hosts (tests) never cancel each other's reports.
std::string LocalHost::key(const char* what) const {
    return eng::format("local-host-%p-%s", static_cast<const void*>(this), what);
}

// A variable that is set but empty counts as not set, and the search goes on to the next choice.
std::string LocalHost::galleryDir() const {
    if (!options_.dataDir.empty()) return (fs::path(options_.dataDir) / "Pictures").string();
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / "Pictures").string();
    return "";
}

// Scheduled under the "banner" key, which the destructor uses to cancel it; the two spellings have
// to stay the same.
void LocalHost::reportBannerLoadedAfter(float seconds) {
    eng::Director::getInstance()->getScheduler()->scheduleOnce([](float) { hostCallScaleMyView(true); }, nullptr,
                                                               seconds, key("banner"), false);
}

// A child's game starts no browser or store: links are traced only.
void LocalHost::openURL() { trace("host: openURL"); }
void LocalHost::openRateUs() { trace("host: openRateUs"); }
void LocalHost::openOtherGame() { trace("host: openOtherGame"); }
void LocalHost::openNewGame() { trace("host: openNewGame"); }
void LocalHost::ShowFullScreenAd() { trace("host: ShowFullScreenAd"); }

// Returns before the video has "closed": the report comes from the scheduler once the delay has
// passed, so the game's call is over by then.
void LocalHost::ShowRewardedVideo() {
    trace("host: ShowRewardedVideo");
    eng::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) { hostCallSetRewardedVideoClosed(true); }, nullptr, options_.videoCloseDelay, key("video"), false);
}

void LocalHost::openShare() { trace("host: openShare " + eng::getWritablePath() + "imageNameToSave.png"); }

std::string LocalHost::copyOwnFile(const std::string& path, const Sink& sink) {
    const eng::OwnFile own = eng::ownFile(path);
    if (own.fd < 0) return "this game wrote no " + path;
    char buffer[1 << 16];
    size_t copied = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const ssize_t n = ::pread(own.fd, buffer, sizeof buffer, static_cast<off_t>(copied));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return "cannot read " + path + ": " + std::strerror(errno);
        if (n == 0) break;
        if (!sink(buffer, static_cast<size_t>(n))) return std::string("cannot write the copy: ") + std::strerror(errno);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
        copied += static_cast<size_t>(n);
        copiedSoFar(copied);
    }
    if (copied != own.size)
        return eng::format("%s was cut or added to since this game wrote it: %zu bytes read of the %zu written",
                           path.c_str(), copied, own.size);
    if (crc != own.crc) return path + " was rewritten since this game wrote it: its bytes are not the ones written";
    return "";
}

void LocalHost::saveToGallary(const char* fileName) {
    trace(std::string("host: saveToGallary ") + fileName);
    const std::string source = eng::joinInside(eng::getWritablePath(), fileName);
    if (source.empty()) return;
    const std::string dir = galleryDir();
    if (dir.empty()) {
        eng::warn("host", "photograph %s not kept: no Pictures folder", fileName);
        return;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The copy is made under a hidden name and given its gallery name only once whole and checked.
    const fs::path copy = copyName(dir, fileName);
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        eng::warn("host", "photograph %s not kept: cannot create %s: %s", fileName, copy.c_str(), std::strerror(errno));
        return;
    }
    std::string why =
        copyOwnFile(source, [out](const char* bytes, size_t size) { return eng::writeFully(out, bytes, size); });
    if (why.empty() && ::fsync(out) != 0) why = "cannot write " + copy.string() + ": " + std::strerror(errno);
    if (::close(out) != 0 && why.empty()) why = "cannot write " + copy.string() + ": " + std::strerror(errno);
    fs::path target;
    if (why.empty() && (target = nameFirstFree(copy, dir, fileName)).empty())
        why = "cannot name it in " + dir + ": " + std::strerror(errno);
    ::unlink(copy.c_str());
    if (!why.empty()) {
        eng::warn("host", "photograph %s not kept: %s", fileName, why.c_str());
        return;
    }
    trace("host: saved " + target.string());
}
