// The cleaning scene's rules, one behaviour a test, on the bedroom.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/globals.h"
#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/render_target.h"
#include "menus/level_screen.h"
#include "tests/cleaning/room_moves.h"

using namespace room_moves;

namespace {

// Gives each test its own world with the bedroom running from its first frame. The view is
// optional because it needs a scene, which exists only once SetUp has run it. Members are
// destroyed in reverse order, so the world outlives the view.
struct BedroomRules : ::testing::Test {
    GameWorld w;
    // The scene for the few states a test sets up by hand; everything it checks is read through `room`.
    CleaningScene* s = nullptr;
    std::optional<RoomView> room;
    void SetUp() override {
        w.run(Room::createScene());
        s = scene(w);
        // A fatal failure here leaves SetUp before the null scene is dereferenced, and the test
        // body is then skipped.
        ASSERT_NE(s, nullptr);
        room.emplace(*s);
    }
    // Passes the two seconds during which touches are ignored, with 0.05 s (three frames) to
    // spare.
    void play() { w.wait(2.05f); }
};

}  // namespace

TEST_F(BedroomRules, TouchesAndBackKeyDoNothingForTheFirstTwoSeconds) {
    w.wait(1.0f);
    w.tap(room->rubbish(0)->getPosition());
    w.runner().key(eng::KeyCode::Back);
    w.runner().step();
    EXPECT_EQ(room->heldRubbish(), -1);
    // Releases normally log a pos[ line, so a count of zero shows that the tap was not handled at
    // all, not merely that it missed the item.
    EXPECT_EQ(w.runner().countLinesContaining("pos["), 0);
    EXPECT_FALSE(eng::Director::getInstance()->isInTransition());

    // Brings the scene to just over 2.1 s, past the locked period; the same press must now pick
    // the item.
    w.wait(1.1f);
    w.down(room->rubbish(0)->getPosition());
    w.runner().step();
    EXPECT_EQ(room->heldRubbish(), 0);
    w.up({600, 500});
    w.runner().step();
    ASSERT_FALSE(w.log().empty());
    // rfind with position 0 tests for a prefix: it returns 0 only when the line begins with the
    // text.
    EXPECT_EQ(w.log().back().rfind("pos[1]=Vec2(", 0), 0u) << w.log().back();
}

TEST_F(BedroomRules, PickRules) {
    play();
    // Two items under the finger: the lower index wins and the other stays put.
    eng::Vec2 spot = room->rubbish(3)->getPosition();
    // Moved by hand onto item 3, so one press covers both and the order of the search decides.
    s->dustbinItems.at(7)->setPosition(spot);
    w.down(spot);
    w.runner().step();
    EXPECT_EQ(room->heldRubbish(), 3);
    EXPECT_EQ(room->rubbish(7)->getPosition(), spot);
    // Let go outside the bin: it flies home in 0.2 s and cannot be taken while flying.
    w.move({600, 450});
    w.runner().step();
    w.up({600, 450});
    w.runner().step();
    EXPECT_EQ(room->heldRubbish(), -1);
    // One frame after the release the item has begun its 0.2 s flight but is not home yet, so this
    // press meets it in motion.
    eng::Vec2 flying = room->rubbish(3)->getPosition();
    EXPECT_NE(flying, room->dustBinItemPos(3));
    // Item 7 goes back to its own place, so it no longer lies on item 3's home, where it could be
    // picked instead and confuse the result.
    s->dustbinItems.at(7)->setPosition(room->dustBinItemPos(7));
    w.down(flying);
    w.runner().step();
    EXPECT_EQ(room->heldRubbish(), -1) << "a busy item was picked";
    w.up(flying);
    w.wait(0.3f);
    EXPECT_EQ(room->rubbish(3)->getPosition(), room->dustBinItemPos(3));
    EXPECT_EQ(room->rubbish(3)->getLocalZOrder(), 2);

    // A placed ornament cannot be taken again, even with the panel in place.
    s->decorationPanel->setPositionY(0);
    // Tag 2 on the spot marks its ornament as placed and -1 frees it. Repeating the same press
    // after the reset proves that the tag caused the refusal, not a wrong position or a panel out
    // of reach.
    s->fixItemSpots.at(0)->setTag(2);
    w.down(room->boxItemPos(0));
    w.runner().step();
    EXPECT_EQ(room->heldOrnament(), -1);
    w.up(room->boxItemPos(0));
    w.runner().step();
    s->fixItemSpots.at(0)->setTag(-1);
    w.down(room->boxItemPos(0));
    w.runner().step();
    EXPECT_EQ(room->heldOrnament(), 0);
}

