// The native start-up hook the host glue calls once, when the game's library is up.
#pragma once
#include <jni.h>

class GameApp;

// Logs its own name, takes the Java VM from env when none is known yet (env may be null on a
// desktop), and creates the one GameApp, which lives as long as the process. A second call
// returns the same app.
extern "C" GameApp* sparkle_app_init(JNIEnv* env);
