#pragma once
#include <string>

// Registers the desktop's implementation of the application's Java class and gives the
// framework its way of opening addresses. Called once at start, before launching finishes.
void registerJavaSideDesktop();

// Opens an address with the system opener, run directly (no shell) with the address as its
// one argument. True when the opener accepted it.
bool openAddressOnDesktop(const std::string& address);
