#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <vector>

#include "Network/IceNetwork.h"
#include "SignalWatcher.h"

namespace {

// One signal per process: the watcher's flag is never cleared, and a second signal ends the program.
TEST(SignalWatcher, StaysTheOnlyOwnerOfTheSignalsThatEndARun) {
    SignalWatcher::install();
    ASSERT_TRUE(SignalWatcher::ownsSignals());

    // What the program starts after the watcher: the window library's event loop and the
    // network client, asked to stop on every termination signal.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    IceNetwork network(boost::posix_time::seconds(15), std::vector<int>{SIGINT, SIGTERM, SIGHUP, SIGQUIT});
    EXPECT_TRUE(SignalWatcher::ownsSignals());

    std::raise(SIGPIPE);
    std::raise(SIGXFSZ);
    EXPECT_FALSE(SignalWatcher::stopRequested());
    std::raise(SIGHUP);
    EXPECT_TRUE(SignalWatcher::stopRequested());
    EXPECT_EQ(SignalWatcher::lastSignal(), SIGHUP);
    SDL_Quit();
    EXPECT_TRUE(SignalWatcher::ownsSignals());
}

}  // namespace
