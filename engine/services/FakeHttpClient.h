#pragma once
// A scripted HttpClient for tests: it records every request and answers with the replies it was
// given, in order, through the main-thread queue like the real client. No network is touched.

#include "engine/core/MainThreadQueue.h"
#include "engine/services/HttpClient.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {

class FakeHttpClient final : public HttpClient {
public:
    explicit FakeHttpClient(MainThreadQueue& queue);

    // Queues the reply for the next request that has none yet.
    void addReply(HttpResponse reply);
    // The reply used once the queued ones are used up; by default an error ("no reply scripted").
    void setFallbackReply(HttpResponse reply);
    // While held, answers wait (as over a slow network) until release() posts them.
    void hold(bool held);
    // Posts every answer held back so far.
    void release();

    void get(HttpRequest request, Callback onDone) override;
    [[nodiscard]] int pending() const override { return *pending_; }

    // Every request made, oldest first.
    [[nodiscard]] const std::vector<HttpRequest>& requests() const { return requests_; }

private:
    void post(Callback onDone, HttpResponse reply);

    MainThreadQueue& queue_;
    std::deque<HttpResponse> replies_;
    HttpResponse fallback_;
    bool held_ = false;
    std::vector<std::pair<Callback, HttpResponse>> heldAnswers_;
    std::vector<HttpRequest> requests_;
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);  // shared with posted answers
};

}  // namespace engine
