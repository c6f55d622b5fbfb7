// A C++ host for tests: counts each host call by its method name while it is installed, which
// is for its own lifetime.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "bridge/host_calls.h"

class CountingHost : public HostCalls {
public:
    CountingHost() { setLocalHost(this); }
    ~CountingHost() override { setLocalHost(nullptr); }
    CountingHost(const CountingHost&) = delete;
    CountingHost& operator=(const CountingHost&) = delete;

    int count(const std::string& method) const {
        auto it = calls.find(method);
        return it == calls.end() ? 0 : it->second;
    }

    void openURL() override { ++calls["openURL"]; }
    void openRateUs() override { ++calls["openRateUs"]; }
    void openOtherGame() override { ++calls["openOtherGame"]; }
    void openNewGame() override { ++calls["openNewGame"]; }
    void ShowFullScreenAd() override { ++calls["ShowFullScreenAd"]; }
    void ShowRewardedVideo() override { ++calls["ShowRewardedVideo"]; }
    void openShare() override { ++calls["openShare"]; }
    void saveToGallary(const char* fileName) override {
        ++calls["saveToGallary"];
        galleryFiles.push_back(fileName ? fileName : "");
    }

    std::map<std::string, int> calls;
    std::vector<std::string> galleryFiles;
};
