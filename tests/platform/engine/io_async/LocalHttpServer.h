#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for the client tests. Each path
// answers with a fixed reply; a stalled reply sends nothing until the server stops.
class LocalHttpServer {
public:
    struct Reply {
        Reply(int status_ = 200, std::string body_ = "", std::vector<std::string> headers_ = {},
              bool sendLength_ = true, bool stall_ = false)
            : status(status_),
              body(std::move(body_)),
              headers(std::move(headers_)),
              sendLength(sendLength_),
              stall(stall_) {}

        int status = 200;
        std::string body;
        std::vector<std::string> headers;
        bool sendLength = true;  // without it the body ends when the connection closes
        bool stall = false;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void route(const std::string& path, Reply reply);
    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    int requestsServed() const { return m_requests; }

private:
    void acceptLoop();
    void serve(int connection);
    bool waitReadable(int fd) const;  // false once the server stops

    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    int m_port = 0;
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::map<std::string, Reply> m_routes;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
