/*
 * Looks up headers by name and words the reason a response failed.
 */
#include "engine/services/HttpClient.h"

namespace engine {
namespace {

// Folds only ASCII A to Z, so the result does not depend on the locale; other bytes must match
// exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

void HttpHeaders::add(std::string name, std::string value) {
    headers_.push_back({std::move(name), std::move(value)});
}

std::optional<std::string> HttpHeaders::find(std::string_view name) const {
    for (const auto& header : headers_)
        if (equalsIgnoreCase(header.name, name)) return header.value;
    return std::nullopt;
}

// The transport error wins over the status. With no error and status 0 the text is "HTTP 0", so a
// failure never reads as empty.
std::string HttpResponse::failureText() const {
    if (!error.empty()) return error;
    if (succeeded()) return {};
    std::string text = "HTTP " + std::to_string(status);
    return reason.empty() ? text : text + " " + reason;
}

}  // namespace engine
