#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the HTTP client tests: no network beyond loopback.
// Each path (the query is ignored) answers as routed; unknown paths get 404. A hanging route reads the
// request and never answers, holding the connection open until the server stops.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool hang = false;  // accept, read the request, never answer
    };

    // Listens on an ephemeral port of 127.0.0.1.
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void route(const std::string& path, Route answer);
    // "http://127.0.0.1:<port><path>"
    [[nodiscard]] std::string url(const std::string& path) const;
    // The raw requests received so far (request line and headers).
    [[nodiscard]] std::vector<std::string> requests() const;

    // A loopback port that nothing listens on, for "connection refused".
    [[nodiscard]] static int closedPort();

private:
    void serve();
    void answer(int connection);

    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::vector<int> held_;  // connections of hanging routes
    std::thread thread_;
};

}  // namespace engine::test
