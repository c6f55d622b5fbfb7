// Every sound of the game: its file name and the recipe that synthesises it.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct SoundDef {
    std::string name;
    std::function<std::vector<float>()> make;  // mono samples at kRate
    // Every file of the game is full quality: mono 128 kbit/s keeps everything up to 16 kHz and
    // more, and its frames hold the LAME tag that tells the decoder the encoder's delay and padding.
    int kbps = 128;
    // A web page waits for its files: where this is set, the page gets its own encoding of the
    // sound at this bit rate (the tune: mono 48 kbit/s, three eighths of the download).
    int webKbps = 0;
    // One pass of a loop (the tune): encoded so that its end runs on into its start.
    bool loop = false;
};

std::vector<SoundDef> allSounds();

}  // namespace gen
