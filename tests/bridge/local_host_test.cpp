// The local host: the gallery folder, the photograph it keeps whatever another game does to the
// file meanwhile, the delayed reports, the trace.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/globals.h"
#include "bridge/bridge_class.h"
#include "player/local_host.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "tests/support/game_world.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a picture absent from the gallery
// fails the comparison with the expected bytes instead of throwing.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening for output truncates the existing file rather than making a new one, so whoever already
// has it open sees the new bytes. The temporary stream closes at the end of the statement, which
// flushes the bytes before the next step.
void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A picture of noise, so its PNG barely packs and takes several pieces to copy.
eng::Image noise(int width, int height, uint32_t seed) {
    // Four bytes a pixel, alpha included, and all of them noise.
    eng::Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (uint8_t& byte : image.rgba) {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same picture on every run.
        // The top byte is used because the low bits of such a generator repeat quickly: seed 1
        // becomes 1015568748, whose top byte is 60.
        seed = seed * 1664525u + 1013904223u;
        byte = uint8_t(seed >> 24);
    }
    return image;
}

// The game's photograph, written the way the camera button writes it.
std::string takePhotograph(const eng::Image& image) {
    const fs::path photo = fs::path(eng::getWritablePath()) / "saveImage.png";
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The bytes returned
    // are encoded afresh in memory, not read back, so what happens to the file later cannot alter
    // what a test expects; this needs both encoders to give the same bytes for the same picture
    // and flag.
    EXPECT_TRUE(eng::savePng(image, photo.string(), true));
    return eng::encodePng(image, true);
}

void runLayerScene(GameWorld& world) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    world.run(scene);
}

TEST(LocalGallery, CopiesEachPhotographUnderANewNameInsideTheDataDir) {
    GameWorld world;
    LocalHost host({world.dataDir()});
    host.install();
    const std::string first = takePhotograph(noise(8, 6, 1));
    BridgeClass::saveToGallary("saveImage.png");
    // The second photograph goes over the first under the same name, and its other seed makes it
    // differ, so a gallery copy that was overwritten or taken twice from one picture would show.
    const std::string second = takePhotograph(noise(8, 6, 2));
    BridgeClass::saveToGallary("saveImage.png");

    const fs::path gallery = fs::path(world.dataDir()) / "Pictures";
    EXPECT_EQ(host.galleryDir(), gallery.string());
    EXPECT_EQ(readAll(gallery / "saveImage-1.png"), first);
    EXPECT_EQ(readAll(gallery / "saveImage-2.png"), second);
}

TEST(LocalGallery, WithoutADataDirUsesThePicturesFolderOfTheUser) {
    GameWorld world;
    const fs::path pictures = fs::path(world.dataDir()) / "xdg-pictures";
    // Set before the host exists and cleared only after the copy, so it holds whenever the host
    // looks it up; cleared before the check so that later tests in this process do not inherit it.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    LocalHost host;
    host.install();
    const std::string photo = takePhotograph(noise(8, 6, 1));
    BridgeClass::saveToGallary("saveImage.png");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(readAll(pictures / "saveImage-1.png"), photo);
}

TEST(LocalGallery, AMissingOrStrayPictureCopiesNothing) {
    GameWorld world;
    LocalHost host({world.dataDir()});
    host.install();
    // One name has no file behind it, the other climbs out of the folder with "..".
    for (const char* name : {"never-written.png", "../settings.txt"}) BridgeClass::saveToGallary(name);
    const fs::path gallery = fs::path(world.dataDir()) / "Pictures";
    // is_empty throws for a path that does not exist, so existence is asked first; a host that
    // never made the folder passes too.
    EXPECT_TRUE(!fs::exists(gallery) || fs::is_empty(gallery));
    EXPECT_FALSE(world.runner().warnLines().empty());
}

// What another game on the same data folder may do to "saveImage.png" between this game's write
// and its copy, or in the middle of the copy.
enum class Meddling { CutShort, RewrittenInPlace, ReplacedByRename, Removed };
// BeforeTheCopy is done by the test itself, between writing the photograph and asking for the
// save; MidCopy is done by MeddledHost from inside the copy.
enum class When { BeforeTheCopy, MidCopy };

// CutShort and RewrittenInPlace change the data of the very file this game wrote. ReplacedByRename
// and Removed change only what the name points to: the old data lives on for anyone holding the
// file open.
void meddle(Meddling what, const fs::path& photo) {
    const std::string other = eng::encodePng(noise(256, 256, 99), true);
    switch (what) {
        case Meddling::CutShort:
            ASSERT_EQ(::truncate(photo.c_str(), 1000), 0);
            break;
        case Meddling::RewrittenInPlace:  // as a game that writes the name itself did
            writeFile(photo, other);
            break;
        case Meddling::ReplacedByRename: {  // as a game that renames its own file into place does
            const fs::path tmp = photo.string() + ".other";
            writeFile(tmp, other);
            ASSERT_EQ(::rename(tmp.c_str(), photo.c_str()), 0);
            break;
        }
        case Meddling::Removed:
            ASSERT_EQ(::unlink(photo.c_str()), 0);
            break;
    }
}

