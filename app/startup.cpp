// The native start-up hook.
#include "app/startup.h"

#include "app/game_app.h"
#include "engine/jni/jni_util.h"
#include "engine/log.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

extern "C" GameApp* sparkle_app_init(JNIEnv* env) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "main", "%s", __func__);
#else
    eng::log("%s", __func__);
#endif
    if (env && !eng::jni::getJavaVM()) {
        JavaVM* vm = nullptr;
        if (env->GetJavaVM(&vm) == JNI_OK) eng::jni::setJavaVM(vm);
    }
    // The engine keeps the app as the running application; it is never deleted.
    static GameApp* app = new GameApp();
    return app;
}
