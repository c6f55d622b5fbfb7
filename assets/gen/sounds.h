// Every sound of the game: its file name and the recipe that synthesises it.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct SoundDef {
    std::string name;
    std::function<std::vector<float>()> make;  // mono samples at kRate
    // A short effect keeps its attack crisp at 128; the looping tune is soft synth music, for which
    // mono 48 kbit/s is a music bit rate, at three eighths of the download (a web page waits for it).
    int kbps = 128;
};

std::vector<SoundDef> allSounds();

}  // namespace gen
