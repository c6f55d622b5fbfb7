// A read-only look at a running cleaning scene for whatever plays or checks it from outside (the
// autoplay, the tests): where each thing lies, what is held, how far each stage has got. Indexes
// are the scene's own: rubbish and ornaments from 0, dust from 1.
#pragma once
#include "cleaning/cleaning_scene.h"
#include "cleaning/marks.h"

class RoomView {
public:
    explicit RoomView(const CleaningScene& scene) : s_(&scene) {}

    // The scene layer: its node space is the one every position here is in.
    const CleaningScene& layer() const { return *s_; }
    const char* className() const { return s_->content().className ? s_->content().className : "Scene"; }
    cleaning::Stage stage() const { return s_->stage(); }
    bool stageOver(cleaning::Stage stage) const { return s_->stageOver(stage); }
    // The completion reward has been given.
    bool rewarded() const { return cleaning::isRewarded(s_); }
    bool touchEnabled() const { return s_->touchListener && s_->touchListener->isEnabled(); }
    bool hasTouchListener() const { return s_->touchListener != nullptr; }
    eng::Vec2 touchPoint() const { return s_->touchPoint; }

    // Stage 1.
    int rubbishCount() const { return static_cast<int>(s_->dustbinItems.size()); }
    const eng::Sprite* rubbish(int i) const { return s_->dustbinItems.at(static_cast<size_t>(i)); }
    int binned() const { return s_->itemCount; }
    int heldRubbish() const { return s_->selectedDustbinItem; }
    eng::Rect binZone() const { return s_->binZone(); }
    // Where piece i lies before it is taken, and flies back to when let go outside the bin.
    eng::Vec2 dustBinItemPos(int i) const { return s_->DustBinItemPos[i]; }

    // Stages 2 to 4: the tools by their cleaning::k...Slot, and the dust they clean.
    const eng::Sprite* tool(int slot) const { return s_->panelItems.at(static_cast<size_t>(slot)); }
    eng::Vec2 toolHome(int slot) const { return s_->toolHomePos[slot]; }
    int heldTool() const { return s_->activeTool; }
    const eng::Sprite* whiteDust(int k) const { return s_->whiteDust[k]; }
    const eng::Sprite* wallDust(int k) const { return s_->wallDust[k]; }
    const eng::Sprite* floorDust(int k) const { return s_->floorDust[k]; }
    // The spray reaches through this hidden box below the finger.
    const eng::Sprite* sprayReach() const { return s_->sprayHitArea; }
    int whiteDustCleared() const { return s_->whiteDustCount; }
    int wallDustCleared() const { return s_->wallDustCount; }
    int floorDustCleared() const { return s_->floorDustCount; }
    const eng::Sprite* wallDustPointer(int k) const { return s_->wallDustPointers[k]; }
    const eng::Sprite* floorDustPointer(int k) const { return s_->floorDustPointers[k]; }

    // Stage 5: the panel and its ornaments.
    const eng::Layer* panel() const { return s_->decorationPanel; }
    const eng::Sprite* panelBar() const { return s_->panelBar; }
    int panelPage() const { return s_->panelPage; }
    const eng::Sprite* nextArrow() const { return s_->nextArrow; }
    const eng::Sprite* prevArrow() const { return s_->prevArrow; }
    int ornamentCount() const { return static_cast<int>(s_->fixItems.size()); }
    // As the panel shows it, in the panel's space.
    const eng::Sprite* ornament(int i) const { return s_->fixItems.at(static_cast<size_t>(i)); }
    const eng::Sprite* ornamentCopy(int i) const { return s_->fixItemCopies.at(static_cast<size_t>(i)); }
    const eng::Sprite* silhouette(int i) const { return s_->fixItemSpots.at(static_cast<size_t>(i)); }
    bool placed(int i) const {
        const eng::Sprite* spot = silhouette(i);
        return spot && cleaning::isPlaced(spot);
    }
    int placedCount() const { return s_->boxItemCount; }
    int heldOrnament() const { return s_->selectedFixItem; }
    // Ornament i's place in the panel, in the panel's space.
    eng::Vec2 boxItemPos(int i) const { return s_->BoxItemPos[i]; }

    // The hint pointers over each piece of rubbish and each ornament in the panel.
    int dustbinItemPointerCount() const { return static_cast<int>(s_->dustbinItemPointers.size()); }
    const eng::Sprite* dustbinItemPointer(int i) const { return s_->dustbinItemPointers.at(static_cast<size_t>(i)); }
    int fixItemPointerCount() const { return static_cast<int>(s_->fixItemPointers.size()); }
    const eng::Sprite* fixItemPointer(int i) const { return s_->fixItemPointers.at(static_cast<size_t>(i)); }

    // The HUD.
    const eng::Sprite* menuButton() const { return s_->menuButton; }
    const eng::Sprite* videoButton() const { return s_->videoButton; }
    const eng::Sprite* cameraButton() const { return s_->cameraButton; }

private:
    const CleaningScene* s_;
};
