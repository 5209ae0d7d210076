// Compiled as platform code by a test that expects it to fail: the platform must not see the core.
#include "Utils/Utils.h"
