// The VM hand-over: Java calls this when it loads the game's shared library.
#include <jni.h>

#include "engine/jni/jni_util.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
