#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>

#include "SignalWatcher.h"

namespace {

// One signal per process: the watcher's flag is never cleared, and a second signal ends the program.
TEST(SignalWatcher, KeepsWorkingWhenAnotherPartListensForTheSameSignals) {
    SignalWatcher::install();
    EXPECT_FALSE(SignalWatcher::reassert());

    boost::asio::io_context io;
    boost::asio::signal_set others(io, SIGINT, SIGTERM);
    int seenByOthers = 0;
    others.async_wait([&](const boost::system::error_code& error, int number) {
        if (!error) seenByOthers = number;
    });
    EXPECT_TRUE(SignalWatcher::reassert());
    EXPECT_FALSE(SignalWatcher::reassert());

    std::raise(SIGTERM);
    EXPECT_TRUE(SignalWatcher::stopRequested());
    EXPECT_EQ(SignalWatcher::lastSignal(), SIGTERM);
    io.poll();
    EXPECT_EQ(seenByOthers, SIGTERM);
}

}  // namespace
