/*
 * Checks the address of the game server: its default value and the parsing of "host:port" text.
 * The table holds accepted and refused texts side by side, each with the result it must give.
 */
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "Engine/Network/ServerAddress.h"

namespace {

TEST(ServerAddress, DefaultsToTheBuildSettings) {
    EXPECT_EQ(ServerAddress::host(), QUORVEL_SERVER_HOST);
    EXPECT_EQ(ServerAddress::port(), QUORVEL_SERVER_PORT);
}

TEST(ServerAddress, ParsesHostAndPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        const char* port;
    };
    // Ports run from 1 to 65535 in digits only, so "+80" and "56k" fail. An IPv6 host needs
    // brackets, which are stripped: "[::1]:65535" gives "::1".
    for (const Case& c :
         {Case{"127.0.0.1:56000", true, "127.0.0.1", "56000"}, Case{"game.example:1", true, "game.example", "1"},
          Case{"[::1]:65535", true, "::1", "65535"}, Case{"localhost", false, "", ""}, Case{":56000", false, "", ""},
          Case{"host:", false, "", ""}, Case{"host:0", false, "", ""}, Case{"host:65536", false, "", ""},
          Case{"host:56k", false, "", ""}, Case{"host:+80", false, "", ""}, Case{"::1:80", false, "", ""},
          Case{"[::1]80", false, "", ""}, Case{"[]:80", false, "", ""}, Case{"bad host:80", false, "", ""}}) {
        // The marker value shows that a refused text leaves both outputs untouched.
        std::string host = "unchanged";
        std::string port = "unchanged";
        EXPECT_EQ(ServerAddress::parse(c.text, host, port), c.ok) << c.text;
        EXPECT_EQ(host, c.ok ? c.host : "unchanged") << c.text;
        EXPECT_EQ(port, c.ok ? c.port : "unchanged") << c.text;
    }
}

}  // namespace
