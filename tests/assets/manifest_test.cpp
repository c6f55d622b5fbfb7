// The manifest against the file names the game asks for. The names below were taken from the
// game's design, with every "%d" pattern expanded over the numbers the rooms use; the test
// keeps its own copy so that the manifest cannot quietly lose a name the code loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "manifest.h"

namespace {

using assets_test::manifestNames;

// Checks that each name in the test's own lists stands in the manifest; extra manifest entries
// pass. Numbered families are kept as printf formats with inclusive bounds and expanded, after the
// fixed names, into one flat list. The first test looks these names up in a set built from the
// manifest. The second walks the manifest as a plain list, because a set built beforehand would
// already have swallowed the duplicates it looks for.
struct Pattern {
    const char* format;
    int first, last;
};

// Both bounds count: {"Level%d.png", 1, 5} stands for the five names Level1.png to Level5.png.
// Each format must hold exactly one %d, as a single int is passed for it.
const Pattern kPatterns[] = {
    {"B_PanelItem%d.png", 1, 5},        {"Bath_FixItems%d.png", 1, 12}, {"BathroomFloorDust%d.png", 1, 5},
    {"BedFloorDust%d.png", 1, 2},       {"BedWhiteDust%d.png", 1, 2},   {"FoodTable_FixItem%d.png", 1, 17},
    {"K_FixItem%d.png", 1, 15},         {"Level%d.png", 1, 5},          {"R_FixItem%d.png", 1, 17},
};

// Quoted names that are not patterns. "imageNameToSave.png" and "saveImage.png" are left out on
// purpose: the game writes them, it never loads them.
const char* const kNames[] = {
    "B_DustbinItem1.png", "B_DustbinItem2.png", "B_DustbinItem3.png", "B_DustbinItem4.png",
    "B_DustbinItem5.png", "B_DustbinItem6.png", "B_DustbinItem7.png", "B_PanelItem1_1.png",
    "Bathroom_DustBinItem1.png", "Bathroom_DustBinItem2.png", "Bathroom_DustBinItem3.png",
    "Bathroombg.png", "BedRoom_Toy1.png", "BedRoom_Toy2.png", "BedRoom_Toy3.png", "BedRoom_Toy4.png",
    "BedRoom_Toy5.png", "BedRoom_Toy6.png", "BedWallDust1.png", "BedWallDust2.png",
    "Decorationpenal.png", "FoodTablebg.png", "GardenDustBinItem1.png", "GardenDustBinItem3.png",
    "Hall_FixItem1.png", "Hall_FixItem2.png", "Hall_FixItem3.png", "Hall_FixItem4.png",
    "Hall_FixItem5.png", "Hall_FixItem6.png", "Hall_FixItem7.png", "Hall_FixItem8.png",
    "Hall_FixItem9.png", "Hall_FixItem10.png", "Hall_FixItem11.png", "Hall_FixItem12.png",
    "Hall_FixItem13.png", "Hall_FixItem14.png", "Hall_FixItem15.png", "Hall_FixItem16.png",
    "Hall_FixItem17.png", "Hall_FixItem18.png", "Hall_bg.png", "Indication1.png", "K_bg.png",
    "Kids_WallDust2.png", "Kitchen_DustBinItem1.png", "Kitchen_DustBinItem2.png", "MS_Character.png",
    "MS_background.png", "MS_play-button.png", "MS_rays.png", "Ms_title.png", "R_bg.png",
    "Setting_Camera.png", "Sound-OFF.png", "Sound-On.png", "home.png", "level bg.png",
    "more-appss.png", "setting_Menu.png", "setting_next.png", "share.png", "video ads.png",
    "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle73.mp3", "Sparkle77.mp3", "Sparkle86.mp3",
    "Sparkle93.mp3", "Sparkle95.mp3", "SparklehomeBackground.mp3", "TapButton63.mp3",
    "buttonup.mp3", "camera.mp3", "perfume.mp3", "put in dust bin.mp3", "rock pieces put.mp3",
    "soap rub.mp3", "sparkle.mp3", "tree tap.mp3",
    "PhaseCompleteParticle.plist", "SkyParticle.plist", "SoapBubble.plist", "ToolCompleteParticle.plist",
};

std::vector<std::string> namesTheGameLoads() {
    std::vector<std::string> out(std::begin(kNames), std::end(kNames));
    for (const Pattern& p : kPatterns)
        for (int n = p.first; n <= p.last; ++n) {
            char buf[96];
            // Output is cut to 95 characters plus the terminator, so a longer name would be looked
            // up in its shortened form.
            std::snprintf(buf, sizeof buf, p.format, n);
            out.push_back(buf);
        }
    return out;
}

TEST(Manifest, HoldsEveryNameTheGameLoads) {
    const std::vector<std::string> listed = manifestNames();
    // Stops at an empty list, which would otherwise give one failure for each expected name and
    // bury the real cause.
    ASSERT_FALSE(listed.empty()) << "cannot read " << SPARKLE_ASSET_MANIFEST;
    const std::set<std::string> manifest(listed.begin(), listed.end());
    for (const std::string& name : namesTheGameLoads())
        EXPECT_TRUE(manifest.count(name)) << "the game loads \"" << name << "\" but the manifest lacks it";
}

TEST(Manifest, NamesAreUniqueAndOfAKnownKind) {
    std::set<std::string> seen;
    for (const std::string& name : manifestNames()) {
        // insert() reports false in `second` when the name is already there, so the repeat is
        // flagged and not the first entry.
        EXPECT_TRUE(seen.insert(name).second) << "\"" << name << "\" is listed twice";
        // Takes what follows the last dot: "level bg.png" gives "png". Without a dot, npos + 1
        // wraps to 0 and the whole name is compared.
        const std::string ext = name.substr(name.find_last_of('.') + 1);
        EXPECT_TRUE(ext == "png" || ext == "mp3" || ext == "plist") << "\"" << name << "\" has no known kind";
    }
}

}  // namespace
