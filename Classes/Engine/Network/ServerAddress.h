#pragma once
#include <string>

// The game server's address: the build's QUORVEL_SERVER_HOST and QUORVEL_SERVER_PORT unless
// the command line set another. Main thread only.
class ServerAddress {
public:
    static const std::string& host();
    static const std::string& port();
    static void set(std::string host, std::string port);
    // Splits "HOST:PORT" (an IPv6 host in brackets: "[::1]:56000"). False, with host and port
    // untouched, unless the host is non-empty and the port a number from 1 to 65535.
    static bool parse(const std::string& text, std::string& host, std::string& port);
};
