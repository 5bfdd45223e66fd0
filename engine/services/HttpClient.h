#pragma once
// HTTP GET requests whose results come back on the main thread.
//
// A client is given the engine's MainThreadQueue; each request's callback is posted there and so
// runs during a later drain on the main thread, exactly once, unless the client is destroyed first
// (then it never runs). Implementations: CurlHttpClient (real network) and FakeHttpClient (tests).

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

// Response headers in the order received; names are looked up without regard to case.
class HttpHeaders {
public:
    void add(std::string name, std::string value);
    // The value of the first header called `name` (any case); nullopt when there is none.
    [[nodiscard]] std::optional<std::string> find(std::string_view name) const;
    [[nodiscard]] const std::vector<HttpHeader>& all() const { return headers_; }
    void clear() { headers_.clear(); }

private:
    std::vector<HttpHeader> headers_;
};

struct HttpRequest {
    std::string url;
    std::vector<HttpHeader> headers;  // sent with the request; names or values with line breaks are dropped
};

struct HttpResponse {
    int status = 0;      // the HTTP status of the final answer; 0 when none arrived
    std::string reason;  // its reason phrase ("Not Found"), when the server sent one
    HttpHeaders headers;
    std::string body;
    std::string error;  // why no answer arrived (refused, time-out, ...); empty when one did

    // A 2xx answer arrived.
    [[nodiscard]] bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
    // Empty on success; otherwise the transport error or the status ("HTTP 404 Not Found").
    [[nodiscard]] std::string failureText() const;
};

// How a real client talks to servers (see Settings::httpOptions()).
struct HttpOptions {
    std::chrono::milliseconds connectTimeout{5000};  // to establish the connection
    std::chrono::milliseconds totalTimeout{10000};   // for the whole request, answer included
    std::string userAgent = "tibble";
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    // Starts a GET request; onDone gets the response on the main thread.
    virtual void get(HttpRequest request, Callback onDone) = 0;
    // Requests started whose callbacks have not run yet.
    [[nodiscard]] virtual int pending() const = 0;
};

}  // namespace engine
