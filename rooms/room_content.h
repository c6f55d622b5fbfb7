// What makes each room its own: rubbish, ornaments, dust and a few layout numbers and rules.
// One table per room feeds the single cleaning-scene design in cleaning/; the list of rooms at the
// end is the only place the rooms are named. Plain data on the engine's value types only, so the
// asset generator builds the art from these same tables.
#pragma once
#include <string>
#include <vector>
#include "engine/math.h"

// A piece of loose rubbish: its picture and where it lies.
struct RubbishEntry {
    const char* picture = nullptr;
    eng::Vec2 home;
};

// An ornament: shown in the decoration panel, dragged onto its silhouette at `target`.
struct OrnamentEntry {
    const char* picture = nullptr;
    eng::Vec2 target;
    float pageScale = 1.0f;       // its size whenever its panel page is shown
    int silhouetteDepth = 10;     // final depth of its silhouette
    float dragCopyScale = 0.0f;   // 0: the drag copy keeps scale 1
    bool mirrored = false;        // panel picture, drag copy and silhouette all mirrored
    int panelDepth = 0;           // 0: the room's default panel depth
};

// Every room has the same dust: two white, eight on the walls, two on the floor.
constexpr int kWhiteDustPieces = 2;
constexpr int kWallDustPieces = 8;
constexpr int kFloorDustPieces = 2;
static_assert(kWhiteDustPieces == kFloorDustPieces, "the scene makes and hides white and floor dust in pairs");

// Which touch-end log line a room writes.
enum class TouchEndLog { Pos, BoxItemPos, DustBinItemPos };
// Which log line the panel paging writes.
enum class PageLog { None, StartEnd, EndWhenLast };

struct RoomContent {
    const char* className = nullptr;  // "Room", "Bathroom"...: set from the list of rooms
    int level = 0;                    // 1..5, as the level screen numbers it: likewise
    const char* background = nullptr;

    std::vector<RubbishEntry> rubbish;
    int rubbishDepth = 8;
    int rubbishPointerDepth = 8;

    float panelStartHeight = 1000;    // where the decoration panel waits; it moves by minus this
    float panelDrop = 0;              // how far below the usual place the panel bar sits
    float arrowHeight = 686;
    float slotX[3] = {350, 510, 680};
    float slotY = 694;
    int slotLimit = 0;                // slot copies run for indexes 3..slotLimit
    int slotOverrideIndex = -1;       // one slot moved after the copies (the bedroom's last page)
    eng::Vec2 slotOverride;

    std::vector<OrnamentEntry> ornaments;
    int panelDepth = 8;
    int silhouetteDepth = 10;         // depth the silhouettes are made at
    int panelPointerDepth = 8;
    float startScale[3] = {1, 1, 1};  // panel scales of ornaments 0..2 after building

    eng::Vec2 whiteDust[kWhiteDustPieces];
    eng::Vec2 wallDust[kWallDustPieces];
    eng::Vec2 floorDust[kFloorDustPieces];
    int wallDustPointerDepth = 10;

    // Tool homes before the wide-screen offset is taken off x (tap, soap, spray).
    eng::Vec2 toolHome[3] = {{46, 5}, {46, 65}, {46, 345}};

    // Rules that differ between rooms.
    float fixItemThreshold = 0;        // a panel ornament can be taken when its scale is above this
    bool arrowsBeforeItems = false;    // page arrows tested before the item pick
    bool levelCompleteAfterBin = false;// completion check after each binned item (else hint restart)
    bool completionNeedsFloorDust = false;
    bool firstOrnamentAtFinger = false;// ornament 0 is carried at the finger, not above it
    bool buildLogs = false;            // "zorbel1" / "zorbel2" while building
    PageLog pageLog = PageLog::None;
    TouchEndLog touchEndLog = TouchEndLog::Pos;
    int firstLogCount = 1;
};

// The dust pictures every room shares, by entry: white 1-2, wall 1-8, floor 1-2.
extern const char* const kWhiteDustPictures[kWhiteDustPieces];
extern const char* const kWallDustPictures[kWallDustPieces];
extern const char* const kFloorDustPictures[kFloorDustPieces];
// Every piece of dust lies at this depth in every room.
constexpr int kDustDepth = 8;

// Every picture a room's scene shows: its table's and the ones all rooms share (HUD, tools, dust).
std::vector<std::string> roomPictures(const RoomContent& room);

// The rooms, in level order: ROOM(level, class name, function that builds its content). Expanded
// here into the lookups below and in cleaning/rooms.h into the room classes and their factory;
// everything else reads the lookups.
#define SPARKLE_ROOMS(ROOM)           \
    ROOM(1, Room, makeBedroom)        \
    ROOM(2, Bathroom, makeBathroom)   \
    ROOM(3, Kitchen, makeKitchen)     \
    ROOM(4, FoodTable, makeFoodTable) \
    ROOM(5, Hall, makeHall)

// Each room's own file builds its table (class name and level come from the list).
#define SPARKLE_DECLARE_ROOM_BUILDER(level, className, make) RoomContent make();
SPARKLE_ROOMS(SPARKLE_DECLARE_ROOM_BUILDER)
#undef SPARKLE_DECLARE_ROOM_BUILDER

// Every room's table, entry i being level i + 1.
const std::vector<RoomContent>& allRooms();
// A room's table by its level number 1..5; null outside that range.
const RoomContent* roomContent(int level);
// A room's table by its class name ("Room", "Bathroom"...); null for any other name.
const RoomContent* roomContentNamed(const std::string& className);
