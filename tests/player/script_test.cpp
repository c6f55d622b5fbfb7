// The input script: what each line reads as, which lines are refused and where, and that the
// written form reads back as the same commands (recordings replay exactly).
#include <gtest/gtest.h>

#include "player/script.h"

namespace {

using Kind = ScriptCommand::Kind;

// Checks the script format in both directions. Tables of text go through parseScript and are
// compared with the expected commands or the expected error and its line; commands built in code
// go through formatCommand, are parsed again and must match what they started as. Waits are
// compared as frame counts, because their seconds are written as decimal text and a replay depends
// on the frames. The tests share only the table types and can run in any order.
struct GoodLine {
    const char* text;
    Kind kind;
    float a, b;  // the point, or the seconds in a
    int finger;
};

// The rows also fix the less obvious spellings: exponents are read (1e2 is 100), a finger may have
// a leading zero (07 is 7), finger 0 may be written out, and tabs or repeated spaces separate
// words.
TEST(Script, EachCommandReadsAsItsKindAndNumbers) {
    const GoodLine cases[] = {
        {"wait 1.5", Kind::Wait, 1.5f, 0, 0},
        {"wait 0", Kind::Wait, 0, 0, 0},
        {"down 10 20", Kind::Down, 10, 20, 0},
        {"move -5 7.25", Kind::Move, -5, 7.25f, 0},
        {"up 1e2 3", Kind::Up, 100, 3, 0},
        {"cancel 0 0", Kind::Cancel, 0, 0, 0},
        {"down 10 20 1", Kind::Down, 10, 20, 1},
        {"move 1 2 0", Kind::Move, 1, 2, 0},
        {"up 3 4 99", Kind::Up, 3, 4, 99},
        {"cancel 5 6 07", Kind::Cancel, 5, 6, 7},
        {"key back", Kind::Key, 0, 0, 0},
        {"banner", Kind::Banner, 0, 0, 0},
        {"videoclosed", Kind::VideoClosed, 0, 0, 0},
        {"background", Kind::Background, 0, 0, 0},
        {"foreground", Kind::Foreground, 0, 0, 0},
        {"   down\t3   4   # a comment after it", Kind::Down, 3, 4, 0},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptParse p = parseScript(c.text);
        ASSERT_TRUE(p.ok()) << p.error;
        ASSERT_EQ(p.commands.size(), 1u);
        const ScriptCommand& cmd = p.commands[0];
        EXPECT_EQ(cmd.kind, c.kind);
        // Lines are counted from 1, not 0.
        EXPECT_EQ(cmd.line, 1);
        // Only the fields that belong to the kind are compared; for key or banner the zeros in a
        // and b are fillers that nothing checks.
        if (c.kind == Kind::Wait) {
            EXPECT_DOUBLE_EQ(cmd.seconds, c.a);
        } else if (cmd.isFinger()) {
            EXPECT_FLOAT_EQ(cmd.at.x, c.a);
            EXPECT_FLOAT_EQ(cmd.at.y, c.b);
        }
        // Checked for every kind: a command that has no finger must still carry 0.
        EXPECT_EQ(cmd.fingerId, c.finger);
    }
}

// These two need a second point or a name, which a GoodLine row has no room for.
TEST(Script, DragAndShotKeepTheirArguments) {
    ScriptParse p = parseScript("drag 1 2 300 400.5 0.25\nshot title-screen\n");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 2u);
    EXPECT_EQ(p.commands[0].kind, Kind::Drag);
    EXPECT_EQ(p.commands[0].at, eng::Vec2(1, 2));
    EXPECT_EQ(p.commands[0].to, eng::Vec2(300, 400.5f));
    EXPECT_DOUBLE_EQ(p.commands[0].seconds, 0.25);
    EXPECT_EQ(p.commands[1].kind, Kind::Shot);
    EXPECT_EQ(p.commands[1].name, "title-screen");
    EXPECT_EQ(p.commands[1].line, 2);
}

