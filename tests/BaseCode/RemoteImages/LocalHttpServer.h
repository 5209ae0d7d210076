#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) answering GET requests from a table
// of canned responses; unknown paths get 404. Counts the requests per path.
class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void set(const std::string& path, Response response);
    std::string url(const std::string& path) const;
    int requestsFor(const std::string& path) const;
    int totalRequests() const;

private:
    void serve();
    void answer(int client);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Response> m_responses;
    std::map<std::string, int> m_requests;
    std::thread m_thread;
};
