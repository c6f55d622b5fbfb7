// The host activity's two native methods. Their names follow AppActivityClassName
// ("org/sparklehome/game/HostActivity"): a new class path needs new names here too.
#include <jni.h>

#include "bridge/host_callbacks.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_sparklehome_game_HostActivity_callScaleMyView(JNIEnv*, jclass, jboolean loaded) {
    hostCallScaleMyView(loaded == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_org_sparklehome_game_HostActivity_callSetRewardedVideoClosed(JNIEnv*, jclass,
                                                                                       jboolean closed) {
    hostCallSetRewardedVideoClosed(closed == JNI_TRUE);
}

}  // extern "C"
