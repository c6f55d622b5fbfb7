// Several games on one data folder at once, as real processes: no save fails or leaves a damaged
// settings file, and every photograph gets a whole gallery file of its own, of its own room.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/settings.h"
#include "tests/support/temp_folder.h"

#if !defined(DATA_WRITER_BIN) || !defined(SPARKLEHOME_BIN)
#error "DATA_WRITER_BIN and SPARKLEHOME_BIN must name the writer and the player"
#endif

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::string text;
    eng::readFile(path, text, 1 << 24);
    return text;
}

class SharedData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp_.path().empty());
        dir_ = tmp_.path();
    }

    // Starts every command before waiting for any; returns their exit statuses. Each one's
    // stdout goes to out-<i>.txt, its stderr to err-<i>.txt.
    std::vector<int> runAtOnce(const std::vector<std::vector<std::string>>& commands) {
        std::vector<pid_t> pids;
        for (size_t i = 0; i < commands.size(); ++i) {
            const std::string err = (dir_ / ("err-" + std::to_string(i) + ".txt")).string();
            const std::string out = (dir_ / ("out-" + std::to_string(i) + ".txt")).string();
            const pid_t pid = fork();
            if (pid == 0) {
                setenv("HOME", (dir_ / "home").c_str(), 1);
                const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                const int stdoutFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(stdoutFile, 1);
                dup2(fd, 2);
                std::vector<char*> argv;
                for (const std::string& a : commands[i]) argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                execv(argv[0], argv.data());
                _exit(127);
            }
            pids.push_back(pid);
        }
        std::vector<int> statuses;
        for (pid_t pid : pids) {
            int status = 0;
            waitpid(pid, &status, 0);
            statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        return statuses;
    }

    std::string stderrOf(size_t i) const { return readAll(dir_ / ("err-" + std::to_string(i) + ".txt")); }
    std::string stdoutOf(size_t i) const { return readAll(dir_ / ("out-" + std::to_string(i) + ".txt")); }

    std::vector<std::string> namesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        return names;
    }

    TempFolder tmp_{"sparklehome-shared"};
    fs::path dir_;
};

constexpr int kWriters = 6;

TEST_F(SharedData, SettingsSavedByManyGamesAtOnceAreNeverLostOrDamaged) {
    const fs::path file = dir_ / "settings.txt";
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < kWriters; ++i)
        commands.push_back({DATA_WRITER_BIN, "settings", file.string(), std::to_string(i), "150"});
    const std::vector<int> statuses = runAtOnce(commands);
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(statuses[i], 0) << "writer " << i << " had a save fail";
        EXPECT_EQ(stderrOf(i).substr(0, 300), "") << "writer " << i;
    }
    EXPECT_TRUE(eng::parseSettings(readAll(file)).has_value()) << readAll(file);
    // Only the file itself is left: no damaged copy set aside, no temporary file.
    std::vector<std::string> left;
    for (const std::string& name : namesIn(dir_))
        if (name.rfind("err-", 0) != 0 && name.rfind("out-", 0) != 0) left.push_back(name);
    EXPECT_EQ(left, std::vector<std::string>{"settings.txt"});
}

// Each game loads the file once and sets only keys of its own: every key of every game is in the
// file at the end, with the value of its game's last save.
TEST_F(SharedData, KeysSetByManyGamesAtOnceAreAllKept) {
    constexpr int kEach = 60;
    const fs::path file = dir_ / "settings.txt";
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < kWriters; ++i)
        commands.push_back({DATA_WRITER_BIN, "keys", file.string(), "w" + std::to_string(i), std::to_string(kEach)});
    const std::vector<int> statuses = runAtOnce(commands);
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(statuses[i], 0) << "writer " << i << " had a save fail";
        EXPECT_EQ(stderrOf(i).substr(0, 300), "") << "writer " << i;
    }
    const std::optional<eng::SettingsMap> stored = eng::parseSettings(readAll(file));
    ASSERT_TRUE(stored.has_value()) << readAll(file);
    int lost = 0;
    for (int i = 0; i < kWriters; ++i) {
        const std::string id = "w" + std::to_string(i);
        for (int n = 1; n <= kEach; ++n) {
            auto it = stored->find(id + "." + std::to_string(n));
            if (it == stored->end() || it->second.f != float(n)) ++lost;
        }
        auto last = stored->find(id);
        EXPECT_TRUE(last != stored->end() && last->second.f == float(kEach)) << id << " does not hold its last save";
    }
    EXPECT_EQ(lost, 0) << "keys lost of " << kWriters * kEach;
    EXPECT_EQ(stored->size(), static_cast<size_t>(kWriters * (kEach + 1)));
}

TEST_F(SharedData, PhotographsCopiedByManyGamesAtOnceEachGetAGalleryFileOfTheirOwn) {
    constexpr int kEach = 40;
    const fs::path data = dir_ / "data";
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < kWriters; ++i) {
        const fs::path own = dir_ / ("own-" + std::to_string(i));
        fs::create_directories(own);
        commands.push_back({DATA_WRITER_BIN, "gallery", own.string(), data.string(), std::to_string(i), std::to_string(kEach)});
    }
    const std::vector<int> statuses = runAtOnce(commands);
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(statuses[i], 0) << "writer " << i;
        EXPECT_EQ(stderrOf(i).substr(0, 300), "") << "writer " << i;
    }
    // Every photograph once, under the numbers 1 .. all of them, none replaced by another's.
    std::set<std::string> photographs, names;
    for (const std::string& name : namesIn(data / "Pictures")) {
        names.insert(name);
        const std::string text = readAll(data / "Pictures" / name);
        photographs.insert(text.substr(0, text.find('\n')));
    }
    EXPECT_EQ(photographs.size(), static_cast<size_t>(kWriters * kEach));
    for (int n = 1; n <= kWriters * kEach; ++n)
        EXPECT_TRUE(names.count("saveImage-" + std::to_string(n) + ".png")) << n;
    EXPECT_EQ(names.size(), static_cast<size_t>(kWriters * kEach));
}

