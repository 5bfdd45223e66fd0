#pragma once
// The real HTTP client: libcurl on one worker thread.
//
// Requests run concurrently on the worker (a second request does not wait for the first); each
// ends with an answer, an error or its time-out, and its callback is posted to the main-thread
// queue. Redirects are followed (up to 10), only http and https are spoken, and answers larger
// than 16 MiB are cut off with an error. Log lines: "HTTP: GET <address> -> 200 (1234 bytes)" or
// "HTTP: GET <address> failed: <error>"; the query and any user name are left out of the address.

#include "engine/core/MainThreadQueue.h"
#include "engine/services/HttpClient.h"

#include <memory>

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient(MainThreadQueue& queue, HttpOptions options);
    // Aborts the requests still running and joins the worker at once, also while a server hangs.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(HttpRequest request, Callback onDone) override;
    [[nodiscard]] int pending() const override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
