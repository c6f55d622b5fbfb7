// Process-wide values of the game and the names of its stored settings.
#pragma once

extern int Music;                         // 1 sound on, 0 off; memory only
extern unsigned int SFX;                  // id of the effect playSFX started last
extern bool isIphone5;                    // wide-screen layout flag, set at launch
extern int whichLevel;                    // level the level screen opens (1..5)
extern const char* AppActivityClassName;  // JNI path of the host activity class

// Every value above back to what it holds when the library is loaded, as in a new process (the
// desktop player's relaunch after the title's back key).
void resetProcessValues();

// Stored settings keys.
constexpr const char* kAdScaleRatio = "AdScaleRatio";
constexpr const char* kIsAdLoaded = "isAdLoaded";
constexpr const char* kIsVideoClosed = "isVideoClosed";
constexpr const char* kVideoLock5 = "VideoLock_5";
