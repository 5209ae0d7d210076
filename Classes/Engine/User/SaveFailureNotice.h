#pragma once
#include <string>

#include "engine/io/SaveFailures.h"

// Tells the player, once per run, in a toast on the game screen, that progress cannot be saved
// and why. A failure that comes before the game screen is up (the first save at start-up) is
// shown as soon as it is.
class SaveFailureNotice {
public:
    SaveFailureNotice() = delete;

    // From launch on; installing again replaces the earlier notice.
    static void install();
    static void uninstall();
    // The toast's text for a reason, in the player's language.
    static std::string textFor(engine::SaveFailures::Reason reason);

private:
    static void showWhenPossible();
    static bool show();

    static inline int s_listener = 0;
    static inline bool s_waiting = false;
    static inline engine::SaveFailures::Reason s_reason = engine::SaveFailures::Reason::Other;
};