// The real thing: several players on one --data folder at once, each photographing the bedroom.
// Their saves rarely meet (the old check-then-copy lost a photograph here about one run in five);
// the writers above make them meet every time.
TEST_F(SharedData, PlayersOnOneDataFolderKeepEveryPhotographAndAWholeSettingsFile) {
    constexpr int kPlayers = 4;
    const fs::path data = dir_ / "data";
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < kPlayers; ++i)
        commands.push_back({SPARKLEHOME_BIN, "--headless", "--autoplay", "1", "--seed", std::to_string(i + 1), "--data",
                            data.string()});
    const std::vector<int> statuses = runAtOnce(commands);
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_EQ(statuses[i], 0) << "player " << i;
        EXPECT_EQ(stderrOf(i).substr(0, 300), "") << "player " << i;
    }
    std::vector<std::string> gallery = namesIn(data / "Pictures");
    std::sort(gallery.begin(), gallery.end());
    EXPECT_EQ(gallery, (std::vector<std::string>{"saveImage-1.png", "saveImage-2.png", "saveImage-3.png", "saveImage-4.png"}));
    EXPECT_TRUE(eng::parseSettings(readAll(data / "settings.txt")).has_value());
}

// For each photograph a player handed to its host ("host: saveToGallary …"), in order, the
// gallery file its host traced as saved ("host: saved <path>"), or "" when none was.
std::vector<std::string> savedPaths(const std::string& output) {
    const std::string asked = "host: saveToGallary ", saved = "host: saved ";
    std::vector<std::string> paths;
    size_t at = 0;
    while (at < output.size()) {
        const size_t end = std::min(output.find('\n', at), output.size());
        const std::string line = output.substr(at, end - at);
        if (line.rfind(asked, 0) == 0) paths.emplace_back();
        if (line.rfind(saved, 0) == 0 && !paths.empty() && paths.back().empty())
            paths.back() = line.substr(saved.size());
        at = end + 1;
    }
    return paths;
}

// Six players photographing the five rooms at once on one --data folder, each starting from
// another room, so at any moment they photograph different rooms. Each photograph must be in the
// gallery whole (a 1024x768 PNG) and be the very picture its game takes of that room when it plays
// alone. (Writing "saveImage.png" in place and copying whatever the name held left about one
// photograph in three empty, cut at a multiple of 64 KiB, or another game's.)
TEST_F(SharedData, PhotographsOfDifferentRoomsTakenAtOnceAreEachWholeAndOfTheirOwnRoom) {
    constexpr int kPlayers = 6, kRooms = 5;
    auto player = [](int i, const fs::path& data) {
        std::string rooms;
        for (int k = 0; k < kRooms; ++k) rooms += (k ? "," : "") + std::to_string((i + k) % kRooms + 1);
        return std::vector<std::string>{SPARKLEHOME_BIN, "--headless", "--autoplay", rooms, "--seed",
                                        std::to_string(i + 1), "--trace", "host", "--data", data.string()};
    };
    // Each game alone first, in a folder of its own: the photograph it takes of each room.
    std::vector<std::vector<std::string>> alone, together;
    for (int i = 0; i < kPlayers; ++i) alone.push_back(player(i, dir_ / ("alone-" + std::to_string(i))));
    std::vector<int> statuses = runAtOnce(alone);
    std::vector<std::vector<eng::Image>> reference(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        ASSERT_EQ(statuses[i], 0) << "player " << i << " alone";
        for (const std::string& path : savedPaths(stdoutOf(i))) {
            reference[i].emplace_back();
            ASSERT_TRUE(eng::decodeImage(readAll(path), reference[i].back())) << path;
        }
        ASSERT_EQ(reference[i].size(), size_t(kRooms)) << "player " << i << " alone";
    }

    const fs::path data = dir_ / "data";
    for (int i = 0; i < kPlayers; ++i) together.push_back(player(i, data));
    statuses = runAtOnce(together);
    int lost = 0, broken = 0, wrong = 0;
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_EQ(statuses[i], 0) << "player " << i;
        EXPECT_EQ(stderrOf(i).substr(0, 300), "") << "player " << i;
        const std::vector<std::string> paths = savedPaths(stdoutOf(i));
        ASSERT_EQ(paths.size(), size_t(kRooms)) << "player " << i << " took another number of photographs";
        for (size_t k = 0; k < paths.size(); ++k) {
            eng::Image photo;
            if (paths[k].empty()) {
                ++lost;
                ADD_FAILURE() << "player " << i << "'s photograph " << k + 1 << " was not kept";
            } else if (!eng::decodeImage(readAll(paths[k]), photo) || photo.width != 1024 || photo.height != 768) {
                ++broken;
                ADD_FAILURE() << "player " << i << " traced a broken photograph as saved: " << paths[k] << ", "
                              << fs::file_size(paths[k]) << " bytes";
            } else if (photo.rgba != reference[i][k].rgba) {
                ++wrong;
                ADD_FAILURE() << "player " << i << "'s " << paths[k] << " is not the room it photographed";
            }
        }
    }
    EXPECT_EQ(lost + broken + wrong, 0) << lost << " not kept, " << broken << " broken and " << wrong
                                        << " of another room, of " << kPlayers * kRooms;
    EXPECT_EQ(namesIn(data / "Pictures").size(), size_t(kPlayers * kRooms)) << "unsaved files in the gallery";
}

}  // namespace
