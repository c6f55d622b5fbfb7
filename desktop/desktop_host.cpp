// The desktop player's host: local stand-ins for the host activity's calls.
#include "desktop/desktop_host.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "bridge/host_callbacks.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace fs = std::filesystem;

namespace {

// The first "<stem>-<n><ext>" not yet in dir, so a new photograph never replaces an old one.
fs::path uniqueName(const fs::path& dir, const std::string& fileName) {
    // Only stem and extension are used, so a folder in fileName is dropped: "a/room.png" gives
    // room-1.png, then room-2.png if the first is taken.
    const fs::path name(fileName);
    const std::string stem = name.stem().string(), ext = name.extension().string();
    for (int n = 1;; ++n) {
        fs::path candidate = dir / (stem + "-" + std::to_string(n) + ext);
        std::error_code ec;
        // If the check itself fails, exists() returns false and the candidate is handed back, so
        // an unreadable folder cannot keep the loop running; the copy then meets the error and
        // reports it.
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

}  // namespace

DesktopHost::DesktopHost() : DesktopHost(Options()) {}

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // Another host may have been installed since, so the global pointer is cleared only if it
    // still names this one. Both pending reports are then cancelled, so that none reaches the game
    // on behalf of a host that is gone.
    if (getDesktopHost() == this) setDesktopHost(nullptr);
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    scheduler->unschedule(key("video"), nullptr);
    scheduler->unschedule(key("banner"), nullptr);
}

void DesktopHost::install() { setDesktopHost(this); }

void DesktopHost::trace(const std::string& line) const {
    if (trace_) trace_(line);
}

// Scheduler keys are per host, so two hosts (tests) never cancel each other's reports.
std::string DesktopHost::key(const char* what) const {
    return eng::format("desktop-host-%p-%s", static_cast<const void*>(this), what);
}

std::string DesktopHost::galleryDir() const {
    // The first that applies wins: the data folder from the options, XDG_PICTURES_DIR, then
    // Pictures under HOME. A variable set to nothing counts as unset. An empty result means there
    // is nowhere to save, and saveToGallary() gives up.
    if (!options_.dataDir.empty()) return (fs::path(options_.dataDir) / "Pictures").string();
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / "Pictures").string();
    return "";
}

void DesktopHost::reportBannerLoadedAfter(float seconds) {
    eng::Director::getInstance()->getScheduler()->scheduleOnce([](float) { hostCallScaleMyView(true); }, nullptr,
                                                               seconds, key("banner"), false);
}

// A child's game starts no browser or store: links are traced only.
void DesktopHost::openURL() { trace("host: openURL"); }
void DesktopHost::openRateUs() { trace("host: openRateUs"); }
void DesktopHost::openOtherGame() { trace("host: openOtherGame"); }
void DesktopHost::openNewGame() { trace("host: openNewGame"); }
void DesktopHost::ShowFullScreenAd() { trace("host: ShowFullScreenAd"); }

void DesktopHost::ShowRewardedVideo() {
    trace("host: ShowRewardedVideo");
    // The game hears that the video closed from the scheduler, after videoCloseDelay, and not from
    // inside its own call to show it. The key lets the destructor cancel the report.
    eng::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) { hostCallSetRewardedVideoClosed(true); }, nullptr, options_.videoCloseDelay, key("video"), false);
}

void DesktopHost::openShare() { trace("host: openShare " + eng::getWritablePath() + "imageNameToSave.png"); }

void DesktopHost::saveToGallary(const char* fileName) {
    trace(std::string("host: saveToGallary ") + fileName);
    const std::string source = eng::joinInside(eng::getWritablePath(), fileName);
    // An empty path means the name could not be joined inside the writable folder, so nothing is
    // copied.
    if (source.empty()) return;
    const std::string dir = galleryDir();
    if (dir.empty()) {
        eng::warn("host", "no Pictures folder for %s", fileName);
        return;
    }
    std::error_code ec;
    // The result is not tested here: if the folder could not be made, copy_file() fails too and
    // sets ec to its own error, which the warning below prints.
    fs::create_directories(dir, ec);
    const fs::path target = uniqueName(dir, fileName);
    // Without options copy_file() refuses to overwrite, so even a file that appeared after
    // uniqueName() looked is left as it was.
    if (!fs::copy_file(source, target, ec)) {
        eng::warn("host", "cannot copy %s to %s: %s", source.c_str(), target.c_str(), ec.message().c_str());
        return;
    }
    trace("host: saved " + target.string());
}
