#pragma once
#include <functional>
#include <string>

// Registers the desktop's implementation of the application's Java class and gives the
// framework its way of opening addresses; captureScreen writes what is on screen to a PNG.
// Called once at start, before launching finishes.
void registerJavaSideDesktop(std::function<void(const std::string& path)> captureScreen);