// A palm on the glass (finger 1) while finger 0 holds a piece: its touch, from down to up, leaves
// the piece and every cue of the carry as they were, and the hints stay off.
TEST_F(BedroomRules, APalmsTouchLeavesThePieceHeldAndItsCuesOn) {
    play();
    w.down(room->rubbish(0)->getPosition());
    w.runner().step();
    ASSERT_EQ(room->heldRubbish(), 0);
    eng::DisplayView* view = eng::Director::getInstance()->getView();
    // The view's touch handlers take view coordinates, so the layer point is converted first; the
    // last argument is the finger's id.
    const eng::Vec2 palm = w.toView({600, 450});
    view->handleTouchesBegin(palm.x, palm.y, 1);
    w.runner().step();
    view->handleTouchesMove(palm.x + 3, palm.y - 2, 1);
    w.runner().step();
    view->handleTouchesEnd(palm.x + 3, palm.y - 2, 1);
    w.runner().step();
    EXPECT_EQ(room->heldRubbish(), 0);
    EXPECT_TRUE(s->isDragging);
    EXPECT_EQ(s->pointer->getOpacity(), 255) << "the pointer over the bin still shows";
    EXPECT_GT(room->tool(cleaning::kDustbinSlot)->getNumberOfRunningActions(), 0) << "the bin still pulses";
    // The move of (3, -2) in view units shows up as (3.75, 2) in the layer: x is divided by the
    // room's 0.8 scale, 600 + 3 / 0.8 = 603.75, and y is flipped, 450 + 2 = 452.
    EXPECT_EQ(w.countLines("pos[1]=Vec2(603.75,452.00);"), 1) << "the palm's end is logged";
    // Reaches beyond 5.5 s of scene time, so the first hint, due at 5 s, would have appeared if
    // the carry did not hold it back.
    w.wait(3.5f);
    EXPECT_EQ(room->dustbinItemPointer(1)->getNumberOfRunningActions(), 0) << "no hint while the piece is held";
}

TEST_F(BedroomRules, HintsComeEveryFiveSecondsThenThreeAndStackUntilAPick) {
    const eng::Sprite* p = room->dustbinItemPointer(0);
    w.wait(4.9f);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0);
    w.wait(0.2f);
    EXPECT_EQ(p->getNumberOfRunningActions(), 2);  // a forever turn and a flash
    // Now at 15.1 s, after calls at 5, 10 and 15 s, each of which added a turn without removing
    // the earlier ones.
    w.wait(10.0f);
    EXPECT_GE(p->getNumberOfRunningActions(), 3);  // three forever turns by now
    float before = p->getRotation();
    w.runner().step();
    // Adding 360 before fmod keeps the step positive if the angle wrapped during the frame. One
    // turn takes 6 s, or 1 degree a frame at 60 frames a second, so three give 3 degrees.
    float perFrame = std::fmod(p->getRotation() - before + 360.0f, 360.0f);
    EXPECT_NEAR(perFrame, 3 * 360.0f / 6.0f / 60.0f, 0.05f) << "three turns stacked spin three times as fast";

    w.down(room->rubbish(0)->getPosition());
    w.runner().step();
    EXPECT_EQ(p->getNumberOfRunningActions(), 0);
    EXPECT_EQ(p->getOpacity(), 0);
    w.up({600, 450});
    w.runner().step();
    // Counted from the frame that handled the release. The loop below stops after 600 frames, so a
    // hint that never comes fails the test instead of hanging it.
    const uint64_t released = w.runner().frames();
    while (p->getNumberOfRunningActions() == 0 && w.runner().frames() < released + 600) w.runner().step();
    EXPECT_NEAR((w.runner().frames() - released) / 60.0f, 3.0f, 0.05f);
}

// The second hold starts at 0.2 s and lasts 0.5 s, so touch returns at 0.7 s: still off at 0.65 s,
// on at 0.75 s. Had the first hold kept its say, touch would have stayed off until 1.0 s.
TEST_F(BedroomRules, ANewerHoldReplacesThePendingReenable) {
    play();
    s->HoldTouchOFF(1.0f);
    w.wait(0.2f);
    s->HoldTouchOFF(0.5f);
    w.wait(0.45f);
    EXPECT_FALSE(room->touchEnabled());
    w.wait(0.1f);
    EXPECT_TRUE(room->touchEnabled()) << "touch is back 0.7 s after the first hold";
}

