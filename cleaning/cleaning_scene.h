// The one cleaning-scene design shared by the five rooms: five stages of tidying, driven by
// touch, with the room's content read from its table.
#pragma once
#include <string>
#include "app/touch_layer.h"
#include "cleaning/stages.h"
#include "engine/events.h"
#include "engine/index_check.h"
#include "engine/layer.h"
#include "engine/node_list.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "rooms/room_content.h"

class CleaningScene : public TouchLayer {
public:
    explicit CleaningScene(const RoomContent& content);
    ~CleaningScene() override;

    bool init() override;
    const RoomContent& content() const { return room; }

    // The stage the counters have reached; a stage is over once its own counter is full.
    cleaning::Stage stage() const;
    bool stageOver(cleaning::Stage stage) const;
    // The fixed 50 x 50 square a carried piece of rubbish must meet to be binned. It does not
    // follow the dustbin picture.
    eng::Rect binZone() const { return {61 - wideOffset, 149, 50, 50}; }

    void CreateDustbinItem();
    void CreatePanelItem();
    void BottomPanelTouchManage();
    void ShowIndication();
    void LevelComplete();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // Runs when a white dust has shrunk away under the tap tool.
    void dustRemoved(int k);
    // The menu button's way out: a 1 s fade to the level screen.
    void leave();

    // The state record (touchListener, keyListener and touchPoint come from TouchLayer). Names
    // follow the room design so logs and tests read the same. It is one record because several
    // members serve more than one stage; below, each group says which files write it. A few
    // states live in the nodes themselves, named in marks.h: a silhouette's tag (placed), the
    // scene's own tag (rewarded), a page arrow's opacity (leads on or nowhere).

    // -- The whole room: set-up (cleaning_scene.cpp) and every touch (touch.cpp).
    float wideOffset = 0;  // the wide layout's shift to the left, set once in init
    int logCount = 0;      // the release-position log's counter, counted up by touch.cpp
    // The room's picture; its running delay is both the back key's gate and the rub and spray
    // sounds' throttle (cleaning_scene.cpp: throttle, throttleFree).
    eng::Sprite* background = nullptr;
    // One carry at a time: set by the rubbish and ornament picks, cleared by a binning, a
    // placing, each tool stage's end and every touch's end.
    bool isDragging = false;
    // The finger (touch id) whose touch took what is held: a piece, an ornament or a tool. It
    // stays the holder until its own end, even after a drop or a finished stage; meanwhile other
    // fingers reach only the HUD and the page arrows, and their ends let go of nothing. -1 for
    // none. touch.cpp keeps it.
    int holder = -1;
    // The spinning pointer over where a carried thing goes (the dustbin, an ornament's place):
    // shown by the picks, put out by touch.cpp at every touch's end and by LevelComplete.
    eng::Sprite* pointer = nullptr;

    // -- Stage 1, the rubbish: built by content_building.cpp, played by rubbish.cpp. Every pick
    // (rubbish.cpp and ornaments.cpp) hides both pointer lists, dustbinItemPointers and
    // fixItemPointers; hint.cpp flashes them.
    eng::NodeList<eng::Sprite> dustbinItems;
    eng::NodeList<eng::Sprite> dustbinItemPointers;
    eng::FixedArray<eng::Vec2, 50> DustBinItemPos{"DustBinItemPos"};  // each piece's home, where it flies back to
    int selectedDustbinItem = -1;   // the piece carried, -1 for none
    int itemCount = 0;              // pieces binned
    eng::Sprite* dustbinFront = nullptr;  // the dustbin's front, moved with panelItems' dustbin

    // -- The dustbin and the tools, by their cleaning::k...Slot: made by tool_panel.cpp, the
    // dustbin brought in by init and sent away by rubbish.cpp, each tool brought in and sent
    // away by the stage before and its own (rubbish.cpp, tools.cpp).
    eng::NodeList<eng::Sprite> panelItems;
    eng::FixedArray<eng::Vec2, 30> toolHomePos{"toolHomePos"};  // tool_panel.cpp
    int activeTool = -1;        // the slot of the tool held, -1 for none (tools.cpp)

