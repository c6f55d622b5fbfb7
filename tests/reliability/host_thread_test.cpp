// The host's two native callbacks fired from threads of its own while the game runs frames. A
// real host reports a loaded banner or a closed video from whatever thread its ad library uses;
// the game must apply every report once, in order, on its main thread. Built in the ThreadSanitizer
// preset this is the check that the hand-off itself is race-free.
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "bridge/bridge_class.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/transition.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/game_world.h"

// The exports the host activity's native methods bind to; they ignore the VM arguments.
extern "C" {
JNIEXPORT void JNICALL Java_org_sparklehome_game_HostActivity_callScaleMyView(JNIEnv*, jclass, jboolean loaded);
JNIEXPORT void JNICALL Java_org_sparklehome_game_HostActivity_callSetRewardedVideoClosed(JNIEnv*, jclass,
                                                                                       jboolean closed);
}

namespace {

void scaleMyView(bool loaded) {
    Java_org_sparklehome_game_HostActivity_callScaleMyView(nullptr, nullptr, loaded ? JNI_TRUE : JNI_FALSE);
}
void rewardedVideoClosed(bool closed) {
    Java_org_sparklehome_game_HostActivity_callSetRewardedVideoClosed(nullptr, nullptr, closed ? JNI_TRUE : JNI_FALSE);
}

// Every log line with the thread that wrote it.
class ThreadedLog {
public:
    ThreadedLog() {
        id_ = eng::addLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(std::this_thread::get_id(), line);
        });
    }
    ~ThreadedLog() { eng::removeLogSink(id_); }
    std::vector<std::pair<std::thread::id, std::string>> lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    // The lines starting with prefix, in order, after checking each was written on `main`.
    std::vector<std::string> linesFrom(const std::string& prefix, std::thread::id main) {
        std::vector<std::string> out;
        for (const auto& [thread, line] : lines()) {
            if (line.compare(0, prefix.size(), prefix) != 0) continue;
            EXPECT_EQ(thread, main) << "\"" << line << "\" was written off the main thread";
            out.push_back(line);
        }
        return out;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::pair<std::thread::id, std::string>> lines_;
};

// Steps frames on this (the main) thread until every host thread has finished, then two more
// so the last reports land. everyFrame runs before each step with the frame number.
template <class EveryFrame>
void runFramesUntil(GameWorld& world, std::vector<std::thread>& hosts, std::atomic<int>& running, EveryFrame everyFrame) {
    for (int frame = 0; running.load() > 0; ++frame) {
        everyFrame(frame);
        world.runner().step();
    }
    for (std::thread& t : hosts) t.join();
    world.runner().step();
    world.runner().step();
}

// A short, irregular pause so reports fall at different points of the frames.
void jitter(int k) {
    if (k % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50 * (k % 7)));
    else std::this_thread::yield();
}

constexpr int kReports = 120;

}  // namespace

// One host thread, alternating both callbacks and both values: every report gives its log line
// on the main thread, in the order sent, and the last state is what the reports asked for.
TEST(HostThreads, ReportsFromAHostThreadLandOnTheMainThreadInOrder) {
    GameWorld world;
    world.run(MainScreen::createScene());
    BridgeClass::ShowRewardedVideo();
    ThreadedLog log;
    const std::thread::id mainThread = std::this_thread::get_id();

    std::vector<std::string> sent;
    for (int k = 0; k < kReports; ++k) sent.push_back(k % 3 == 2 ? "RESULT == 0" : "RESULT == 1");
    std::atomic<int> running{1};
    std::vector<std::thread> hosts;
    hosts.emplace_back([&running] {
        for (int k = 0; k < kReports; ++k) {
            const bool value = k % 3 != 2;
            if (k % 2 == 0) scaleMyView(value);
            else rewardedVideoClosed(value);
            jitter(k);
        }
        --running;
    });
    runFramesUntil(world, hosts, running, [](int) {});

    EXPECT_EQ(log.linesFrom("RESULT == ", mainThread), sent);
    // Every loaded banner squeezes the scene again; each squeeze logs its ratio on the main thread.
    int banners = 0;
    for (int k = 0; k < kReports; k += 2) banners += k % 3 != 2;
    EXPECT_EQ(log.linesFrom("Ratio : ", mainThread).size(), size_t(banners));
    EXPECT_TRUE(BridgeClass::checkRewardedVideoClosed());
    EXPECT_TRUE(eng::Settings::getInstance().getBool(kIsAdLoaded));

    world.wait(0.6f);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(scene->getScaleY(), float((768.0 - 75.0) / 768.0));
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
}

// Two host threads at once (banner and video libraries each on their own) while the main thread
// swaps scenes with fades: no report is lost or doubled, and none runs off the main thread.
TEST(HostThreads, ReportsFromTwoThreadsDuringSceneChangesAreEachAppliedOnce) {
    GameWorld world;
    world.run(MainScreen::createScene());
    BridgeClass::ShowRewardedVideo();
    ThreadedLog log;
    const std::thread::id mainThread = std::this_thread::get_id();

    std::atomic<int> running{2};
    std::vector<std::thread> hosts;
    hosts.emplace_back([&running] {
        for (int k = 0; k < kReports; ++k) {
            scaleMyView(true);
            jitter(k);
        }
        --running;
    });
    hosts.emplace_back([&running] {
        for (int k = 0; k < kReports; ++k) {
            rewardedVideoClosed(k % 4 == 3);
            jitter(k + 1);
        }
        --running;
    });
    // A new scene every few frames, half of them mid-fade, so reports meet transitions too.
    runFramesUntil(world, hosts, running, [](int frame) {
        if (frame % 7 != 0) return;
        eng::Scene* next = frame % 14 == 0 ? LevelScreen::createScene() : MainScreen::createScene();
        eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.2f, next));
    });

    const std::vector<std::string> results = log.linesFrom("RESULT == ", mainThread);
    EXPECT_EQ(results.size(), size_t(2 * kReports));
    int ones = 0;
    for (const std::string& line : results) ones += line == "RESULT == 1";
    EXPECT_EQ(ones, kReports + kReports / 4);
    EXPECT_EQ(log.linesFrom("Ratio : ", mainThread).size(), size_t(kReports));
    EXPECT_TRUE(BridgeClass::checkRewardedVideoClosed());
}
