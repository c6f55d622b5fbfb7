// One of several games on one data folder, reduced to its writes: started many times at once by
// shared_data_test, it saves settings or copies photographs into the gallery as fast as it can.
//   data_writer settings FILE ID COUNT      COUNT saves of FILE, re-reading it between them
//   data_writer keys FILE ID COUNT          one game's COUNT saves of FILE, loaded once, each setting
//                                           one more key of its own ("<ID>.<n>" = n) and "<ID>" = n
//   data_writer gallery OWN DATA ID COUNT   COUNT photographs made in OWN, copied to DATA/Pictures
#include <cstdio>
#include <cstdlib>
#include <string>

#include "player/local_host.h"
#include "engine/files.h"
#include "engine/settings.h"

namespace {

int saveSettings(const std::string& file, const std::string& id, int count) {
    eng::Settings& settings = eng::Settings::getInstance();
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
        settings.setFilePath(file);  // read what is on disk now, as a new launch would
        settings.setFloat("writer-" + id, static_cast<float>(i));
        if (!settings.flush()) ++failed;
    }
    return failed;
}

// As a game does: the file is read once, then every save sets this game's keys only. Each other
// game's keys stored meanwhile must survive every one of these saves.
int saveOwnKeys(const std::string& file, const std::string& id, int count) {
    eng::Settings& settings = eng::Settings::getInstance();
    settings.setFilePath(file);
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
        settings.setFloat(id + "." + std::to_string(i), static_cast<float>(i));
        settings.setFloat(id, static_cast<float>(i));
        if (!settings.flush()) ++failed;
    }
    return failed;
}

// The photograph's bytes: which writer and which picture, padded so a copy takes a while.
std::string photograph(const std::string& id, int i) {
    std::string text = "photograph " + std::to_string(i) + " of writer " + id + "\n";
    text.resize(200000, '.');
    return text;
}

int copyPhotographs(const std::string& own, const std::string& data, const std::string& id, int count) {
    eng::setWritablePath(own);
    LocalHost::Options options;
    options.dataDir = data;
    LocalHost host(options);
    for (int i = 1; i <= count; ++i) {
        if (!eng::writeFileWhole(own + "/saveImage.png", photograph(id, i))) return 1;
        host.saveToGallary("saveImage.png");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "settings" && argc == 5) return saveSettings(argv[2], argv[3], std::atoi(argv[4])) ? 1 : 0;
    if (mode == "keys" && argc == 5) return saveOwnKeys(argv[2], argv[3], std::atoi(argv[4])) ? 1 : 0;
    if (mode == "gallery" && argc == 6) return copyPhotographs(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    std::fprintf(stderr, "usage: data_writer settings|keys FILE ID COUNT | gallery OWN DATA ID COUNT\n");
    return 2;
}
