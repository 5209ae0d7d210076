/*
 * Answers HTTP requests on the loopback interface from one background thread, which accepts a
 * connection, reads one request head, replies and closes before it takes the next. Callers fill
 * the response table and read the counters under the mutex that this thread also takes. Stopping
 * is a flag the thread looks at between connections, so destruction waits for a reply in progress.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

LocalHttpServer::LocalHttpServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then overwrites the address with the
    // chosen one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // Started last, because serve() uses m_listener at once.
    m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    m_stopping = true;
    // Joined before the close, since serve() may still be polling the listener.
    m_thread.join();
    ::close(m_listener);
}

void LocalHttpServer::set(const std::string& path, Response response) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses[path] = std::move(response);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int LocalHttpServer::requestsFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_requests.find(path);
    return it == m_requests.end() ? 0 : it->second;
}

int LocalHttpServer::totalRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int total = 0;
    for (const auto& [path, count] : m_requests) total += count;
    return total;
}

void LocalHttpServer::serve() {
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 20 ms timeout bounds how long an idle server takes to notice m_stopping.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void LocalHttpServer::answer(int client) {
    std::string request;
    char buffer[4096];
    // Stops at the blank line after the headers. A peer that closes early or stays silent for 2
    // seconds gets no reply and is not counted.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 2000) <= 0) return;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<size_t>(got));
    }
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, path;
    line >> method >> path;

    Response response{404, "not found"};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counted before the lookup and before the reply, so 404s count too and a client holding
        // its answer already finds it in the counters.
        ++m_requests[path];
        const auto it = m_responses.find(path);
        if (it != m_responses.end()) response = it->second;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) +
                        " Canned\r\nContent-Length: " + std::to_string(response.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + response.body;
    size_t sent = 0;
    while (sent < reply.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would
        // end the process.
        const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}
