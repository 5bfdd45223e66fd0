#pragma once
// The default language from the system's locale, used until the player picks one.

#include <string>
#include <string_view>

namespace engine {

// The game language for a POSIX locale name: its language code ("ru_RU.UTF-8", "ru", "pt-BR")
// picks Russian, Spanish, Portuguese, French, German or Indonesian; anything else is English.
[[nodiscard]] std::string_view languageForLocale(std::string_view locale);

// The locale the system asks for messages in: LC_ALL, else LC_MESSAGES, else LANG (the first one
// that is set and not empty); empty when none is.
[[nodiscard]] std::string systemLocale();

}  // namespace engine
