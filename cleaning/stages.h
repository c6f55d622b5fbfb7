// The five stages of a room and the numbers they go by: the slot of `panelItems` each tool
// stands in, and the stage a room is at as its counters tell it (no field holds the stage).
#pragma once

namespace cleaning {

// Entries of `panelItems`: the dustbin, a spare that never shows, then the three tools in the
// order their stages come.
constexpr int kDustbinSlot = 0;
constexpr int kSpareSlot = 1;
constexpr int kTapSlot = 2;
constexpr int kSoapSlot = 3;
constexpr int kSpraySlot = 4;
constexpr int kPanelSlots = 5;

// In play order; Complete once every ornament is placed.
enum class Stage { Rubbish = 1, WhiteDust, WallDust, FloorDust, Ornaments, Complete };

}  // namespace cleaning
