#pragma once
// Registers the desktop's implementation of the application's Java class and gives the
// framework its way of opening addresses. Called once at start, before launching finishes.
void registerJavaSideDesktop();

