// Every sound of the game: its file name and the recipe that synthesises it.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct SoundDef {
    std::string name;
    std::function<std::vector<float>()> make;  // mono samples at kRate
};

std::vector<SoundDef> allSounds();

}  // namespace gen
