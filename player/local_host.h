// The host that opens no link and keeps files locally, which the window player runs the game in
// and the web page's host derives from. There is no ad network, store or share sheet here, so each
// host call does the sensible local thing: pictures go to a Pictures folder, links and ads are
// only traced, a rewarded video "closes" a moment later. A picture handed over is always the one
// this game wrote, checked whole, even when another game on the same data folder has written that
// name since.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "bridge/host_calls.h"

class LocalHost : public HostCalls {
public:
    struct Options {
        // The player's --data folder: when set, the gallery is dataDir/Pictures, so runs never
        // write into a user's home. Empty: $XDG_PICTURES_DIR, else ~/Pictures.
        std::string dataDir;
        // Game time from "ShowRewardedVideo" to the closed report.
        float videoCloseDelay = 1.5f;
    };
    using Trace = std::function<void(const std::string& line)>;

    LocalHost();
    explicit LocalHost(Options options);
    ~LocalHost() override;
    LocalHost(const LocalHost&) = delete;
    LocalHost& operator=(const LocalHost&) = delete;

    // Makes this the host the bridge calls (until destroyed).
    void install();
    // Receives one "host: <method> [argument]" line per call; none by default, so stdout keeps
    // only the game's own lines.
    void setTrace(Trace trace) { trace_ = std::move(trace); }
    // Reports a loaded banner after `seconds` of game time, the way an ad network would.
    void reportBannerLoadedAfter(float seconds);
    // Where saveToGallary copies pictures to ("" when no folder can be named).
    std::string galleryDir() const;

    void openURL() override;
    void openRateUs() override;
    void openOtherGame() override;
    void openNewGame() override;
    void ShowFullScreenAd() override;
    void ShowRewardedVideo() override;
    void openShare() override;
    // Copies the photograph this game wrote to the gallery as "<stem>-<n><ext>", the first number
    // free, shown there only once whole; traces "host: saved <path>", or says on stderr that the
    // photograph was not kept and why.
    void saveToGallary(const char* fileName) override;

protected:
    using Sink = std::function<bool(const char* bytes, size_t size)>;
    // Hands the file this game last wrote at `path` (eng::writeFileWhole) to `sink` piece by piece,
    // read through the game's own descriptor (eng::ownFile), whatever the name holds by now, and
    // checks that what was read is what was written. "" when it was, else why not.
    std::string copyOwnFile(const std::string& path, const Sink& sink);
    // Called after each piece copied, with the bytes copied so far: the seam where tests change
    // the file in the middle of a copy, as another program could.
    virtual void copiedSoFar(size_t bytes) { (void)bytes; }
    void trace(const std::string& line) const;
    bool tracing() const { return static_cast<bool>(trace_); }

private:
    std::string key(const char* what) const;

    Options options_;
    Trace trace_;
};
