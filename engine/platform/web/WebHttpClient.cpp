/*
 * Sends GET requests through the page and answers each on the main-thread queue. `get` files the
 * callback in waiting_ under a new id, the page reports to `finished` with that id, and `finished`
 * posts a task that takes the callback out and runs it. Until that task runs, the request counts
 * as pending.
 */
#include "engine/platform/web/WebHttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/runtime/PlatformServices.h"

#include <emscripten/emscripten.h>
#include <sstream>

extern "C" {
void tibble_http_get(int id, const char* url, const char* headers, int timeoutMs);

EMSCRIPTEN_KEEPALIVE void tibble_http_finished(int id, int status, const char* headers, const char* body,
                                               const char* error) {
    engine::WebHttpClient::finished(id, status, headers, body, error);
}
}

namespace engine {

namespace {

WebHttpClient* liveClient = nullptr; // the one client of the run; requests of a gone client are dropped
int nextId = 1;

// "Name: value" lines, as XMLHttpRequest gives them.
HttpHeaders parseHeaders(const std::string& text) {
    // Splits at the first colon, so a value may hold more of them. Lines without a colon are
    // skipped.
    HttpHeaders headers;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        headers.add(line.substr(0, colon), value);
    }
    return headers;
}

} // namespace

std::unique_ptr<HttpClient> openPlatformHttp(MainThreadQueue& mainThread, const HttpOptions& options) {
    return std::make_unique<WebHttpClient>(mainThread, options);
}

WebHttpClient::WebHttpClient(MainThreadQueue& mainThread, const HttpOptions& options)
    : mainThread_(mainThread), options_(options) {
    liveClient = this;
}

WebHttpClient::~WebHttpClient() {
    // A newer client may have taken the place already; it must stay.
    if (liveClient == this) liveClient = nullptr;
}

void WebHttpClient::get(HttpRequest request, Callback onDone) {
    std::string headers;
    for (const HttpHeader& h : request.headers) {
        // The page gets the headers as one text, name and value on alternate lines; a line break
        // inside either would shift all that follow, so such a header is left out.
        if (h.name.find_first_of("\r\n") != std::string::npos ||
            h.value.find_first_of("\r\n") != std::string::npos)
            continue;
        headers += h.name + "\n" + h.value + "\n";
    }
    const int id = nextId++;
    // Filed before the call, so that the answer finds it however early it comes.
    waiting_[id] = std::move(onDone);
    tibble_http_get(id, request.url.c_str(), headers.c_str(),
                    static_cast<int>(options_.totalTimeout.count()));
}

void WebHttpClient::finished(int id, int status, const char* headers, const char* body, const char* error) {
    if (!liveClient) return;
    auto at = liveClient->waiting_.find(id);
    if (at == liveClient->waiting_.end()) return;
    HttpResponse response;
    response.status = status;
    // Null texts count as empty. All are copied here, so the posted task does not need the page's
    // pointers.
    response.headers = parseHeaders(headers ? headers : "");
    response.body = body ? body : "";
    response.error = error ? error : "";
    WebHttpClient* client = liveClient;
    client->mainThread_.post([client, id, response = std::move(response)] {
        // The client may have been destroyed while the task waited in the queue.
        if (liveClient != client) return;
        auto waiting = client->waiting_.find(id);
        if (waiting == client->waiting_.end()) return;
        Callback onDone = std::move(waiting->second);
        // Erased before the call, so the callback sees a `pending` without this request and may
        // start another.
        client->waiting_.erase(waiting);
        onDone(response);
    });
}

} // namespace engine
