/*
 * Holds the server's host and port, which start from the build settings and can be replaced
 * through set. Splitting typed text is separate: parse leaves the stored address alone, and set
 * stores what it gets without checking it.
 */
#include "Engine/Network/ServerAddress.h"

#include <algorithm>
#include <cctype>

#include "BuildSettings.h"

namespace {
std::string g_host = QUORVEL_SERVER_HOST;
std::string g_port = QUORVEL_SERVER_PORT;

bool isPort(const std::string& text) {
    // At most five digits means at most 99999, so std::stoi below cannot overflow. The empty case
    // needs its own test because all_of is true for an empty string.
    if (text.empty() || text.size() > 5) return false;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    const int value = std::stoi(text);
    return value >= 1 && value <= 65535;
}

bool isHost(const std::string& text) {
    return !text.empty() &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) || c == '/'; });
}
}  // namespace

const std::string& ServerAddress::host() { return g_host; }

const std::string& ServerAddress::port() { return g_port; }

void ServerAddress::set(std::string host, std::string port) {
    g_host = std::move(host);
    g_port = std::move(port);
}

bool ServerAddress::parse(const std::string& text, std::string& host, std::string& port) {
    std::string parsedHost;
    std::string parsedPort;
    if (!text.empty() && text.front() == '[') {
        // For "[a:b]:80" close is 4, so the host is the 3 characters "a:b" and the port starts at
        // 6.
        const size_t close = text.find("]:");
        if (close == std::string::npos) return false;
        parsedHost = text.substr(1, close - 1);
        parsedPort = text.substr(close + 2);
        if (parsedHost.find(']') != std::string::npos) return false;
    } else {
        const size_t colon = text.find(':');
        // Exactly one colon is accepted here; a host that contains colons needs the brackets.
        if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) return false;
        parsedHost = text.substr(0, colon);
        parsedPort = text.substr(colon + 1);
    }
    // The outputs are written after both halves pass, so a failed parse leaves the caller's
    // strings as they were.
    if (!isHost(parsedHost) || !isPort(parsedPort)) return false;
    host = std::move(parsedHost);
    port = std::move(parsedPort);
    return true;
}
