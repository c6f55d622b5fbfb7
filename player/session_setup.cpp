// The player's files and folders, made ready before anything of the game exists: the script, the
// asset folder, the screenshot folder, the log file, the data folder, the recording and the crash
// note. Each step returns 0, or the exit status the run ends with.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "player/session_parts.h"
#include "rooms/room_content.h"

namespace fs = std::filesystem;

std::string assetsBesideExecutable() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path bin = exe.parent_path();
    for (const fs::path& dir : {bin / "assets", bin / ".." / "share" / "games" / "sparklehome"})
        if (fs::is_directory(dir, ec)) return dir.lexically_normal().string();
    return "";
}

namespace {

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

int PlayerSession::loadScript() {
    const std::string& file = options_.scriptFile;
    if (file.empty()) return 0;
    std::string text;
    if (!readWhole(file, text)) {
        std::fprintf(stderr, "sparklehome: cannot read the script %s\n", file.c_str());
        return 2;
    }
    ScriptParse parsed = parseScript(text);
    if (!parsed.ok()) {
        std::fprintf(stderr, "sparklehome: %s:%d: %s\n", file.c_str(), parsed.errorLine, parsed.error.c_str());
        return 2;
    }
    parts_->script = std::make_unique<ScriptSource>(std::move(parsed.commands));
    return 0;
}

int PlayerSession::findAssets(std::string& assets) {
    const PlayerOptions& o = options_;
    assets = o.assetDir.empty() ? assetsBesideExecutable() : o.assetDir;
    std::error_code ec;
    if (!o.assetDir.empty() && !fs::is_directory(assets, ec)) {
        std::fprintf(stderr, "sparklehome: --assets %s: no such folder\n", assets.c_str());
        return 2;
    }
    return 0;
}

int PlayerSession::makeScreenshotFolder() {
    const std::string& dir = options_.screenshotDir;
    if (dir.empty()) return 0;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (fs::is_directory(dir, ec)) return 0;
    std::fprintf(stderr, "sparklehome: --screenshots %s: cannot make the folder\n", dir.c_str());
    return 2;
}

int PlayerSession::openLogFile() {
    Parts& p = *parts_;
    const std::string& file = options_.logFile;
    if (file.empty()) return 0;
    p.logFile = std::fopen(file.c_str(), "w");
    if (!p.logFile) {
        std::fprintf(stderr, "sparklehome: --log %s: cannot write the file\n", file.c_str());
        return 2;
    }
    std::FILE* f = p.logFile;
    p.logSink = eng::addLogSink([f](const std::string& line) {
        std::fputs(line.c_str(), f);
        std::fputc('\n', f);
    });
    return 0;
}

int PlayerSession::chooseDataFolder() {
    PlayerOptions& o = options_;
    const bool interactive = !o.headless && o.scriptFile.empty() && o.autoplayLevels.empty() && !o.monkeyEvents;
    if (!o.dataDir.empty() || interactive) return 0;
    // A bot or a headless run never writes into a person's home: it gets a folder of its own.
    std::error_code ec;
    std::string dir = (fs::temp_directory_path(ec) / "sparklehome-XXXXXX").string();
    if (ec || !::mkdtemp(dir.data())) {
        std::fprintf(stderr, "sparklehome: cannot make a data folder in the temp folder; give one with --data\n");
        return 2;
    }
    o.dataDir = dir;
    std::fprintf(stderr, "sparklehome: no --data given: settings and photographs go to %s\n", dir.c_str());
    return 0;
}

void PlayerSession::pickMonkeySeed() {
    if (!options_.monkeyEvents || options_.seeded) return;
    // A monkey's run is only worth something when it can be run again.
    options_.seeded = true;
    options_.seed = std::random_device()();
    std::fprintf(stderr, "sparklehome: monkey seed %u\n", options_.seed);
}

int PlayerSession::openRecording() {
    const PlayerOptions& o = options_;
    Parts& p = *parts_;
    std::string recordFile = o.recordFile;
    if (o.monkeyEvents && recordFile.empty()) {
        // Without --record the monkey still records, so a crash leaves its input behind.
        std::error_code ec;
        const fs::path dir = o.dataDir;
        fs::create_directories(dir, ec);
        recordFile = (dir / eng::format("monkey-%u-%d.txt", o.seed, static_cast<int>(getpid()))).string();
        p.monkeyRecording = recordFile;
    }
    if (recordFile.empty()) return 0;
    std::string about = "sparklehome recording: replay with --script";
    about += eng::format(" --window %dx%d", o.width, o.height);
    if (o.seeded) about += eng::format(" --seed %u", o.seed);
    if (o.relaunch) about += " --relaunch";
    if (o.wholePixels) about += " --whole-pixels";
    if (!p.recorder.open(recordFile, about)) return 2;
    p.queue.setRecorder(&p.recorder);
    return 0;
}

void PlayerSession::writeCrashNote() {
    const PlayerOptions& o = options_;
    Parts& p = *parts_;
    // Spelled out now: a crash handler may not format or allocate.
    p.crashSeed = o.seeded ? eng::format(", seed %u\n", o.seed) : "\n";
    if (!p.recorder.isOpen()) return;
    const std::string& file = !p.monkeyRecording.empty() ? p.monkeyRecording : o.recordFile;
    p.crashReplay = eng::format("sparklehome: the input so far is in %s: replay with sparklehome --headless --script %s",
                                file.c_str(), file.c_str());
    if (o.width != PlayerOptions().width || o.height != PlayerOptions().height)
        p.crashReplay += eng::format(" --window %dx%d", o.width, o.height);
    if (o.seeded) p.crashReplay += eng::format(" --seed %u", o.seed);
    if (o.relaunch) p.crashReplay += " --relaunch";
    p.crashReplay += "\n";
}

// A folder without the game's files would open a black window whose warnings each name one
// missing file: say once, plainly, what is wrong and where the game looked.
void PlayerSession::sayIfNoAssets() {
    std::vector<std::string> names = {"SparklehomeBackground.mp3", "MS_background.png", "MS_play-button.png",
                                      "Ms_title.png"};
    for (const RoomContent& room : allRooms())
        for (const std::string& name : roomPictures(room)) names.push_back(name);
    for (const std::string& name : names)
        if (!eng::findAsset(name).empty()) return;
    const std::vector<std::string> folders = eng::assetSearchPath();
    std::string looked;
    for (const std::string& folder : folders) looked += (looked.empty() ? "" : ", ") + folder;
    const char* advice = "no music, no title screen, no room: give --assets the folder the build makes (build/assets)";
    if (folders.size() == 1)
        std::fprintf(stderr, "sparklehome: the asset folder %s holds none of the game's files; %s\n", looked.c_str(), advice);
    else
        std::fprintf(stderr, "sparklehome: none of the folders the game looked in (%s) holds any of the game's files; %s\n",
                     looked.c_str(), advice);
}
