// Storage of the process-wide values.
#include "app/globals.h"

namespace {
constexpr const char* kHostActivity = "org/sparklehome/game/HostActivity";
}  // namespace

int Music = 1;
unsigned int SFX = 0;
bool isIphone5 = false;
int whichLevel = 0;
const char* AppActivityClassName = kHostActivity;

// Repeats the initialisers above, so a new default has to be entered in both places; the activity
// path is already shared.
void resetProcessValues() {
    Music = 1;
    SFX = 0;
    isIphone5 = false;
    whichLevel = 0;
    AppActivityClassName = kHostActivity;
}
