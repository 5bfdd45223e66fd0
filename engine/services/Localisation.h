#pragma once
// Localisation: the current language and the translation of a term.
//
// A term is the English text of whatever the game shows ("Play", "Help Tibble get the sausage.");
// translate(term) gives it in the current language, and a term without a translation reads as
// itself. Texts on screen that show a term subscribe to language changes and translate again.
// Main thread only.

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The game's languages, in the order of the language popup.
inline constexpr std::array<std::string_view, 7> kLanguages{
    "English", "Russian", "Spanish", "Portuguese", "French", "German", "Indonesian"};

// The language the terms are written in.
inline constexpr std::string_view kSourceLanguage = "English";

// Whether name is one of kLanguages (exact spelling).
[[nodiscard]] bool isLanguage(std::string_view name);

// The language's name as its speakers write it ("Deutsch" for "German"), for language buttons;
// an unknown name is returned unchanged.
[[nodiscard]] std::string_view nativeLanguageName(std::string_view language);

class Localisation {
public:
    using LanguageListener = std::function<void(const std::string& language)>;

    virtual ~Localisation() = default;

    // The language texts are shown in: one of kLanguages.
    [[nodiscard]] virtual const std::string& currentLanguage() const = 0;
    // Switches to language, remembers it and tells every listener; an unknown name changes nothing
    // and returns false. Choosing the current language again notifies nobody.
    virtual bool setCurrentLanguage(std::string_view language) = 0;
    // The term in the current language; the term itself when it has no translation.
    [[nodiscard]] virtual std::string translate(std::string_view term) const = 0;

    // Calls listener after every change of language; returns an id for unsubscribe.
    [[nodiscard]] virtual int subscribe(LanguageListener listener) = 0;
    // Stops calling the listener; unknown ids are ignored. Safe from inside a listener.
    virtual void unsubscribe(int id) = 0;
};

}  // namespace engine
