#include "engine/services/LocalisationService.h"

#include "engine/core/Log.h"
#include "engine/services/LocalisationLocale.h"

#include <vector>

namespace engine {

namespace {

// The first of the candidates that is a language of the game, logging every one that is not.
std::string chooseLanguage(std::string_view stored, std::string_view fallback) {
    if (!stored.empty()) {
        if (isLanguage(stored)) return std::string(stored);
        log("I18N: stored language \"", stored, "\" is not a language of the game; using ", fallback);
    }
    if (isLanguage(fallback)) return std::string(fallback);
    log("I18N: default language \"", fallback, "\" is not a language of the game; using ", kSourceLanguage);
    return std::string(kSourceLanguage);
}

}  // namespace

LocalisationService::LocalisationService(KeyValueStore& store, TranslationTables tables,
                                         std::string_view defaultLanguage)
    : store_(store), tables_(std::move(tables)) {
    current_ = chooseLanguage(store_.getString(kLanguageKey), defaultLanguage);
}

std::unique_ptr<LocalisationService> LocalisationService::fromContent(KeyValueStore& store,
                                                                      const std::filesystem::path& i18nDir) {
    return std::make_unique<LocalisationService>(store, loadTranslationTables(i18nDir),
                                                 languageForLocale(systemLocale()));
}

bool LocalisationService::setCurrentLanguage(std::string_view language) {
    if (!isLanguage(language)) {
        log("I18N: \"", language, "\" is not a language of the game; the language stays ", current_);
        return false;
    }
    store_.setString(kLanguageKey, language);
    if (language == current_) return true;
    current_ = std::string(language);
    log("I18N: language set to ", current_);
    notifyListeners();
    return true;
}

std::string LocalisationService::translate(std::string_view term) const {
    auto table = tables_.find(current_);
    if (table == tables_.end()) return std::string(term);
    auto entry = table->second.find(term);
    // An empty translation is an unfinished one: the term reads better than a blank.
    if (entry == table->second.end() || entry->second.empty()) return std::string(term);
    return entry->second;
}

int LocalisationService::subscribe(LanguageListener listener) {
    const int id = nextListenerId_++;
    listeners_.emplace(id, std::make_shared<LanguageListener>(std::move(listener)));
    return id;
}

void LocalisationService::unsubscribe(int id) { listeners_.erase(id); }

void LocalisationService::notifyListeners() {
    // Listeners may subscribe or unsubscribe while being told: walk a snapshot of the ids, skip
    // those removed meanwhile, and leave ones added meanwhile for the next change.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        std::shared_ptr<LanguageListener> listener = it->second;
        // A copy: a listener that switches the language again must not see its argument change.
        const std::string language = current_;
        if (*listener) (*listener)(language);
    }
}

}  // namespace engine