// Meddles once, when the first piece of the photograph has been copied (when asked to).
class MeddledHost : public LocalHost {
public:
    MeddledHost(Options options, bool midCopy, Meddling what, fs::path photo)
        : LocalHost(std::move(options)), pending_(midCopy), what_(what), photo_(std::move(photo)) {}

protected:
    // Relies on the base class calling it while copying. The flag is cleared first, so later
    // pieces find nothing to do.
    void copiedSoFar(size_t) override {
        if (!pending_) return;
        pending_ = false;
        meddle(what_, photo_);
    }

private:
    bool pending_;
    Meddling what_;
    fs::path photo_;
};

// The gallery keeps this game's own photograph whole, or nothing and says so: never another
// game's picture, a cut one or a mix, and never traced as saved unless it is whole.
TEST(LocalGallery, KeepsItsOwnPhotographWholeOrSaysItCouldNot) {
    struct Case {
        const char* name;
        When when;
        Meddling what;
        bool kept;
    };
    // The kind of meddling decides the outcome, not the moment: changed data must be refused, a
    // changed name must not matter. A photograph removed before the copy is still expected in the
    // gallery, so the host cannot depend on finding it by name when asked to save.
    const Case cases[] = {
        {"cut before the copy", When::BeforeTheCopy, Meddling::CutShort, false},
        {"rewritten in place before the copy", When::BeforeTheCopy, Meddling::RewrittenInPlace, false},
        {"replaced by another's before the copy", When::BeforeTheCopy, Meddling::ReplacedByRename, true},
        {"removed before the copy", When::BeforeTheCopy, Meddling::Removed, true},
        {"cut mid-copy", When::MidCopy, Meddling::CutShort, false},
        {"rewritten in place mid-copy", When::MidCopy, Meddling::RewrittenInPlace, false},
        {"replaced by another's mid-copy", When::MidCopy, Meddling::ReplacedByRename, true},
        {"removed mid-copy", When::MidCopy, Meddling::Removed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so numbering starts again at saveImage-1.png and no warnings
        // carry over.
        GameWorld world;
        const fs::path photo = fs::path(eng::getWritablePath()) / "saveImage.png";
        MeddledHost host({world.dataDir()}, c.when == When::MidCopy, c.what, photo);
        host.install();
        std::vector<std::string> lines;
        host.setTrace([&](const std::string& line) { lines.push_back(line); });

        const std::string ours = takePhotograph(noise(256, 256, 7));
        // 3 << 16 is 196608 bytes, out of 262144 raw ones (256 x 256 x 4). With a smaller file the
        // mid-copy cases could meddle after the last piece and prove nothing.
        ASSERT_GT(ours.size(), size_t(3) << 16) << "the copy must take several pieces";
        if (c.when == When::BeforeTheCopy) meddle(c.what, photo);
        BridgeClass::saveToGallary("saveImage.png");

        const fs::path gallery = fs::path(world.dataDir()) / "Pictures";
        const fs::path kept = gallery / "saveImage-1.png";
        const bool traced = std::find(lines.begin(), lines.end(), "host: saved " + kept.string()) != lines.end();
        if (c.kept) {
            EXPECT_TRUE(traced);
            // Compared inside EXPECT_TRUE so that a failure does not print some 200 kB of binary
            // data.
            EXPECT_TRUE(readAll(kept) == ours) << "the gallery does not hold this game's photograph";
            EXPECT_TRUE(world.runner().warnLines().empty());
        } else {
            EXPECT_FALSE(traced);
            EXPECT_TRUE(!fs::exists(gallery) || fs::is_empty(gallery)) << "a broken photograph is in the gallery";
            const std::vector<std::string>& warned = world.runner().warnLines();
            // The emptiness test must come first, as back() on an empty vector is undefined.
            EXPECT_TRUE(!warned.empty() && warned.back().find("saveImage.png") != std::string::npos)
                << "nothing said on stderr";
        }
    }
}

TEST(LocalHost, ClosesARewardedVideoAfterItsDelay) {
    GameWorld world;
    LocalHost host({world.dataDir()});
    host.install();
    BridgeClass::ShowRewardedVideo();
    // The two waits bracket the delay: still open at 1.4 s, closed by 1.6 s.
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
    // Checked at 1.9 s and 2.1 s, either side of the 2 s asked for.
    world.wait(1.9f);
    EXPECT_FALSE(world.hasLine("RESULT == 1"));
    world.wait(0.2f);
    EXPECT_TRUE(world.hasLine("RESULT == 1"));
    EXPECT_TRUE(world.hasLine("Ratio : 0.902344"));
}

TEST(LocalHost, AGoneHostIsUninstalledAndReportsNothingLater) {
    GameWorld world;
    {
        // The inner scope destroys the host while its video report is still pending.
        LocalHost host({world.dataDir()});
        host.install();
        BridgeClass::ShowRewardedVideo();
    }
    EXPECT_EQ(getLocalHost(), nullptr);
    // Longer than the 1.6 s within which a living host reports the video closed, so a report left
    // behind would have arrived.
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
    // No photograph is taken in this test, so the exact comparison below also requires that the
    // call is traced without a "host: saved" line.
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
    EXPECT_EQ(lines, expected);
    // rfind with position 0 only matches at the start of the line, so this checks that trace lines
    // go to the callback and not into the game's own log.
    for (const std::string& line : world.log()) EXPECT_EQ(line.rfind("host:", 0), std::string::npos) << line;
}

}  // namespace
