/*
 * Serves canned HTTP replies from one accepting thread and one thread for each connection. The
 * constructor binds and listens before starting the acceptor, so a client can connect as soon as
 * it returns. Threads wait for input in waitReadable(), which also watches a pipe, and the
 * destructor writes to that pipe to end those waits before joining. The route table is shared
 * between the test and connection threads under a mutex.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

LocalHttpServer::LocalHttpServer() {
    if (::pipe(m_stopPipe) != 0) throw std::runtime_error("pipe");
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname then reports for url().
    address.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 16) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 1;
    (void)!::write(m_stopPipe[1], &stop, 1);
    // The acceptor must be joined first, because it is the thread that appends to m_connections.
    // After that the vector no longer changes and can be walked, and the descriptors are closed
    // once no thread uses them.
    m_acceptor.join();
    for (std::thread& connection : m_connections) connection.join();
    ::close(m_listener);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
}

void LocalHttpServer::route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = std::move(reply);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

bool LocalHttpServer::waitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) return false;
        // The stop byte is never read, so the pipe stays readable and wakes all waiting threads,
        // not just one. Testing it first lets a stop win over pending input.
        if (fds[1].revents) return false;
        if (fds[0].revents) return true;
    }
}

void LocalHttpServer::acceptLoop() {
    while (waitReadable(m_listener)) {
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0) continue;
        m_connections.emplace_back([this, connection] { serve(connection); });
    }
}

void LocalHttpServer::serve(int connection) {
    std::string request;
    char buffer[1024];
    // A request may arrive in several pieces, so reading goes on until the blank line that ends
    // the headers.
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(connection)) {
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
    }
    const size_t start = request.find(' ');
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    // In "GET /hello HTTP/1.1" the spaces are at 3 and 10, so six characters from index 4 give
    // "/hello". A malformed line gives an empty path.
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    // Counted before the reply is chosen, so a stalled request shows up in requestsServed() too.
    ++m_requests;

    Reply reply{404, "no such path", {}, true, false};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The reply is copied so that the lock is not held while sending or stalling.
        if (auto it = m_routes.find(path); it != m_routes.end()) reply = it->second;
    }
    if (reply.stall) {
        // Input is discarded until the client hangs up or the server stops.
        while (waitReadable(connection)) {
            if (::read(connection, buffer, sizeof buffer) <= 0) break;
        }
        ::close(connection);
        return;
    }
    std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nConnection: close\r\n";
    for (const std::string& header : reply.headers) response += header + "\r\n";
    if (reply.sendLength) response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    response += "\r\n" + reply.body;
    size_t sent = 0;
    while (sent < response.size()) {
        // A client may close early, for instance on a body over its cap. MSG_NOSIGNAL turns that
        // into an error return where SIGPIPE would end the test process.
        const ssize_t wrote = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<size_t>(wrote);
    }
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
}
