// The host's two reports back into the game. The JNI exports and the local host both come
// through here, so a report behaves the same whichever host sent it.
#pragma once

// "A banner ad has loaded" (true) or failed (false).
void hostCallScaleMyView(bool loaded);
// "The rewarded video was closed" (true) or not (false).
void hostCallSetRewardedVideoClosed(bool closed);
