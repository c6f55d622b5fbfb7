// Storage of the process-wide values.
#include "app/globals.h"

int Music = 1;
unsigned int SFX = 0;
bool isIphone5 = false;
int whichLevel = 0;
const char* AppActivityClassName = "org/sparklehome/game/HostActivity";
