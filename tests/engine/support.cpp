// Storage for the shared test fixtures.
#include "test_support.h"

namespace enginetest {
int CountedNode::alive = 0;
}