    // -- Stages 2 to 4, the dust: built by content_building.cpp, cleaned by tools.cpp. Indexes
    // run from 1. LevelComplete puts out every dust pointer and stops the bubbles.
    // Stage 2, the tap tool on the white dust.
    eng::FixedArray<eng::Sprite*, 20> whiteDust{"whiteDust"};
    eng::FixedArray<eng::Sprite*, 30> whiteDustPointers{"whiteDustPointers"};
    int whiteDustCount = 0;
    // Stage 3, the soap on the wall dust, with the bubbles that follow it.
    eng::FixedArray<eng::Sprite*, 30> wallDust{"wallDust"};
    eng::FixedArray<eng::Sprite*, 30> wallDustPointers{"wallDustPointers"};
    int wallDustCount = 0;
    eng::ParticleSystem* soapBubbles = nullptr;
    // Stage 4, the spray on the floor dust, through its hidden hit area (made by tool_panel.cpp).
    eng::FixedArray<eng::Sprite*, 30> floorDust{"floorDust"};
    eng::FixedArray<eng::Sprite*, 30> floorDustPointers{"floorDustPointers"};
    int floorDustCount = 0;
    eng::Sprite* sprayHitArea = nullptr;

    // -- Stage 5, the ornaments and the decoration panel: built by content_building.cpp, played
    // by ornaments.cpp; the panel is brought down by the spray stage's end (tools.cpp).
    eng::Layer* decorationPanel = nullptr;
    eng::Sprite* panelBar = nullptr;
    eng::Sprite* nextArrow = nullptr;
    eng::Sprite* prevArrow = nullptr;
    int panelPage = 0;
    int pageFirst = 0;
    int pageLast = 0;
    eng::NodeList<eng::Sprite> fixItems;         // as the panel shows them
    eng::NodeList<eng::Sprite> fixItemCopies;    // the copy a finger carries
    eng::NodeList<eng::Sprite> fixItemSpots;     // the silhouettes, at their places in the room
    eng::NodeList<eng::Sprite> fixItemPointers;
    eng::FixedArray<eng::Vec2, 50> BoxItemPos{"BoxItemPos"};  // each ornament's slot in the panel
    int selectedFixItem = -1;  // the ornament carried, -1 for none
    int boxItemCount = 0;      // ornaments placed

    // -- The HUD: made by hud.cpp; LevelComplete sets the menu button pulsing.
    eng::Sprite* menuButton = nullptr;
    eng::Sprite* videoButton = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::Sprite* cameraButton = nullptr;

private:
    const RoomContent& room;

    // Stage 1 (rubbish.cpp).
    bool pickRubbish();
    void carryRubbish(int i);
    void endRubbishStage();
    void releaseRubbish(int i);
    // Stages 2 to 4 (tools.cpp).
    bool pickTool();
    void moveTool(int slot);
    void tapWhiteDust(eng::Sprite* tap);
    void endTapStage();
    void rubWallDust(eng::Sprite* soap);
    void endSoapStage(eng::Sprite* soap);
    void sprayFloorDust(eng::Sprite* spray);
    void clearDust(eng::Sprite* dust, eng::Sprite* dustPointer, int& count);
    void endSprayStage(eng::Sprite* spray);
    void releaseTool(int slot);
    // Stage 5 (ornaments.cpp).
    void servePageArrows();
    bool pickOrnament();
    void carryOrnament(int i);
    void releaseOrnament(int i);
    // The HUD (hud.cpp).
    void createHud();
    void serveHud();
    void takePhotograph();

    // A piece, an ornament or a tool is selected.
    bool somethingSelected() const;
    // Whether this finger's touch may take things and let them go: it is the holder, or no
    // finger holds anything.
    bool handles(int finger) const { return holder == -1 || holder == finger; }

    void restartHints(float interval);
    void stopHints();
    // The background doubles as a throttle: the back key and the rub and spray sounds act only
    // while it runs no action.
    bool throttleFree() const;
    void throttle(float seconds);
};
