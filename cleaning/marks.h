// The states a room keeps in its nodes' own properties rather than in a field of the scene: an
// ornament's silhouette is tagged once the ornament is placed on it, the scene is tagged once its
// reward is given, and a page arrow's opacity says whether it leads anywhere.
#pragma once
#include <cstdint>

#include "engine/node.h"

namespace cleaning {

// A silhouette's tag: -1 while its ornament waits (set by content_building.cpp), 2 once placed.
constexpr int kWaitingTag = -1;
constexpr int kPlacedTag = 2;
inline bool isPlaced(const eng::Node* silhouette) { return silhouette->getTag() == kPlacedTag; }
inline void markPlaced(eng::Node* silhouette) { silhouette->setTag(kPlacedTag); }

// The scene's own tag: the node's -1 until the completion reward is given, then 1, so the reward
// comes once.
constexpr int kUnrewardedTag = -1;
constexpr int kRewardedTag = 1;
inline bool awaitsReward(const eng::Node* scene) { return scene->getTag() == kUnrewardedTag; }
inline bool isRewarded(const eng::Node* scene) { return scene->getTag() == kRewardedTag; }
inline void markRewarded(eng::Node* scene) { scene->setTag(kRewardedTag); }

// A page arrow at full opacity leads to another page and takes taps; dimmed, it leads nowhere.
constexpr uint8_t kArrowLeadsOn = 255;
constexpr uint8_t kArrowLeadsNowhere = 150;
inline bool leadsOn(const eng::Node* arrow) { return arrow->getOpacity() == kArrowLeadsOn; }
inline void showLeads(eng::Node* arrow, bool on) { arrow->setOpacity(on ? kArrowLeadsOn : kArrowLeadsNowhere); }

}  // namespace cleaning
