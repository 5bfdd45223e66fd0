#pragma once
// HttpClient over the browser's XMLHttpRequest. The browser runs the request and calls back into the
// game between frames; the response is then posted to the main-thread queue like the desktop's. Only
// what the page may read comes back: the page's own server's headers (the daily bonus reads its
// Date), or what another server allows.

#include "engine/services/HttpClient.h"

#include <map>

namespace engine {

class MainThreadQueue;

class WebHttpClient final : public HttpClient {
public:
    WebHttpClient(MainThreadQueue& mainThread, const HttpOptions& options);
    ~WebHttpClient() override;

    void get(HttpRequest request, Callback onDone) override;
    [[nodiscard]] int pending() const override { return static_cast<int>(waiting_.size()); }

    // From the page: request `id` ended (status 0 with an error text when no answer came).
    static void finished(int id, int status, const char* headers, const char* body, const char* error);

private:
    MainThreadQueue& mainThread_;
    HttpOptions options_;
    std::map<int, Callback> waiting_;
};

} // namespace engine
