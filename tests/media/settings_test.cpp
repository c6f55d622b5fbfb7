// Stored settings: round trips of odd keys, defaults, and recovery from damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "engine/files.h"
#include "engine/settings.h"
#include "test_support.h"

using mediatest::TempDir;
using mediatest::WarnCapture;

namespace {

// Settings reading from a fresh file in a temporary directory.
struct SettingsFixture : ::testing::Test {
    // Declared before path because members are initialised in declaration order and path is built
    // from tmp.
    TempDir tmp;
    // The settings object is a process-wide singleton, so values would leak from one test to the
    // next without the resets in SetUp and TearDown.
    eng::Settings& s = eng::Settings::getInstance();
    std::string path = tmp.file("settings.txt");
    void SetUp() override {
        s.reset();
        s.setFilePath(path);
    }
    // Forgets the values in memory, so later reads can only come from the file; anything not
    // flushed before is lost. The path is set after the reset because a reset also returns it to
    // the default.
    void reload() {
        s.reset();
        s.setFilePath(path);
    }
    void TearDown() override { s.reset(); }
};

const std::vector<std::string>& oddKeys() {
    // These keys imitate the file's own syntax: separators, line ends, percent escapes, the end
    // line and the header. The key with a null byte passes its length (3 + 1 + 4 = 8) because
    // construction from a plain literal would stop at the null.
    static const std::vector<std::string> keys = {
        "", " ", "a=b", "line\nbreak\r\n", "tab\there", "%", "%25", "ünïcødé ☃", std::string("nul\0byte", 8),
        "\x01\xff\xfe", std::string(1000, 'k'), "end 0", "sparklehome-settings 1", "VideoLock_5"};
    return keys;
}

}  // namespace

TEST_F(SettingsFixture, MissingKeysReadAsDefaults) {
    EXPECT_FALSE(s.getBool("isVideoClosed"));
    EXPECT_TRUE(s.getBool("isVideoClosed", true));
    EXPECT_EQ(s.getFloat("AdScaleRatio"), 0.f);
    EXPECT_EQ(s.getFloat("AdScaleRatio", 2.5f), 2.5f);
}

TEST_F(SettingsFixture, OddKeysAndValuesRoundTripThroughTheFile) {
    // Includes negative zero, a denormal (1e-45) and a value near the float maximum, where a text
    // round trip most easily loses the sign or digits.
    const float floats[] = {1.0f, 0.8828125f, 0.1f, -0.0f, 1e-45f, 3.4e38f, -123456.789f};
    int i = 0;
    for (const std::string& key : oddKeys()) {
        // A key holds one value of one type, so the prefixes let each odd key be tried both as a
        // bool and as a float.
        s.setBool("b:" + key, i % 2 == 0);
        s.setFloat("f:" + key, floats[i % 7]);
        ++i;
    }
    ASSERT_TRUE(s.flush());
    reload();
    i = 0;
    for (const std::string& key : oddKeys()) {
        // The default is the opposite of the stored value, so a lost key fails: for i = 0 true was
        // stored and the default is false.
        EXPECT_EQ(s.getBool("b:" + key, i % 2 != 0), i % 2 == 0) << key;
        float f = s.getFloat("f:" + key, 42.f);
        EXPECT_EQ(f, floats[i % 7]) << key;
        // -0.0f == 0.0f is true, so the equality above can't notice a lost minus sign.
        EXPECT_EQ(std::signbit(f), std::signbit(floats[i % 7])) << key;
        ++i;
    }
}

TEST_F(SettingsFixture, LaterWritesReplaceEarlierOnesAndTypesDoNotMix) {
    s.setBool("isAdLoaded", true);
    s.setFloat("AdScaleRatio", 0.5f);
    s.setFloat("AdScaleRatio", 1.0f);
    s.setFloat("isAdLoaded", 3.f);  // a key holds one value; the last write decides its type
    ASSERT_TRUE(s.flush());
    reload();
    EXPECT_EQ(s.getFloat("AdScaleRatio"), 1.0f);
    // The stored 1.0 is not converted to true; a float key gives the bool default, here false.
    EXPECT_FALSE(s.getBool("AdScaleRatio"));
    EXPECT_EQ(s.getFloat("isAdLoaded"), 3.f);
    EXPECT_TRUE(s.getBool("isAdLoaded", true)) << "a float key reads as the bool default";
}

