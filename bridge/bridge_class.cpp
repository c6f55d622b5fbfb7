// Calls into the host activity: Java through JNI when a VM is known, else the installed C++
// host, else nothing. The banner squeeze, the share picture and the rewarded-video flag.
#include "bridge/bridge_class.h"

#include <string>

#include "app/globals.h"
#include "app/helpers.h"
#include "bridge/host_calls.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/jni/jni_util.h"
#include "engine/log.h"
#include "engine/render_target.h"
#include "engine/scene.h"
#include "engine/settings.h"

namespace {

HostCalls* g_localHost = nullptr;

// One static void method of the host activity; a method that is not there is skipped.
void callJava(const char* method, const char* signature, const char* argument) {
    eng::jni::MethodInfo info;
    if (!eng::jni::getStaticMethodInfo(info, AppActivityClassName, method, signature)) return;
    JNIEnv* env = info.env;
    jstring text = argument ? env->NewStringUTF(argument) : nullptr;
    if (argument && !text) {
        eng::jni::clearException(env, method);
        env->DeleteLocalRef(info.classID);
        return;
    }
    if (text)
        env->CallStaticVoidMethod(info.classID, info.methodID, text);
    else
        env->CallStaticVoidMethod(info.classID, info.methodID);
    // A host method that throws must not poison the next JNI call of the frame.
    eng::jni::clearException(env, method);
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(info.classID);
}

// Routes one host call: Java first, then the installed C++ host, else silently nowhere.
template <typename LocalCall>
void callHost(const char* method, const char* signature, const char* argument, LocalCall local) {
    if (eng::jni::getJavaVM()) {
        callJava(method, signature, argument);
        return;
    }
    if (g_localHost) local(*g_localHost);
}

// The share picture: the running scene at the design size, drawn unsqueezed.
void captureSharePicture(const std::string& path) {
    const eng::Size size = designSize();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    const float scaleY = scene ? scene->getScaleY() : 1.0f;
    if (scene) scene->setScaleY(1.0f);
    eng::flushRenderer();
    // A failed save is ignored: the share sheet still opens.
    eng::drawNodeToPng(scene, static_cast<int>(size.width), static_cast<int>(size.height), path);
    if (scene) scene->setScaleY(scaleY);
}

}  // namespace

void setLocalHost(HostCalls* host) { g_localHost = host; }

HostCalls* getLocalHost() { return g_localHost; }

void BridgeClass::openURL() {
    callHost("openURL", "()V", nullptr, [](HostCalls& h) { h.openURL(); });
}

void BridgeClass::openRateUs() {
    callHost("openRateUs", "()V", nullptr, [](HostCalls& h) { h.openRateUs(); });
}

void BridgeClass::openOtherGame() {
    callHost("openOtherGame", "()V", nullptr, [](HostCalls& h) { h.openOtherGame(); });
}

void BridgeClass::openNewGame() {
    callHost("openNewGame", "()V", nullptr, [](HostCalls& h) { h.openNewGame(); });
}

void BridgeClass::ShowFullScreenAd() {
    callHost("ShowFullScreenAd", "()V", nullptr, [](HostCalls& h) { h.ShowFullScreenAd(); });
}

void BridgeClass::ShowRewardedVideo() {
    eng::Settings& settings = eng::Settings::getInstance();
    settings.setBool(kIsVideoClosed, false);
    settings.flush();
    callHost("ShowRewardedVideo", "()V", nullptr, [](HostCalls& h) { h.ShowRewardedVideo(); });
}

void BridgeClass::openShareDialog() {
    const std::string path = eng::getWritablePath() + "imageNameToSave.png";
    captureSharePicture(path);
    eng::log("%s", path.c_str());
    callHost("openShare", "()V", nullptr, [](HostCalls& h) { h.openShare(); });
}

void BridgeClass::saveToGallary(const char* fileName) {
    if (!fileName) {
        eng::warn("bridge", "saveToGallary without a file name");
        return;
    }
    callHost("saveToGallary", "(Ljava/lang/String;)V", fileName,
             [fileName](HostCalls& h) { h.saveToGallary(fileName); });
}

void BridgeClass::scaleMyView() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    eng::Settings& settings = eng::Settings::getInstance();
    float ratio = 1.0f;
    if (settings.getBool(kIsAdLoaded)) {
        const double height = designSize().height;
        const double banner = isIphone5 ? 75.0 : 90.0;
        ratio = static_cast<float>((height - banner) / height);
    }
    eng::log("Ratio : %f", ratio);
    settings.setFloat(kAdScaleRatio, ratio);
    settings.flush();
    scene->runAction(eng::ScaleTo::create(0.5f, 1.0f, ratio));
}

void BridgeClass::setRewardedVideoClosed() {
    eng::Settings& settings = eng::Settings::getInstance();
    settings.setBool(kIsVideoClosed, true);
    settings.flush();
}

bool BridgeClass::checkRewardedVideoClosed() { return eng::Settings::getInstance().getBool(kIsVideoClosed); }
