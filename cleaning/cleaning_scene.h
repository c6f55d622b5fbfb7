// The one cleaning-scene design shared by the five rooms: five stages of tidying, driven by
// touch, with the room's content read from its table.
#pragma once
#include <string>
#include "app/touch_layer.h"
#include "cleaning/stages.h"
#include "engine/events.h"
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
    // follow the room design so logs and tests read the same.
    float wideOffset = 0;
    int logCount = 0;
    eng::Sprite* background = nullptr;
    eng::NodeList<eng::Sprite> dustbinItems;
    eng::NodeList<eng::Sprite> panelItems;
    eng::NodeList<eng::Sprite> fixItems;
    eng::NodeList<eng::Sprite> fixItemCopies;
    eng::NodeList<eng::Sprite> fixItemSpots;
    eng::Sprite* whiteDust[20] = {};
    eng::NodeList<eng::Sprite> dustbinItemPointers;
    eng::NodeList<eng::Sprite> fixItemPointers;
    eng::Sprite* pointer = nullptr;
    eng::Sprite* wallDustPointers[30] = {};
    eng::Sprite* floorDustPointers[30] = {};
    eng::Sprite* whiteDustPointers[30] = {};
    bool isDragging = false;
    int selectedDustbinItem = -1;
    int itemCount = 0;
    int selectedFixItem = -1;
    int boxItemCount = 0;
    int whiteDustCount = 0;
    int wallDustCount = 0;
    int floorDustCount = 0;
    eng::Layer* decorationPanel = nullptr;
    eng::Sprite* panelBar = nullptr;
    eng::Sprite* nextArrow = nullptr;
    eng::Sprite* prevArrow = nullptr;
    int panelPage = 0;
    int pageFirst = 0;
    int pageLast = 0;
    int activeTool = -1;
    eng::Vec2 DustBinItemPos[50];
    eng::Vec2 BoxItemPos[50];
    eng::Vec2 toolHomePos[30];
    eng::Sprite* wallDust[30] = {};
    eng::Sprite* floorDust[30] = {};
    eng::Sprite* sprayHitArea = nullptr;
    eng::ParticleSystem* soapBubbles = nullptr;
    eng::Sprite* dustbinFront = nullptr;
    eng::Sprite* menuButton = nullptr;
    eng::Sprite* videoButton = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::Sprite* cameraButton = nullptr;

private:
    const RoomContent& room;

    // Stage 1 (rubbish.cpp).
    void pickRubbish();
    void carryRubbish(int i);
    void endRubbishStage();
    void releaseRubbish(int i);
    // Stages 2 to 4 (tools.cpp).
    void pickTool();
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
    void pickOrnament();
    void carryOrnament(int i);
    void releaseOrnament(int i);
    // The HUD (hud.cpp).
    void createHud();
    void serveHud();
    void takePhotograph();

    void restartHints(float interval);
    void stopHints();
    // The background doubles as a throttle: the back key and the rub and spray sounds act only
    // while it runs no action.
    bool throttleFree() const;
    void throttle(float seconds);
};

// Builds a scene holding a new room layer of type T; null layers leave the scene empty.
template <class T>
eng::Scene* makeRoomScene() {
    eng::Scene* scene = eng::Scene::create();
    T* layer = T::create();
    if (layer) scene->addChild(layer);
    return scene;
}