// Skipped lines must still count, or errors would point at the wrong place. Here the header, an
// empty line and a line of spaces are 1 to 3, so wait is on 4; the commented-out down is 5 and up
// is 6, read even without a final newline.
TEST(Script, CommentsAndBlankLinesAreSkippedButCounted) {
    ScriptParse p = parseScript("# header\n\n   \nwait 1 # why\n#down 1 1\nup 2 2");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 2u);
    EXPECT_EQ(p.commands[0].line, 4);
    EXPECT_EQ(p.commands[1].line, 6);
}

struct BadScript {
    const char* text;
    int line;
    const char* says;  // part of the error message
};

TEST(Script, ABadLineIsNamedAndNothingIsKept) {
    const BadScript cases[] = {
        {"jump 1 2", 1, "unknown command: jump"},
        {"wait 1\nwait", 2, "wait takes 1 number"},
        {"wait -1", 1, "seconds must be"},
        {"wait 1x", 1, "not a number: 1x"},
        {"wait nan", 1, "not a number"},
        {"wait inf", 1, "not a number"},
        {"wait 100000", 1, "seconds must be"},
        {"down 1", 1, "down takes 2 numbers"},
        {"down 1 2 3 4", 1, "down takes 2 numbers, then a finger if not 0"},
        {"up 1 2 -1", 1, "a finger is a whole number from 0 to 99: -1"},
        {"move 1 2 100", 1, "a finger is a whole number from 0 to 99: 100"},
        {"cancel 1 2 1.5", 1, "a finger is a whole number"},
        {"down 1 2 x", 1, "a finger is a whole number"},
        {"drag 1 2 3 4 0.5 1", 1, "drag takes 5 numbers"},
        {"move 1 two", 1, "not a number: two"},
        {"up 1e9 0", 1, "point out of range"},
        {"drag 1 2 3 4", 1, "drag takes 5 numbers"},
        {"drag 1 2 3 4 -0.5", 1, "seconds must be"},
        {"key home", 1, "key takes one name: back"},
        {"key", 1, "key takes one name"},
        {"shot", 1, "shot takes one name"},
        {"shot ../escape", 1, "plain file name"},
        {"shot a/b", 1, "plain file name"},
        {"shot ..", 1, "plain file name"},
        {"banner now", 1, "banner takes nothing"},
        {"down 1 1\n\n# fine\nWAIT 1", 4, "unknown command: WAIT"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptParse p = parseScript(c.text);
        EXPECT_FALSE(p.ok());
        EXPECT_EQ(p.errorLine, c.line);
        // Only a fragment is matched, so the rest of the message may be reworded freely.
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
        EXPECT_TRUE(p.commands.empty());
    }
}

// Covers a command of each kind, with fingers from 0 to 99 and points that have more decimals than
// are written. This holds for finger points because they are already rounded when the command is
// made, not when it is written.
TEST(Script, WrittenCommandsReadBackTheSame) {
    const std::vector<ScriptCommand> made = {
        ScriptCommand::finger(Kind::Down, {123.456f, 7.001f}),
        ScriptCommand::finger(Kind::Move, {-0.004f, 1023.995f}),
        ScriptCommand::finger(Kind::Up, {511.5f, 384}),
        ScriptCommand::finger(Kind::Cancel, {0.1f, 0.2f}),
        ScriptCommand::finger(Kind::Down, {5, 6}, 1),
        ScriptCommand::finger(Kind::Move, {5, 7}, 42),
        ScriptCommand::finger(Kind::Up, {5, 8}, 99),
        ScriptCommand::finger(Kind::Cancel, {5, 9}, 3),
        ScriptCommand::drag({1, 2}, {3.333f, 4}, 0.5f),
        ScriptCommand::waitFrames(1),
        ScriptCommand::waitFrames(7919),
        ScriptCommand::of(Kind::Key),
        ScriptCommand::shot("x"),
        ScriptCommand::of(Kind::Banner),
        ScriptCommand::of(Kind::VideoClosed),
        ScriptCommand::of(Kind::Background),
        ScriptCommand::of(Kind::Foreground),
    };
    for (const ScriptCommand& c : made) {
        const std::string line = formatCommand(c);
        SCOPED_TRACE(line);
        ScriptParse p = parseScript(line);
        ASSERT_TRUE(p.ok()) << p.error;
        ASSERT_EQ(p.commands.size(), 1u);
        const ScriptCommand& back = p.commands[0];
        EXPECT_EQ(back.kind, c.kind);
        // Exactly equal: the point a recording replays is the point the game was given.
        EXPECT_EQ(back.at, c.at);
        EXPECT_EQ(back.to, c.to);
        // Seconds such as 1/60 have no exact decimal form, so the texts may give a slightly
        // different double; what has to survive is the number of frames.
        EXPECT_EQ(framesFor(back.seconds), framesFor(c.seconds));
        EXPECT_EQ(back.name, c.name);
        EXPECT_EQ(back.fingerId, c.fingerId);
        // Writing the parsed command again must give the same text, so a recording does not drift
        // when it is read and saved repeatedly.
        EXPECT_EQ(formatCommand(back), line);
    }
}

// Finger 0, the mouse and every one-finger run, is written as it always was; others after the point.
TEST(Script, OnlyAFingerOtherThanZeroIsWritten) {
    // A finger that is left out and an explicit 0 are written alike, so both read back as finger
    // 0. A drag ends with its seconds and has no finger to write.
    const struct {
        ScriptCommand command;
        const char* line;
    } cases[] = {
        {ScriptCommand::finger(Kind::Down, {1, 2}), "down 1 2"},
        {ScriptCommand::finger(Kind::Move, {1, 2}, 0), "move 1 2"},
        {ScriptCommand::finger(Kind::Up, {1, 2}, 1), "up 1 2 1"},
        {ScriptCommand::finger(Kind::Cancel, {1.5f, 2}, 12), "cancel 1.5 2 12"},
        {ScriptCommand::drag({1, 2}, {3, 4}, 0.5), "drag 1 2 3 4 0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatCommand(c.command), c.line);
}

// 10.126 becomes 10.13, and -0.004 becomes a plain 0, without a minus sign in the text.
TEST(Script, FingerPointsAreKeptToTwoDecimals) {
    const ScriptCommand c = ScriptCommand::finger(Kind::Down, {10.126f, -0.004f});
    EXPECT_EQ(formatCommand(c), "down 10.13 0");
    // The command itself holds the rounded point, so a live run and its replay give the game the
    // same numbers.
    EXPECT_EQ(c.at, eng::Vec2(10.13f, 0));
    EXPECT_EQ(formatCommand(ScriptCommand::finger(Kind::Up, {512, 100.5f})), "up 512 100.5");
}

// At 60 frames a second, 5184000 frames are 86400 seconds, a full day, and 5183999 needs a long
// fraction just below it. Too few digits in the text would make such a count come back one frame
// off.
TEST(Script, FrameCountsSurviveTheirSecondsText) {
    // Long recordings write waits of many frames; each must read back as the same count.
    for (uint64_t frames : {0ull, 1ull, 2ull, 59ull, 60ull, 61ull, 1001ull, 123457ull, 5183999ull, 5184000ull}) {
        SCOPED_TRACE(frames);
        ScriptParse p = parseScript("wait " + formatFrames(frames));
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(framesFor(p.commands[0].seconds), frames);
    }
    // Whole and half seconds are written short, without trailing zeros: 30 frames over 60 is 0.5.
    EXPECT_EQ(formatFrames(30), "0.5");
    EXPECT_EQ(formatFrames(120), "2");
}

}  // namespace
