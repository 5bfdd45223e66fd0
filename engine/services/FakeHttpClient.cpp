#include "engine/services/FakeHttpClient.h"

namespace engine {

FakeHttpClient::FakeHttpClient(MainThreadQueue& queue) : queue_(queue) {
    fallback_.error = "no reply scripted";
}

void FakeHttpClient::addReply(HttpResponse reply) {
    replies_.push_back(std::move(reply));
}

void FakeHttpClient::setFallbackReply(HttpResponse reply) {
    fallback_ = std::move(reply);
}

void FakeHttpClient::hold(bool held) {
    held_ = held;
}

void FakeHttpClient::release() {
    auto answers = std::move(heldAnswers_);
    heldAnswers_.clear();
    for (auto& [onDone, reply] : answers)
        post(std::move(onDone), std::move(reply));
}

void FakeHttpClient::get(HttpRequest request, Callback onDone) {
    requests_.push_back(std::move(request));
    HttpResponse reply = fallback_;
    if (!replies_.empty()) {
        reply = std::move(replies_.front());
        replies_.pop_front();
    }
    ++*pending_;
    if (held_)
        heldAnswers_.emplace_back(std::move(onDone), std::move(reply));
    else
        post(std::move(onDone), std::move(reply));
}

// The fake lives on the main thread with its queue, so the count needs no lock. Answers posted
// before the fake is destroyed still run, like those of the real client.
void FakeHttpClient::post(Callback onDone, HttpResponse reply) {
    queue_.post([count = pending_, onDone = std::move(onDone), reply = std::move(reply)] {
        --*count;
        if (onDone) onDone(reply);
    });
}

}  // namespace engine
