// Writable directory, safe joins, the asset search path, files written whole and held.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/files.h"
#include "test_support.h"

using mediatest::TempDir;
using mediatest::WarnCapture;

// Checks the engine's file functions against real files in temporary folders. The first tests
// cover how names become paths: which are refused, where the writable folder lies and how assets
// are found. The later ones cover content: the read limit, replacing a file in one step, and
// reading back what this process wrote after the name has passed to another file. The writable
// path and the asset root are process-wide settings, so tests that depend on them set their own.
TEST(JoinInside, BareNamesStayInsideTheDirectory) {
    EXPECT_EQ(eng::joinInside("/data", "saveImage.png"), "/data/saveImage.png");
    EXPECT_EQ(eng::joinInside("/data/", "imageNameToSave.png"), "/data/imageNameToSave.png");
    // Only the whole name ".." means the parent folder. A name that merely begins with two dots is
    // an ordinary file.
    EXPECT_EQ(eng::joinInside("/data", "..hidden"), "/data/..hidden");
}

TEST(JoinInside, NamesThatWouldLeaveAreRefused) {
    // Covers names that denote a folder, climbing paths, absolute paths and both kinds of slash.
    // Even a/b.png is refused, though it would stay inside: only bare names pass.
    const char* bad[] = {"", ".", "..", "../x.png", "a/b.png", "/etc/passwd", "sub\\x.png", "a/../../b"};
    for (const char* name : bad) {
        WarnCapture warnings;
        EXPECT_EQ(eng::joinInside("/data", name), "") << name;
        EXPECT_TRUE(warnings.any("files")) << name;
    }
    // The explicit length 3 keeps the NUL and the b. Built from the literal alone, the string
    // would end at the NUL and be the harmless name "a".
    std::string withNul("a\0b", 3);
    EXPECT_EQ(eng::joinInside("/data", withNul), "");
}

TEST(WritablePath, ChosenDirectoryIsCreatedAndEndsWithSlash) {
    TempDir tmp;
    // None of the three levels exists yet, so the missing parents have to be made too.
    std::string dir = tmp.path() + "/deep/er/data";
    eng::setWritablePath(dir);
    std::string path = eng::getWritablePath();
    EXPECT_EQ(path, dir + "/");
    struct stat st;
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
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
    // Read again without another setWritablePath call, so the default must follow the environment
    // as it is now and not a remembered answer.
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
    // Both the folder and the file exist, so the name is turned down for its ".." and not because
    // nothing is there.
    EXPECT_EQ(eng::findAsset("sub/../sparkle.mp3"), "") << "no climbing out of the asset folders";
    EXPECT_EQ(eng::findAsset(tmp.file("sparkle.mp3")), tmp.file("sparkle.mp3"));
}

TEST(ReadFile, RefusesFilesOverTheLimit) {
    TempDir tmp;
    mediatest::writeAll(tmp.file("f"), std::string(100, 'a'));
    std::string out;
    // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99.
    EXPECT_TRUE(eng::readFile(tmp.file("f"), out, 100));
    EXPECT_EQ(out.size(), 100u);
    EXPECT_FALSE(eng::readFile(tmp.file("f"), out, 99));
    EXPECT_FALSE(eng::readFile(tmp.file("none"), out, 99));
}

// Reads from the start whatever the descriptor's position is, and leaves that position alone, by
// giving pread the count so far as the offset. A 5000-byte file comes as 4096 bytes at 0, then 904
// at 4096, and the read at 5000 returns 0 and ends the loop. An error ends it too, with the bytes
// read until then.
std::string readFd(int fd) {
    std::string bytes;
    char buf[4096];
    ssize_t n;
    while ((n = ::pread(fd, buf, sizeof buf, off_t(bytes.size()))) > 0) bytes.append(buf, size_t(n));
    return bytes;
}

// What another process reading the name sees: the old file until the new one is whole; a write
// that fails leaves the old file and no temporary file behind.
TEST(WriteFileWhole, ReplacesTheFileWholeOrLeavesItAsItWas) {
    TempDir tmp;
    const std::string path = tmp.file("saveImage.png");
    ASSERT_TRUE(eng::writeFileWhole(path, "first"));
    const int reader = ::open(path.c_str(), O_RDONLY);  // another game's host, copying meanwhile
    ASSERT_TRUE(eng::writeFileWhole(path, "second"));
    EXPECT_EQ(mediatest::readAll(path), "second");
    // The open descriptor stays bound to the first file, so it still sees the old bytes if the
    // name was moved to a new file, and would see "second" had the old one been written over.
    EXPECT_EQ(readFd(reader), "first") << "the file was rewritten under its reader";
    ::close(reader);

    const std::string folder = tmp.file("folder");  // a non-empty folder cannot be replaced by a file
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    mediatest::writeAll(folder + "/inside", "kept");
    WarnCapture warnings;
    EXPECT_FALSE(eng::writeFileWhole(folder, "bytes"));
    EXPECT_TRUE(warnings.any(folder)) << "the warning names the path";
    EXPECT_EQ(mediatest::readAll(folder + "/inside"), "kept");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path())) left.push_back(e.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder", "saveImage.png"})) << "a temporary file was left";
}

// The file this process wrote stays its own to read, whatever another process does to the name.
TEST(OwnFile, IsWhatThisProcessWroteLastWhateverTheNameHoldsNow) {
    TempDir tmp;
    const std::string path = tmp.file("saveImage.png");
    EXPECT_EQ(eng::ownFile(path).fd, -1) << "nothing written there yet";
    ASSERT_TRUE(eng::writeFileWhole(path, "an earlier photograph"));
    ASSERT_TRUE(eng::writeFileWhole(path, "this game's photograph"));
    mediatest::writeAll(tmp.file("other"), "another game's photograph");
    // The rename puts a different file under the name, as another process saving there would.
    // Writing into the existing file would change the very bytes ownFile has to give back.
    ASSERT_EQ(::rename(tmp.file("other").c_str(), path.c_str()), 0);

    const eng::OwnFile own = eng::ownFile(path);
    ASSERT_GE(own.fd, 0);
    EXPECT_EQ(readFd(own.fd), "this game's photograph");
    EXPECT_EQ(own.size, std::string("this game's photograph").size());
    // 22 is the length of the text without its closing NUL, so the checksum covers the file's
    // bytes exactly.
    EXPECT_EQ(own.crc, uint32_t(crc32(0, reinterpret_cast<const Bytef*>("this game's photograph"), 22)));
    EXPECT_EQ(mediatest::readAll(path), "another game's photograph");
}
