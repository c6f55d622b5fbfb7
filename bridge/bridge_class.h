// Every call from the game into the host activity, and the host's two callbacks.
#pragma once

class BridgeClass {
public:
    static void openURL();
    static void openRateUs();
    static void openOtherGame();
    static void openNewGame();
    static void ShowFullScreenAd();
    // Stores "isVideoClosed" = false and flushes before asking the host.
    static void ShowRewardedVideo();
    // Captures the running scene into "imageNameToSave.png", then asks the host to share it.
    static void openShareDialog();
    // fileName: a bare name of a picture in the writable directory.
    static void saveToGallary(const char* fileName);

    // Squeezes the running scene vertically to leave room for a loaded banner.
    static void scaleMyView();
    static void setRewardedVideoClosed();
    static bool checkRewardedVideoClosed();
};
