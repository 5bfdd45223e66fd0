/*
 * Keeps one translation per text component and marks it stale from a subscription callback, so
 * that a language change costs nothing until the text is next read.
 */
#include "engine/render/TextTerm.h"

#include "engine/services/Localisation.h"

namespace engine {

void TextTerm::attach(Localisation* service) {
    stale_ = true;  // the language may have changed while nobody listened
    if (service == service_) return;
    detach();
    service_ = service;
    if (service_) subscription_ = service_->subscribe([this](const std::string&) { stale_ = true; });
}

void TextTerm::detach() {
    if (service_) service_->unsubscribe(subscription_);
    service_ = nullptr;
    subscription_ = 0;
}

// The result refers to the caller's `text` or to translated_, which a later call may overwrite.
const std::string& TextTerm::shown(const std::string& text, const std::string& term) {
    if (term.empty()) return text;
    if (stale_ || term_ != term) {
        translated_ = service_ ? service_->translate(term) : term;
        term_ = term;
        stale_ = false;
    }
    return translated_;
}

}  // namespace engine
