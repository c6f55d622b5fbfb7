// The player's command line: defaults, each option's value, and the arguments it refuses.
#include <gtest/gtest.h>

#include "player/player_options.h"

namespace {

// Each case passes its arguments, without a program name, to parseOptions through a small helper
// that lets a test write them as a braced list. The result carries either accepted options or an
// error text, so tests assert ok() before they trust the fields. Accepted lines are checked field
// by field, refused ones against a fragment of the message. No state passes from one test to
// another, so they can run in any order.
OptionsParse parse(std::vector<std::string> args) { return parseOptions(args); }

TEST(Options, NoArgumentsMeanAWindowOfTheLandscapeDesign) {
    OptionsParse r = parse({});
    ASSERT_TRUE(r.ok()) << r.error;
    const PlayerOptions& o = r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    // The size has defaults even when nothing was asked for, so 1024 by 768 alone can't show
    // whether --window was given; this flag does.
    EXPECT_FALSE(o.windowSized) << "a window without --window takes its own size";
    EXPECT_FALSE(o.seeded);
    EXPECT_TRUE(o.autoplayLevels.empty());
    // Below zero stands for not asked, because 0 is a value --banner-after accepts.
    EXPECT_LT(o.bannerAfter, 0);
    // Here 0 can mean not given, since --seconds 0 is refused.
    EXPECT_EQ(o.seconds, 0);
    EXPECT_FALSE(o.traceAudio || o.traceHost || o.traceScene);
}

TEST(Options, EveryOptionLandsInItsField) {
    // Values are given both as the next argument and after an equals sign, as in --data=D. The
    // seed is the largest 32 bits can hold; one more is refused further down.
    OptionsParse r = parse({"--headless", "--window", "768x1024", "--fullscreen", "--assets", "A", "--data=D",
                            "--seed", "4294967295", "--record", "R", "--autoplay", "3,1,3", "--screenshots", "S",
                            "--seconds", "2.5", "--log", "L", "--trace", "scene,audio", "--banner-after", "0",
                            "--draw-delay", "0.04", "--whole-pixels"});
    ASSERT_TRUE(r.ok()) << r.error;
    const PlayerOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 768);
    EXPECT_EQ(o.height, 1024);
    EXPECT_TRUE(o.windowSized);
    EXPECT_EQ(o.assetDir, "A");
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.recordFile, "R");
    // The list keeps its order and its repeats: level 3 is played twice, not merged or sorted.
    EXPECT_EQ(o.autoplayLevels, (std::vector<int>{3, 1, 3}));
    EXPECT_EQ(o.screenshotDir, "S");
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.logFile, "L");
    EXPECT_TRUE(o.traceScene && o.traceAudio);
    // Only the traces named in the list are switched on.
    EXPECT_FALSE(o.traceHost);
    EXPECT_DOUBLE_EQ(o.bannerAfter, 0);
    EXPECT_DOUBLE_EQ(o.drawDelay, 0.04);
    EXPECT_TRUE(o.wholePixels);
    EXPECT_FALSE(parse({}).options.wholePixels);
}

TEST(Options, AllRoomsAreTheFiveInOrder) {
    OptionsParse r = parse({"--autoplay", "all"});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.options.autoplayLevels, (std::vector<int>{1, 2, 3, 4, 5}));
}

// A seed of 0 looks the same as an unset number, so the seeded flag has to tell them apart.
TEST(Options, SeedZeroIsASeed) {
    OptionsParse r = parse({"--seed", "0"});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.seeded);
    EXPECT_EQ(r.options.seed, 0u);
}

TEST(Options, TheRendererIsAutoUnlessAsked) {
    EXPECT_EQ(parse({}).options.drawing, eng::WindowDrawing::Auto);
    EXPECT_EQ(parse({"--renderer", "gpu"}).options.drawing, eng::WindowDrawing::Gpu);
    EXPECT_EQ(parse({"--renderer=software"}).options.drawing, eng::WindowDrawing::Software);
    // When an option is repeated the last one wins, even if that returns it to the default.
    EXPECT_EQ(parse({"--renderer", "software", "--renderer", "auto"}).options.drawing, eng::WindowDrawing::Auto);
}

TEST(Options, HelpIsNoticed) { EXPECT_TRUE(parse({"--seed", "1", "--help"}).options.help); }

struct Refused {
    std::vector<std::string> args;
    const char* says;
};

// The numeric rows sit on or just past a limit, such as level 0 and level 6 around the five rooms.
// A seed of -1 must not wrap round to 4294967295. In the last row each option is valid alone and
// only the pair is refused.
TEST(Options, BadArgumentsAreRefusedWithAReason) {
    const Refused cases[] = {
        {{"--windowed"}, "unknown option: --windowed"},
        {{"headless"}, "unknown option: headless"},
        {{"--window"}, "--window needs"},
        {{"--window", "1024"}, "expected WxH"},
        {{"--window", "0x768"}, "expected WxH"},
        {{"--window", "9000x768"}, "expected WxH"},
        {{"--window", "-4x768"}, "expected WxH"},
        {{"--window", "1024x768x2"}, "expected WxH"},
        {{"--seed", "-1"}, "--seed -1"},
        {{"--seed", "4294967296"}, "expected a whole number"},
        {{"--seed", "1.5"}, "expected a whole number"},
        {{"--autoplay", "6"}, "expected all, or level numbers"},
        {{"--autoplay", "0"}, "expected all"},
        {{"--autoplay", "1,,2"}, "expected all"},
        {{"--autoplay", "1,"}, "expected all"},
        {{"--autoplay", ""}, "expected all"},
        {{"--seconds", "0"}, "above 0"},
        {{"--seconds", "soon"}, "above 0"},
        {{"--banner-after", "-1"}, "0 or more"},
        {{"--draw-delay", "-0.01"}, "0 or more"},
        {{"--trace", "audio,video"}, "audio, host, scene"},
        {{"--renderer", "opengl"}, "expected auto, gpu or software"},
        {{"--headless=yes"}, "takes no value"},
        {{"--data="}, "expected a folder"},
        {{"--script", "a", "--autoplay", "all"}, "cannot be used together"},
    };
    for (const Refused& c : cases) {
        std::string joined;
        // The arguments are joined for the trace, so that a failure names its row.
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        OptionsParse r = parse(c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

}  // namespace
