#pragma once

namespace quorvel::test {

// Keeps every shared library loaded now in memory until the process ends. A video driver that
// SDL unloads when its window closes takes its own globals with it, and with them the only
// pointers to what it allocated and keeps for the whole run: the leak checker would then see
// that memory as leaked, with no library left to name in its stack. Called once a window is
// open, the driver stays, and its allocations stay reachable as in a run that never closes it.
void keepLoadedLibraries();

}  // namespace quorvel::test
