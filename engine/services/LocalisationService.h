#pragma once
// The localisation service over the language files (LocalisationFiles.h), remembering the player's
// language in the key-value store under kLanguageKey. Until the player picks a language, the
// default language given at construction (the system locale's, see fromContent) is used.
// Main thread only.

#include "engine/services/KeyValueStore.h"
#include "engine/services/Localisation.h"
#include "engine/services/LocalisationFiles.h"

#include <filesystem>
#include <map>
#include <memory>

namespace engine {

class LocalisationService final : public Localisation {
public:
    // Store key of the chosen language: a text, one of kLanguages.
    static constexpr std::string_view kLanguageKey = "language";

    // The service over tables; the stored language wins over defaultLanguage, and an unknown name
    // in either is logged and replaced by English. The store must outlive the service.
    LocalisationService(KeyValueStore& store, TranslationTables tables, std::string_view defaultLanguage);

    // The service over the language files in i18nDir, defaulting to the system locale's language.
    [[nodiscard]] static std::unique_ptr<LocalisationService> fromContent(KeyValueStore& store,
                                                                        const std::filesystem::path& i18nDir);

    [[nodiscard]] const std::string& currentLanguage() const override { return current_; }
    bool setCurrentLanguage(std::string_view language) override;
    [[nodiscard]] std::string translate(std::string_view term) const override;
    [[nodiscard]] int subscribe(LanguageListener listener) override;
    void unsubscribe(int id) override;

    // The loaded tables, by language (for the completeness check and tools).
    [[nodiscard]] const TranslationTables& tables() const { return tables_; }

private:
    void notifyListeners();

    KeyValueStore& store_;
    TranslationTables tables_;
    std::string current_;
    // Shared so that a listener that unsubscribes itself is not destroyed while it runs.
    std::map<int, std::shared_ptr<LanguageListener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
