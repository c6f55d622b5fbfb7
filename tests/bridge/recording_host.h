// A C++ host for the tests: notes each call as "method" or "method:argument", and can look at
// the game's state at the moment of a call through `probe`.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "bridge/host_calls.h"

class RecordingHost : public HostCalls {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string& call)> probe;

    RecordingHost() { setLocalHost(this); }
    ~RecordingHost() override { setLocalHost(nullptr); }

    void openURL() override { note("openURL"); }
    void openRateUs() override { note("openRateUs"); }
    void openOtherGame() override { note("openOtherGame"); }
    void openNewGame() override { note("openNewGame"); }
    void ShowFullScreenAd() override { note("ShowFullScreenAd"); }
    void ShowRewardedVideo() override { note("ShowRewardedVideo"); }
    void openShare() override { note("openShare"); }
    void saveToGallary(const char* fileName) override { note(std::string("saveToGallary:") + fileName); }

private:
    void note(const std::string& call) {
        calls.push_back(call);
        if (probe) probe(call);
    }
};
