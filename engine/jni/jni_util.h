// The engine's JNI utility: remembers the host's Java VM, hands each thread its JNI environment
// and looks up static Java methods so that a failed look-up never leaves an exception pending.
#pragma once
#include <jni.h>

namespace eng::jni {

// A static method found by getStaticMethodInfo. classID is a local reference the caller deletes.
struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The VM every later call uses; null forgets it (the game then has no Java host).
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment, attaching the thread to the VM first when it is not yet
// (it is detached again when the thread ends). Null without a VM or when attaching fails.
JNIEnv* getEnv();

// Finds className (slash form) and its static method. On failure: false, nothing left to
// delete and no Java exception pending.
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName, const char* signature);

// Clears a pending Java exception (with a warning naming what raised it); true when there was one.
bool clearException(JNIEnv* env, const char* what);

}  // namespace eng::jni
