// The page's URL parameters as player options: the ones the game knows, their errors, and the
// ?script= paths that may be fetched (only this site's own files) and those that may not.
#include <gtest/gtest.h>

#include "web/host/url_options.h"

namespace {

// Feeds query strings to parseUrlQuery and checks what comes back: the player's options, the
// page's own fast and step switches, the script path, or an error. The last test also calls
// isSiteRelativePath directly with a table of paths.
TEST(UrlOptions, ParametersBecomeThePlayersOptions) {
    // %2C decodes to a comma, so autoplay arrives as "1,3"; v is a name parseUrlQuery does not
    // know and passes over without an error.
    const UrlRun run = parseUrlQuery("?seed=7&autoplay=1%2C3&trace=audio,scene&density=1&fast=1&v=123");
    ASSERT_TRUE(run.parsed.ok()) << run.parsed.error;
    const PlayerOptions& o = run.parsed.options;
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.autoplayLevels, (std::vector<int>{1, 3}));
    EXPECT_TRUE(o.traceAudio);
    EXPECT_TRUE(o.traceScene);
    EXPECT_FALSE(o.traceHost);
    EXPECT_EQ(o.density, 1);
    EXPECT_TRUE(run.fast);
    EXPECT_FALSE(run.manualSteps);
    EXPECT_TRUE(run.scriptPath.empty());
    EXPECT_TRUE(parseUrlQuery("?step=manual&seed=1").manualSteps);
}

TEST(UrlOptions, AnEmptyQueryIsAPlainGame) {
    // "?&&" holds only empty pairs, which are skipped, so parseOptions gets no arguments, the same
    // as for "".
    for (const char* q : {"", "?", "?&&", "?v=1"}) {
        const UrlRun run = parseUrlQuery(q);
        EXPECT_TRUE(run.parsed.ok()) << q;
        EXPECT_FALSE(run.parsed.options.seeded) << q;
        EXPECT_TRUE(run.parsed.options.autoplayLevels.empty()) << q;
        EXPECT_FALSE(run.fast) << q;
        EXPECT_FALSE(run.manualSteps) << q;
    }
}

TEST(UrlOptions, BadValuesAreErrors) {
    // The last query has a good script path, so its error comes from the option parser and not the
    // path check; it shows that scriptPath is emptied again after it was set.
    for (const char* q : {"?seed=x", "?autoplay=9", "?trace=sound", "?fast=yes", "?density=3", "?step=auto", "?step=", "?script=a.txt&autoplay=all"}) {
        const UrlRun run = parseUrlQuery(q);
        EXPECT_FALSE(run.parsed.ok()) << q;
        EXPECT_TRUE(run.scriptPath.empty()) << q;
    }
}

TEST(UrlOptions, AScriptIsFetchedFromThisSiteOnly) {
    const UrlRun run = parseUrlQuery("script=tests/tap%20x.txt");
    EXPECT_FALSE(run.parsed.ok());  // a space is not a path byte
    const UrlRun good = parseUrlQuery("script=tests/tap-1.txt");
    ASSERT_TRUE(good.parsed.ok()) << good.parsed.error;
    EXPECT_EQ(good.scriptPath, "tests/tap-1.txt");
    // The player reads the fetched copy, so its option names kUrlScriptFile while scriptPath keeps
    // the path on the site.
    EXPECT_EQ(good.parsed.options.scriptFile, kUrlScriptFile);

    struct Case {
        const char* path;
        bool site;
    };
    // isSiteRelativePath does not decode, so "%2e%2e/a" fails here on its '%'.
    const Case cases[] = {
        {"a.txt", true},         {"scripts/a_b-c.txt", true},   {"", false},
        {"/etc/passwd", false},  {"//evil.example/a", false},  {"https://evil.example/a", false},
        {"../a.txt", false},     {"a/../../b", false},          {"a/./b", false},
        {"a//b", false},         {"dir/", false},               {"a.txt?x=1", false},
        {"a.txt#f", false},      {"javascript:alert(1)", false}, {"a\\b", false},
        {"%2e%2e/a", false},     {"..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSiteRelativePath(c.path), c.site) << c.path;
    // Escapes are undone before the path is judged.
    EXPECT_FALSE(parseUrlQuery("script=%2e%2e%2Fa.txt").parsed.ok());
}

}  // namespace
