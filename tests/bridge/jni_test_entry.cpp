// Test-only natives of org.sparklehome.test.GameDriver: lets a Java program start the game
// headless in the VM's own thread, step it and read its state back.
#include <jni.h>

#include <string>

#include "app/startup.h"
#include "bridge/bridge_class.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/headless.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/texture_cache.h"

namespace {

// Lets Java drive one headless run of the game. A single global runner, owned here, holds the
// window: start builds it, step advances it, takeLog empties its log, and stop deletes it. The
// other natives reach the game through the engine's singletons and BridgeClass without looking at
// the runner. Start has to come first, since step and takeLog do nothing useful without a runner.
// Nothing here takes a lock.
eng::HeadlessRunner* g_runner = nullptr;

// Copies the characters so that the VM's buffer is released before returning. A null reference and
// a failed GetStringUTFChars both give an empty string, so callers cannot tell them from a Java
// "".
std::string text(JNIEnv* env, jstring s) {
    if (!s) return "";
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }

}  // namespace

extern "C" {

// Starts the game the way the host glue does, on a headless window; the calling thread becomes
// the engine's main thread.
JNIEXPORT void JNICALL Java_org_sparklehome_test_GameDriver_start(JNIEnv* env, jclass, jint width, jint height,
                                                                 jstring dataDir, jstring assetDir) {
    // The path goes in before the settings reset, because a reset makes the store read its values
    // from disk again.
    eng::setWritablePath(text(env, dataDir));
    eng::Settings::getInstance().reset();
    eng::AudioEngine::getInstance().reset();
    eng::setAssetRoot(text(env, assetDir));
    eng::TextureCache::instance().setSearchPaths(eng::assetSearchPath());
    // A fixed seed makes each start draw the same random sequence, so runs can be repeated.
    eng::useSeededRandom(1);
    // The old runner goes before the new one is built, so two never exist at once. On the first
    // start the pointer is null and delete does nothing.
    delete g_runner;
    g_runner = new eng::HeadlessRunner(width, height);
    // Must come before run(): it makes the app object on the first call and hands back the same
    // one later.
    sparkle_app_init(env);
    eng::Application::getInstance()->run();
    // One frame lets the scene handed over by run() become the running scene before Java reads
    // anything.
    g_runner->step();
}

JNIEXPORT void JNICALL Java_org_sparklehome_test_GameDriver_stop(JNIEnv*, jclass) {
    delete g_runner;
    // Cleared so that a later step or takeLog sees no runner instead of a deleted one.
    g_runner = nullptr;
}

JNIEXPORT void JNICALL Java_org_sparklehome_test_GameDriver_step(JNIEnv*, jclass, jint frames) {
    if (g_runner) g_runner->step(frames);
}

// The game's log lines since the last call.
JNIEXPORT jobjectArray JNICALL Java_org_sparklehome_test_GameDriver_takeLog(JNIEnv* env, jclass) {
    // Null means no game is running, while an empty array means nothing was logged.
    if (!g_runner) return nullptr;
    // Taken by value, because clearLog on the next line empties the runner's own list.
    const std::vector<std::string> lines = g_runner->logLines();
    g_runner->clearLog();
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring line = env->NewStringUTF(lines[i].c_str());
        env->SetObjectArrayElement(out, static_cast<jsize>(i), line);
        // The array keeps the string alive. Dropping the local reference each round keeps a long
        // log from filling the VM's local reference table.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(stringClass);
    return out;
}

// Runs one BridgeClass operation by name; saveToGallary takes `argument`.
JNIEXPORT jboolean JNICALL Java_org_sparklehome_test_GameDriver_bridge(JNIEnv* env, jclass, jstring operation,
                                                                      jstring argument) {
    // Names must match exactly, case included. An unknown or null name calls nothing and gives
    // false; true says only that the call was made.
    const std::string op = text(env, operation);
    if (op == "openURL") BridgeClass::openURL();
    else if (op == "openRateUs") BridgeClass::openRateUs();
    else if (op == "openOtherGame") BridgeClass::openOtherGame();
    else if (op == "openNewGame") BridgeClass::openNewGame();
    else if (op == "ShowFullScreenAd") BridgeClass::ShowFullScreenAd();
    else if (op == "ShowRewardedVideo") BridgeClass::ShowRewardedVideo();
    else if (op == "openShareDialog") BridgeClass::openShareDialog();
    else if (op == "saveToGallary") BridgeClass::saveToGallary(text(env, argument).c_str());
    else return JNI_FALSE;
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_sparklehome_test_GameDriver_checkRewardedVideoClosed(JNIEnv*, jclass) {
    return BridgeClass::checkRewardedVideoClosed() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_sparklehome_test_GameDriver_storedBool(JNIEnv* env, jclass, jstring key) {
    return eng::Settings::getInstance().getBool(text(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_org_sparklehome_test_GameDriver_storedFloat(JNIEnv* env, jclass, jstring key) {
    // The default of -1 lets a test tell a key that was never stored from a stored 0.
    return eng::Settings::getInstance().getFloat(text(env, key), -1.0f);
}

JNIEXPORT jfloat JNICALL Java_org_sparklehome_test_GameDriver_sceneScaleX(JNIEnv*, jclass) {
    // Zero stands for no running scene.
    return scene() ? scene()->getScaleX() : 0.0f;
}

JNIEXPORT jfloat JNICALL Java_org_sparklehome_test_GameDriver_sceneScaleY(JNIEnv*, jclass) {
    return scene() ? scene()->getScaleY() : 0.0f;
}

JNIEXPORT jstring JNICALL Java_org_sparklehome_test_GameDriver_writablePath(JNIEnv* env, jclass) {
    return env->NewStringUTF(eng::getWritablePath().c_str());
}

}  // extern "C"
