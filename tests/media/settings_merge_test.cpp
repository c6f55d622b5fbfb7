// Stored settings shared with other games on the same folder: a flush lays the keys this game set
// over what the file holds by then, so another game's keys survive and no key is ever dropped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "test_support.h"

using mediatest::TempDir;
using mediatest::WarnCapture;

namespace {

eng::SettingValue boolean(bool b) {
    eng::SettingValue v;
    v.b = b;
    return v;
}
eng::SettingValue number(float f) {
    eng::SettingValue v;
    v.isFloat = true;
    v.f = f;
    return v;
}

bool same(const eng::SettingsMap& a, const eng::SettingsMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, v] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second.isFloat != v.isFloat || it->second.b != v.b || it->second.f != v.f) return false;
    }
    return true;
}

std::string show(const eng::SettingsMap& m) { return eng::formatSettings(m); }

// What another game did to the file between this game's load and its flush.
struct Meanwhile {
    enum Kind { Stored, Removed, Damaged };
    Meanwhile(Kind k, eng::SettingsMap m) : kind(k), stored(std::move(m)) {}
    Kind kind;
    eng::SettingsMap stored;
};

struct MergeCase {
    const char* name;
    eng::SettingsMap atLoad;                           // the file when this game loads it
    std::function<void(eng::Settings&)> play;          // what this game reads and sets, then one flush
    Meanwhile other;
    eng::SettingsMap expected;                         // the file (and the values read) after the flush
    eng::SettingsMap written;                          // what the flush reports as this game's
};

struct SettingsMerge : ::testing::Test {
    TempDir tmp;
    eng::Settings& s = eng::Settings::getInstance();
    std::string path = tmp.file("settings.txt");
    void SetUp() override { s.reset(); }
    void TearDown() override {
        s.setFlushListener(nullptr);
        s.reset();
    }
    eng::SettingsMap onDisk() {
        std::optional<eng::SettingsMap> m = eng::parseSettings(mediatest::readAll(path));
        return m ? *m : eng::SettingsMap{{"<damaged>", boolean(true)}};
    }
};