TEST_F(BedroomRules, BackKeyTwiceLeavesOnceWithAHalfSecondFade) {
    play();
    w.runner().key(eng::KeyCode::Back);
    w.runner().step();
    ASSERT_TRUE(eng::Director::getInstance()->isInTransition());
    // The second press lands inside the 0.5 s fade; by 0.55 s the fade must be over, so it was
    // neither restarted nor lengthened.
    w.wait(0.2f);
    w.runner().key(eng::KeyCode::Back);
    w.wait(0.35f);
    EXPECT_FALSE(eng::Director::getInstance()->isInTransition());
    eng::Scene* level = eng::Director::getInstance()->getRunningScene();
    EXPECT_NE(dynamic_cast<LevelScreen*>(level->getChildren().front()), nullptr);
    // A second departure would put a new scene in place during this second, so the same pointer
    // afterwards shows there was just one.
    w.wait(1.0f);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), level) << "left a second time";
}

TEST_F(BedroomRules, TheWhiteDustActionFallsBackToTheTapToolWithoutASelection) {
    play();
    // Runs the action directly with no tool selected. In the rubbish stage the tap tool waits off
    // screen, so finding it at its home position shows that the action chose and moved it.
    s->activeTool = -1;
    s->dustRemoved(1);
    w.wait(0.3f);
    EXPECT_EQ(room->whiteDustCleared(), 1);
    EXPECT_EQ(room->tool(cleaning::kTapSlot)->getPosition(), room->toolHome(cleaning::kTapSlot));
}

TEST(BedroomPhotograph, SavesTheRoomAtScaleOneWithoutItsButtons) {
    GameWorld::Options o;
    // The pixel comparisons below need the real artwork.
    o.realPictures = true;
    GameWorld w(o);
    w.run(Room::createScene());
    CleaningScene* s = scene(w);
    const RoomView room(*s);
    w.wait(2.05f);

    // What the room looks like at scale 1 with its buttons, for comparison.
    s->setScale(1.0f);
    eng::RenderTarget* withHud = eng::RenderTarget::create(1024, 768);
    withHud->begin();
    withHud->visitNode(s);
    withHud->end();
    eng::Image reference = withHud->readPixels();
    // Puts back the room's own scale, which the taps rely on and which the photograph must restore
    // in its turn.
    s->setScale(0.8f, 1.0f);

    w.tap(room.cameraButton()->getPosition());
    w.wait(0.1f);
    w.tap(room.cameraButton()->getPosition());  // within 0.4 s: no second photograph
    // Taking the photograph changes the scale and hides the buttons for a moment; both must be
    // back afterwards.
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1.0f);
    EXPECT_TRUE(room.menuButton()->isVisible());

    std::string bytes;
    ASSERT_TRUE(eng::readFile(w.dataDir() + "/saveImage.png", bytes, 64 << 20));
    eng::Image photo;
    ASSERT_TRUE(eng::decodeImage(bytes, photo));
    EXPECT_EQ(photo.width, 1024);
    EXPECT_EQ(photo.height, 768);
    // The video button stands at layer (80, 688): present in the reference, absent in the photo.
    EXPECT_NE(photo.pixel(80, 80), reference.pixel(80, 80));
    // No button covers this point, so photo and reference must agree here. Image rows count from
    // the top, which is why layer y 688 was read above as row 768 - 688 = 80.
    EXPECT_EQ(photo.pixel(600, 400), reference.pixel(600, 400));
    int shots = 0;
    for (const auto& e : eng::AudioEngine::getInstance().recorder()->events)
        if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == "camera.mp3") ++shots;
    // Two taps 0.1 s apart give one shutter sound, which shows that the second was refused.
    EXPECT_EQ(shots, 1);
}

TEST(BedroomWithoutPictures, BuildsAndPlaysWithoutCrashingAndNamesEachMissingFileOnce) {
    std::string empty = "/tmp/sparkle-empty-assets";
    // Succeeds without complaint if the directory is already there from an earlier run.
    std::filesystem::create_directories(empty);
    GameWorld::Options o;
    o.assetDir = empty;
    GameWorld w(o);
    w.run(Room::createScene());
    CleaningScene* s = scene(w);
    ASSERT_NE(s, nullptr);
    w.wait(2.05f);
    // The drags have no checks of their own; getting through them without a crash is the test.
    for (eng::Vec2 p : {eng::Vec2(-50, 688), eng::Vec2(80, 688), eng::Vec2(-50, 558), eng::Vec2(500, 300)})
        w.drag(p, {p.x + 200, p.y - 100}, 5);
    w.runner().key(eng::KeyCode::Back);
    // Longer than the 0.5 s fade, so leaving the room is also exercised without pictures.
    w.wait(1.0f);
    int warnedIndication = 0;
    for (const std::string& line : w.runner().warnLines())
        if (line.find("Indication1.png") != std::string::npos) ++warnedIndication;
    // Exactly one: the missing file is reported, and later requests for it do not repeat the
    // warning.
    EXPECT_EQ(warnedIndication, 1);
}
