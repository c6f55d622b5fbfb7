// The page's URL parameters as the player's options, read by the player's own option
// parser: ?seed=N, ?autoplay=all|1,3,5, ?script=FILE, ?trace=audio,host,scene, ?fast=1, and the
// page's own ?step=manual.
#pragma once
#include <string>

#include "player/player_options.h"

struct UrlRun {
    OptionsParse parsed;     // parsed.error names a bad parameter
    std::string scriptPath;  // ?script=: the file to fetch from the site, "" for none
    bool fast = false;       // ?fast=1: as many game frames as fit in a display frame
    bool manualSteps = false;  // ?step=manual: game frames only when the page's script asks for them
};

// Where a fetched ?script= file is put for the player to read.
extern const char* const kUrlScriptFile;

// `search` is location.search, with or without its '?'. Parameters the game does not know are
// left to the page.
UrlRun parseUrlQuery(const std::string& search);

// A path inside the site the page came from: relative, no "..", no scheme, host or query, and
// only letters, digits and "_-./". Anything else could make the page fetch from elsewhere.
bool isSiteRelativePath(const std::string& path);
