// The local host: the gallery folder, the delayed reports, the trace.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <filesystem>
#include <fstream>

#include "app/globals.h"
#include "bridge/bridge_class.h"
#include "player/local_host.h"
#include "engine/files.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "tests/support/game_world.h"

namespace fs = std::filesystem;

namespace {

// Sends BridgeClass calls to an installed LocalHost and checks the files, log lines and trace that
// come out. Each test builds the world before the host and installs the host before the first
// bridge call, so the host is also destroyed first. Delays are tested by waiting to just before
// and just after the moment of the report. This reader gives an empty string for a file that
// cannot be opened, so a missing copy fails the comparison with its expected text.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next bridge call reads it. An existing file is truncated first.
void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Gives a test a running scene with one plain layer, without building a whole room.
void runLayerScene(GameWorld& world) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    world.run(scene);
}

TEST(LocalGallery, CopiesEachPhotographUnderANewNameInsideTheDataDir) {
    GameWorld world;
    LocalHost host({world.dataDir()});
    host.install();
    const fs::path photo = fs::path(eng::getWritablePath()) / "saveImage.png";

    writeFile(photo, "first");
    BridgeClass::saveToGallary("saveImage.png");
    // Same source name, new bytes: a copy that overwrote the first one would leave "second" in
    // saveImage-1.png.
    writeFile(photo, "second");
    BridgeClass::saveToGallary("saveImage.png");

    const fs::path gallery = fs::path(world.dataDir()) / "Pictures";
    EXPECT_EQ(host.galleryDir(), gallery.string());
    EXPECT_EQ(readAll(gallery / "saveImage-1.png"), "first");
    EXPECT_EQ(readAll(gallery / "saveImage-2.png"), "second");
}

TEST(LocalGallery, WithoutADataDirUsesThePicturesFolderOfTheUser) {
    GameWorld world;
    const fs::path pictures = fs::path(world.dataDir()) / "xdg-pictures";
    // Set before the host is built and kept until the copy is done, so it holds whenever the host
    // looks it up.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    LocalHost host;
    host.install();
    writeFile(fs::path(eng::getWritablePath()) / "saveImage.png", "photo");
    BridgeClass::saveToGallary("saveImage.png");
    // The environment belongs to the whole process, so the variable must not reach later tests.
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(readAll(pictures / "saveImage-1.png"), "photo");
}

TEST(LocalGallery, AMissingOrStrayPictureCopiesNothing) {
    GameWorld world;
    LocalHost host({world.dataDir()});
    host.install();
    // The first name has no file behind it; the second climbs out of the writable folder.
    for (const char* name : {"never-written.png", "../settings.txt"}) BridgeClass::saveToGallary(name);
    const fs::path gallery = fs::path(world.dataDir()) / "Pictures";
    // The order matters, because is_empty throws on a path that does not exist. Either no folder
    // or an empty one will do.
    EXPECT_TRUE(!fs::exists(gallery) || fs::is_empty(gallery));
    EXPECT_FALSE(world.runner().warnLines().empty());
}

TEST(LocalHost, ClosesARewardedVideoAfterItsDelay) {
    GameWorld world;
    LocalHost host({world.dataDir()});
    host.install();
    BridgeClass::ShowRewardedVideo();
    // The checks at 1.4 s and 1.6 s pin the delay between those two times.
    world.wait(1.4f);
    EXPECT_FALSE(BridgeClass::checkRewardedVideoClosed());
    world.wait(0.2f);
    EXPECT_TRUE(BridgeClass::checkRewardedVideoClosed());
    EXPECT_TRUE(world.hasLine("RESULT == 1"));
}

TEST(LocalHost, ReportsABannerAfterTheAskedTime) {
    GameWorld world;
    runLayerScene(world);
    LocalHost host({world.dataDir()});
    host.install();
    host.reportBannerLoadedAfter(2.0f);
    // 1.9 s is just short of the 2 s asked for, and the next wait takes the total to 2.1 s.
    world.wait(1.9f);
    EXPECT_FALSE(world.hasLine("RESULT == 1"));
    world.wait(0.2f);
    EXPECT_TRUE(world.hasLine("RESULT == 1"));
    EXPECT_TRUE(world.hasLine("Ratio : 0.902344"));
}

TEST(LocalHost, AGoneHostIsUninstalledAndReportsNothingLater) {
    GameWorld world;
    {
        LocalHost host({world.dataDir()});
        host.install();
        // The host goes out of scope with this video's report still pending.
        BridgeClass::ShowRewardedVideo();
    }
    EXPECT_EQ(getLocalHost(), nullptr);
    // A live host would have reported by 1.6 s, so 2 s leaves room for a stray report to show.
    world.wait(2.0f);
    EXPECT_FALSE(BridgeClass::checkRewardedVideoClosed());
}

TEST(LocalHost, TracesEveryCallWithItsArgument) {
    GameWorld world;
    runLayerScene(world);
    LocalHost host({world.dataDir()});
    host.install();
    std::vector<std::string> lines;
    host.setTrace([&](const std::string& line) { lines.push_back(line); });

    BridgeClass::openURL();
    BridgeClass::openRateUs();
    BridgeClass::openOtherGame();
    BridgeClass::openNewGame();
    BridgeClass::ShowFullScreenAd();
    BridgeClass::ShowRewardedVideo();
    BridgeClass::openShareDialog();
    BridgeClass::saveToGallary("saveImage.png");

    const std::vector<std::string> expected = {
        "host: openURL",
        "host: openRateUs",
        "host: openOtherGame",
        "host: openNewGame",
        "host: ShowFullScreenAd",
        "host: ShowRewardedVideo",
        "host: openShare " + eng::getWritablePath() + "imageNameToSave.png",
        "host: saveToGallary saveImage.png",
    };
    // Comparing whole lists also catches an extra, lost or reordered call.
    EXPECT_EQ(lines, expected);
    // rfind from position 0 matches only at the start of the line. Trace lines go to the callback
    // and must not appear in the game's log.
    for (const std::string& line : world.log()) EXPECT_EQ(line.rfind("host:", 0), std::string::npos) << line;
}

}  // namespace
