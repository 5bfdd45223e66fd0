#pragma once
// The real HTTP client: libcurl on one worker thread. The first request creates the worker, which
// loads libcurl then ("libcurl.so.4", not linked: see the .cpp); when it cannot be loaded, it logs
// "HTTP: libcurl cannot be loaded (<why>); requests fail" and every request ends with that error.
//
// Requests run concurrently on the worker (a second request does not wait for the first); each
// ends with an answer, an error or its time-out, and its callback is posted to the main-thread
// queue. Redirects are followed (up to 10), only http and https are spoken, and answers larger
// than 16 MiB are cut off with an error. Log lines: "HTTP: GET <address> -> 200 (1234 bytes)" or
// "HTTP: GET <address> failed: <error>"; the query and any user name are left out of the address.

#include "engine/core/MainThreadQueue.h"
#include "engine/services/HttpClient.h"

#include <atomic>
#include <memory>
#include <string>

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    // `library`: the shared library libcurl is loaded from.
    CurlHttpClient(MainThreadQueue& queue, HttpOptions options, std::string library = kLibcurl);
    // Aborts the requests still running and joins the worker at once, also while a server hangs.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(HttpRequest request, Callback onDone) override;
    [[nodiscard]] int pending() const override;

#ifdef __APPLE__
    static constexpr const char* kLibcurl = "libcurl.4.dylib";
#else
    static constexpr const char* kLibcurl = "libcurl.so.4";
#endif

private:
    struct Worker;
    MainThreadQueue& queue_;
    HttpOptions options_;
    std::string library_;
    std::shared_ptr<std::atomic<int>> pending_ = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<Worker> worker_;  // made by the first request
};

}  // namespace engine
