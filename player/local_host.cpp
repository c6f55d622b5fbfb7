// The host that opens no link and keeps files locally: stand-ins for the host activity's calls,
// for the window player and, through its derived host, the web page.
#include "player/local_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Creates the first "<stem>-<n><ext>" not yet in dir, exclusively: two games saving at once never
// take the same number, and no photograph is replaced. Returns the open file, or -1.
int createFirstFree(const fs::path& dir, const std::string& fileName, fs::path& created) {
    const fs::path name(fileName);
    const std::string stem = name.stem().string(), ext = name.extension().string();
    // Only a name already taken moves on to the next number: for photo.png, photo-1.png and then
    // photo-2.png. Another failure ends the search with -1 and leaves errno for the caller's
    // warning.
    for (int n = 1;; ++n) {
        created = dir / (stem + "-" + std::to_string(n) + ext);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// write may take fewer bytes than it was offered, so the rest is offered again until nothing is
// left. A size of 0 succeeds without writing.
bool writeWhole(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool copyInto(int out, const std::string& source) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    char buffer[1 << 16];
    ssize_t n = 0;
    while ((n = ::read(in, buffer, sizeof buffer)) > 0)
        if (!writeWhole(out, buffer, static_cast<size_t>(n))) break;
    ::close(in);
    // n tells how the loop ended: 0 is the end of the source, below 0 a failed read, and above 0 a
    // failed write that broke out with its block still counted.
    return n == 0;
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

void LocalHost::saveToGallary(const char* fileName) {
    trace(std::string("host: saveToGallary ") + fileName);
    const std::string source = eng::joinInside(eng::getWritablePath(), fileName);
    if (source.empty()) return;
    const std::string dir = galleryDir();
    if (dir.empty()) {
        eng::warn("host", "no Pictures folder for %s", fileName);
        return;
    }
    // With an error code create_directories does not throw. Its result is not looked at, because a
    // folder that could not be made shows up as a failed open just below, which is warned about.
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path target;
    const int out = createFirstFree(dir, fileName, target);
    if (out < 0) {
        eng::warn("host", "cannot create %s: %s", target.c_str(), std::strerror(errno));
        return;
    }
    const bool copied = copyInto(out, source);
    // Taken before close and unlink, since either may change errno.
    const int copyError = errno;
    // close stands first so that it runs whether or not the copy worked, and its result counts
    // because some file systems report a failed write only then. Either failure removes the
    // partial picture.
    if (::close(out) != 0 || !copied) {
        ::unlink(target.c_str());
        eng::warn("host", "cannot copy %s to %s: %s", source.c_str(), target.c_str(), std::strerror(copyError));
        return;
    }
    trace("host: saved " + target.string());
}
