// The JNI utility: one VM for the process, environments per thread, exception-free look-ups.
#include "engine/jni/jni_util.h"

#include <atomic>

#include "engine/log.h"

namespace eng::jni {

namespace {

// Holds one process-wide Java VM pointer and turns it into a JNI environment for whichever thread
// asks. getStaticMethodInfo gets its environment from getEnv, which attaches the calling thread
// when needed, so setJavaVM must have stored a VM before either can succeed. The pointer is atomic
// because one thread may store it while others load it.
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that getEnv attached, when that thread ends: a thread that ends attached
// keeps the VM from shutting down.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* getJavaVM() { return g_vm.load(); }

JNIEnv* getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attaching can only cure JNI_EDETACHED; another code, such as an unsupported JNI version,
    // ends here.
    if (got != JNI_EDETACHED) {
        warn("jni", "GetEnv failed (%d)", static_cast<int>(got));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    const jint rc = vm->AttachCurrentThread(&attached, nullptr);
#else
    const jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr);
#endif
    if (rc != JNI_OK || !attached) {
        warn("jni", "cannot attach this thread to the Java VM (%d)", static_cast<int>(rc));
        return nullptr;
    }
    // Recorded only for threads attached here. One that GetEnv found already attached returned
    // earlier, so its end never triggers our detach.
    t_attached.vm = vm;
    return attached;
}

bool clearException(JNIEnv* env, const char* what) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    warn("jni", "Java exception cleared after %s", what);
    return true;
}

bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName, const char* signature) {
    info = MethodInfo{};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        // A failed look-up leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        if (env->ExceptionCheck()) env->ExceptionClear();
        warn("jni", "class %s not found", className);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        env->DeleteLocalRef(cls);
        warn("jni", "static method %s.%s%s not found", className, methodName, signature);
        return false;
    }
    // Filled only once both look-ups succeed, so a failure leaves the empty MethodInfo set at the
    // top. The environment is valid on this thread only.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

}  // namespace eng::jni
