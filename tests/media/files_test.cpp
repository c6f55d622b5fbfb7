// Writable directory, safe joins and the asset search path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/files.h"
#include "test_support.h"

using mediatest::TempDir;
using mediatest::WarnCapture;

// A slash is added only when the directory lacks one. A name that merely begins with two dots is
// an ordinary file name; only the exact names "." and ".." are special.
TEST(JoinInside, BareNamesStayInsideTheDirectory) {
    EXPECT_EQ(eng::joinInside("/data", "saveImage.png"), "/data/saveImage.png");
    EXPECT_EQ(eng::joinInside("/data/", "imageNameToSave.png"), "/data/imageNameToSave.png");
    EXPECT_EQ(eng::joinInside("/data", "..hidden"), "/data/..hidden");
}

TEST(JoinInside, NamesThatWouldLeaveAreRefused) {
    const char* bad[] = {"", ".", "..", "../x.png", "a/b.png", "/etc/passwd", "sub\\x.png", "a/../../b"};
    for (const char* name : bad) {
        // A new capture for each name means that an earlier refusal cannot supply the warning
        // expected here.
        WarnCapture warnings;
        EXPECT_EQ(eng::joinInside("/data", name), "") << name;
        EXPECT_TRUE(warnings.any("files")) << name;
    }
    // The length is given because a plain C string would end at the NUL and leave "a", which is an
    // acceptable name.
    std::string withNul("a\0b", 3);
    EXPECT_EQ(eng::joinInside("/data", withNul), "");
}

TEST(WritablePath, ChosenDirectoryIsCreatedAndEndsWithSlash) {
    TempDir tmp;
    // None of the three nested folders exists yet, so the whole chain has to be created.
    std::string dir = tmp.path() + "/deep/er/data";
    eng::setWritablePath(dir);
    std::string path = eng::getWritablePath();
    EXPECT_EQ(path, dir + "/");
    struct stat st;
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // An empty path drops the override, so later tests get the default directory again.
    eng::setWritablePath("");
}

TEST(WritablePath, DefaultFollowsXdgDataHomeThenHome) {
    TempDir tmp;
    std::string xdg = tmp.path() + "/xdg";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    eng::setWritablePath("");
    EXPECT_EQ(eng::getWritablePath(), xdg + "/sparklehome/");

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", tmp.path().c_str(), 1);
    // The path changes with no new setWritablePath call in between, so the default must be worked
    // out from the environment at each request rather than remembered.
    EXPECT_EQ(eng::getWritablePath(), tmp.path() + "/.local/share/sparklehome/");
    struct stat st;
    EXPECT_EQ(::stat((tmp.path() + "/.local/share/sparklehome").c_str(), &st), 0);
}

TEST(AssetSearch, AssetRootComesFirstAndMissingNamesAreEmpty) {
    TempDir tmp;
    mediatest::writeAll(tmp.file("sparkle.mp3"), "x");
    ::mkdir(tmp.file("sub").c_str(), 0755);
    mediatest::writeAll(tmp.file("sub/p.png"), "x");
    eng::setAssetRoot(tmp.path());
    EXPECT_EQ(eng::assetSearchPath().front(), tmp.path() + "/");
    EXPECT_EQ(eng::findAsset("sparkle.mp3"), tmp.file("sparkle.mp3"));
    EXPECT_EQ(eng::findAsset("sub/p.png"), tmp.file("sub/p.png"));
    EXPECT_EQ(eng::findAsset("missing.png"), "");
    EXPECT_EQ(eng::findAsset("sub"), "") << "folders are not assets";
    // The path would lead to a file that does exist, so it is refused for its ".." part and not
    // for a missing file.
    EXPECT_EQ(eng::findAsset("sub/../sparkle.mp3"), "") << "no climbing out of the asset folders";
    // An absolute path to an existing file comes back as it is.
    EXPECT_EQ(eng::findAsset(tmp.file("sparkle.mp3")), tmp.file("sparkle.mp3"));
}

TEST(ReadFile, RefusesFilesOverTheLimit) {
    TempDir tmp;
    mediatest::writeAll(tmp.file("f"), std::string(100, 'a'));
    std::string out;
    // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99. A missing file
    // gives the same plain false.
    EXPECT_TRUE(eng::readFile(tmp.file("f"), out, 100));
    EXPECT_EQ(out.size(), 100u);
    EXPECT_FALSE(eng::readFile(tmp.file("f"), out, 99));
    EXPECT_FALSE(eng::readFile(tmp.file("none"), out, 99));
}