TEST_F(SettingsMerge, AFlushKeepsWhatAnotherGameStoredAndWritesEveryKeyThisGameSet) {
    const MergeCase cases[] = {
        {"another game's key stored meanwhile is kept",
         {},
         [](eng::Settings& s) { s.setBool("VideoLock_5", true); },
         {Meanwhile::Stored, {{"isVideoClosed", boolean(true)}}},
         {{"VideoLock_5", boolean(true)}, {"isVideoClosed", boolean(true)}},
         {{"VideoLock_5", boolean(true)}}},
        {"a key set to the value it already had still overwrites the other game's",
         {{"AdScaleRatio", number(1.0f)}},
         [](eng::Settings& s) { s.setFloat("AdScaleRatio", 1.0f); },
         {Meanwhile::Stored, {{"AdScaleRatio", number(0.8828125f)}}},
         {{"AdScaleRatio", number(1.0f)}},
         {{"AdScaleRatio", number(1.0f)}}},
        {"a key set without a flush of its own is saved by the next flush",
         {},
         [](eng::Settings& s) {
             s.setBool("isAdLoaded", true);
             s.setFloat("AdScaleRatio", 0.90234375f);
         },
         {Meanwhile::Stored, {{"isAdLoaded", boolean(false)}, {"AdScaleRatio", number(1.0f)}}},
         {{"isAdLoaded", boolean(true)}, {"AdScaleRatio", number(0.90234375f)}},
         {{"isAdLoaded", boolean(true)}, {"AdScaleRatio", number(0.90234375f)}}},
        {"a key only read is left as the other game stored it",
         {{"isVideoClosed", boolean(false)}},
         [](eng::Settings& s) {
             EXPECT_FALSE(s.getBool("isVideoClosed", true));
             s.setBool("VideoLock_5", true);
         },
         {Meanwhile::Stored, {{"isVideoClosed", boolean(true)}}},
         {{"isVideoClosed", boolean(true)}, {"VideoLock_5", boolean(true)}},
         {{"VideoLock_5", boolean(true)}}},
        {"the last value set wins over earlier ones of the same game",
         {},
         [](eng::Settings& s) {
             s.setBool("isVideoClosed", false);
             s.setBool("isVideoClosed", true);
         },
         {Meanwhile::Stored, {{"isVideoClosed", boolean(false)}}},
         {{"isVideoClosed", boolean(true)}},
         {{"isVideoClosed", boolean(true)}}},
        {"no key is dropped when the file went away meanwhile",
         {{"VideoLock_5", boolean(true)}},
         [](eng::Settings& s) { s.setFloat("AdScaleRatio", 1.0f); },
         {Meanwhile::Removed, {}},
         {{"VideoLock_5", boolean(true)}, {"AdScaleRatio", number(1.0f)}},
         {{"AdScaleRatio", number(1.0f)}}},
        {"a file damaged meanwhile: this game's own values are saved",
         {{"VideoLock_5", boolean(true)}},
         [](eng::Settings& s) { s.setFloat("AdScaleRatio", 1.0f); },
         {Meanwhile::Damaged, {}},
         {{"VideoLock_5", boolean(true)}, {"AdScaleRatio", number(1.0f)}},
         {{"AdScaleRatio", number(1.0f)}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(path.c_str());
        ::unlink((path + ".corrupt").c_str());
        if (!c.atLoad.empty()) mediatest::writeAll(path, eng::formatSettings(c.atLoad));
        std::vector<eng::SettingsMap> reported;
        s.setFlushListener([&](const eng::SettingsMap& w) { reported.push_back(w); });
        s.setFilePath(path);
        c.play(s);
        const std::string damage = "sparklehome-settings 1\nb cut";
        if (c.other.kind == Meanwhile::Stored) mediatest::writeAll(path, eng::formatSettings(c.other.stored));
        if (c.other.kind == Meanwhile::Removed) ::unlink(path.c_str());
        if (c.other.kind == Meanwhile::Damaged) mediatest::writeAll(path, damage);
        WarnCapture warnings;
        ASSERT_TRUE(s.flush());
        EXPECT_TRUE(same(onDisk(), c.expected)) << "file:\n" << show(onDisk()) << "expected:\n" << show(c.expected);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_TRUE(same(reported[0], c.written)) << "reported:\n" << show(reported[0]);
        // The game now reads what the file holds, the other game's keys included.
        for (const auto& [key, v] : c.expected) {
            if (v.isFloat)
                EXPECT_EQ(s.getFloat(key, -1.f), v.f) << key;
            else
                EXPECT_EQ(s.getBool(key, !v.b), v.b) << key;
        }
        if (c.other.kind == Meanwhile::Damaged) {
            EXPECT_EQ(mediatest::readAll(path + ".corrupt"), damage);
            EXPECT_TRUE(warnings.any("[settings]"));
        } else {
            EXPECT_TRUE(warnings.lines().empty());
        }
    }
}

// Only the keys set since the last flush that stored are laid over the file: one stored before is
// the other game's to change, and one whose save failed is tried again by the next flush.
TEST_F(SettingsMerge, AFlushWritesOnlyKeysSetSinceTheLastOneThatStored) {
    s.setFilePath(path);
    s.setBool("VideoLock_5", true);
    ASSERT_TRUE(s.flush());
    mediatest::writeAll(path, eng::formatSettings({{"VideoLock_5", boolean(false)}}));
    s.setBool("isVideoClosed", true);
    // The flush's own temporary file cannot be made: the save fails and keeps its key.
    const std::string tmpFile = path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
    ASSERT_EQ(::mkdir(tmpFile.c_str(), 0755), 0);
    {
        WarnCapture warnings;
        EXPECT_FALSE(s.flush());
        EXPECT_TRUE(warnings.any("[settings]"));
    }
    ASSERT_EQ(::rmdir(tmpFile.c_str()), 0);
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(same(onDisk(), {{"VideoLock_5", boolean(false)}, {"isVideoClosed", boolean(true)}})) << show(onDisk());
}

}  // namespace
