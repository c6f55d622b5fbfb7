// The host that opens no link and keeps files locally, which the window player runs the game in
// and the web page's host derives from. There is no ad network, store or share sheet here, so each
// host call does the sensible local thing: pictures go to a Pictures folder, links and ads are
// only traced, a rewarded video "closes" a moment later.
#pragma once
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
    void saveToGallary(const char* fileName) override;

protected:
    void trace(const std::string& line) const;
    bool tracing() const { return static_cast<bool>(trace_); }

private:
    std::string key(const char* what) const;

    Options options_;
    Trace trace_;
};
