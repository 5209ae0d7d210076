// Compiled as framework code by a test that expects it to fail: the framework must not see the game.
#include "Engine/GameClient.h"
