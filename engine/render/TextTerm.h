#pragma once
// TextTerm: what a text component shows, either its text as it stands or the translation of its
// term, kept until the term or the language changes. Attached to a localisation service, it hears
// every language change; the component detaches it before the service or itself goes away.

#include <string>

namespace engine {

class Localisation;

class TextTerm {
public:
    TextTerm() = default;
    ~TextTerm() { detach(); }
    TextTerm(const TextTerm&) = delete;
    TextTerm& operator=(const TextTerm&) = delete;

    // Follows the language changes of `service` (nullptr: translates nothing).
    void attach(Localisation* service);
    void detach();
    [[nodiscard]] Localisation* service() const { return service_; }

    // `text` when `term` is empty, else the term in the current language.
    [[nodiscard]] const std::string& shown(const std::string& text, const std::string& term);
    // Forgets the cached translation (the next shown() asks the service again).
    void invalidate() { stale_ = true; }

private:
    Localisation* service_ = nullptr;
    int subscription_ = 0;
    std::string translated_;
    std::string term_;  // the term translated_ belongs to
    bool stale_ = true;
};

}  // namespace engine