TEST_F(SettingsFixture, DamagedFileIsSetAsideAndDefaultsApply) {
    eng::SettingsMap good;
    good["isVideoClosed"].b = true;
    std::string valid = eng::formatSettings(good);
    // Each text breaks one rule of the format. The cut of 4 characters turns the closing "end 1"
    // line and its newline, 6 characters, into "en".
    const std::string damaged[] = {
        "garbage",
        "sparklehome-settings 1\n",                                   // cut before the end line
        valid.substr(0, valid.size() - 4),                            // cut inside the end line
        "sparklehome-settings 1\nb isVideoClosed 1\nend 2\n",         // wrong count
        "sparklehome-settings 1\nb %G1 1\nend 1\n",                   // bad escape
        "sparklehome-settings 1\nb a b 1\nend 1\n",                   // raw space in a key
        "sparklehome-settings 1\nb isVideoClosed 2\nend 1\n",         // not a bool
        "sparklehome-settings 1\nf AdScaleRatio 1.0x\nend 1\n",       // not a float
        valid + "b extra 1\n",                                        // records after the end
        std::string("\0\0\0\0", 4),
    };
    for (const std::string& text : damaged) {
        // The set-aside copy of the previous round is deleted as well, so the one compared below
        // must come from this text.
        mediatest::writeAll(path, text);
        ::unlink((path + ".corrupt").c_str());
        // Must exist before the reload, or a warning given while loading would be missed.
        WarnCapture warnings;
        reload();
        EXPECT_FALSE(s.getBool("isVideoClosed")) << text;
        EXPECT_TRUE(warnings.any("[settings]")) << text;
        EXPECT_EQ(mediatest::readAll(path + ".corrupt"), text) << "the damaged file is kept aside";
        // The damaged file was moved, not copied: nothing is left under the original name until
        // the next flush.
        EXPECT_NE(::access(path.c_str(), F_OK), 0);
        s.setBool("isVideoClosed", true);
        EXPECT_TRUE(s.flush()) << "a fresh file can be written after recovery";
        reload();
        EXPECT_TRUE(s.getBool("isVideoClosed"));
    }
}

TEST_F(SettingsFixture, ValidFileLoadsWithoutWarnings) {
    eng::SettingsMap m;
    m["AdScaleRatio"].isFloat = true;
    m["AdScaleRatio"].f = 0.75f;
    mediatest::writeAll(path, eng::formatSettings(m));
    WarnCapture warnings;
    reload();
    EXPECT_EQ(s.getFloat("AdScaleRatio"), 0.75f);
    EXPECT_TRUE(warnings.lines().empty());
}

TEST_F(SettingsFixture, FlushIntoAMissingDirectoryFailsWithAWarning) {
    // Replaces the path from SetUp; a flush does not create these missing folders.
    s.setFilePath(tmp.file("no/such/dir/settings.txt"));
    s.setBool("x", true);
    WarnCapture warnings;
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(warnings.any("[settings]"));
}

TEST_F(SettingsFixture, DefaultFileLivesInTheWritableDirectory) {
    // Drops the path given in SetUp, so that filePath falls back to the writable directory.
    s.reset();
    // The test never creates the data folder itself, yet the flush below must succeed. The
    // writable path is process-wide and is set back to empty at the end.
    eng::setWritablePath(tmp.path() + "/data");
    EXPECT_EQ(s.filePath(), tmp.path() + "/data/settings.txt");
    s.setFloat("AdScaleRatio", 1.0f);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(::access((tmp.path() + "/data/settings.txt").c_str(), F_OK), 0);
    eng::setWritablePath("");
}

TEST(ParseSettings, RejectsTextWithoutTheHeader) {
    EXPECT_FALSE(eng::parseSettings(""));
    EXPECT_FALSE(eng::parseSettings("end 0\n"));
    // A header with a count of 0 is a valid empty map, unlike the failed parses above. The ASSERT
    // also guards the dereference in the next check.
    ASSERT_TRUE(eng::parseSettings("sparklehome-settings 1\nend 0\n"));
    EXPECT_TRUE(eng::parseSettings("sparklehome-settings 1\nend 0\n")->empty());
}
