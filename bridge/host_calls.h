// The host as plain C++: a desktop build has no Java activity, so a C++ object can take the
// host calls instead. The bridge uses it only while no Java VM is known.
#pragma once

class HostCalls {
public:
    virtual ~HostCalls() = default;
    virtual void openURL() = 0;
    virtual void openRateUs() = 0;
    virtual void openOtherGame() = 0;
    virtual void openNewGame() = 0;
    virtual void ShowFullScreenAd() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void openShare() = 0;
    // fileName: a bare name of a picture in the writable directory.
    virtual void saveToGallary(const char* fileName) = 0;
};

// Installs the C++ host (null: none). The caller keeps ownership and uninstalls it before
// destroying it.
void setLocalHost(HostCalls* host);
HostCalls* getLocalHost();
