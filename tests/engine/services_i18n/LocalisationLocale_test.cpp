/*
 * Checks how the game picks its starting language from the system. A table of locale names goes
 * through languageForLocale, then systemLocale is read under different settings of three
 * environment variables, and last a service built from the shipped content joins both with the
 * stored choice. The environment belongs to the whole process, so the fixture saves it before each
 * test that changes it and restores it afterwards.
 */
#include "engine/services/LocalisationLocale.h"

#include "engine/services/LocalisationService.h"
#include "engine/services/MemoryStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// One row of the table: a locale name as the system gives it and the game language it must lead
// to.
struct LocaleCase {
    const char* locale;
    const char* language;
};

class LanguageForLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageForLocale, PicksTheGameLanguageOfTheLocaleLanguageCode) {
    EXPECT_EQ(languageForLocale(GetParam().locale), GetParam().language) << "locale \"" << GetParam().locale << '"';
}

// Only the language code decides, in either case and whether "_", "-", "." or nothing follows it:
// "pt-PT" and "pt_BR.UTF-8" both give Portuguese. "in" counts as Indonesian beside "id". The code
// must match whole, so "rus" and "d" fall back to English, as do languages the game lacks.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageForLocale,
                         testing::Values(LocaleCase{"ru_RU.UTF-8", "Russian"}, LocaleCase{"ru", "Russian"},
                                         LocaleCase{"RU_ru", "Russian"}, LocaleCase{"es_MX.UTF-8", "Spanish"},
                                         LocaleCase{"pt_BR.UTF-8", "Portuguese"}, LocaleCase{"pt-PT", "Portuguese"},
                                         LocaleCase{"fr_CA", "French"}, LocaleCase{"de_DE@euro", "German"},
                                         LocaleCase{"de.UTF-8", "German"}, LocaleCase{"id_ID.UTF-8", "Indonesian"},
                                         LocaleCase{"in_ID", "Indonesian"}, LocaleCase{"en_GB.UTF-8", "English"},
                                         LocaleCase{"ja_JP.UTF-8", "English"}, LocaleCase{"C", "English"},
                                         LocaleCase{"C.UTF-8", "English"}, LocaleCase{"POSIX", "English"},
                                         LocaleCase{"", "English"}, LocaleCase{"rus", "English"},
                                         LocaleCase{"d", "English"}));

// Sets the three locale variables for one test and puts the old values back.
class LocaleEnvironment : public testing::Test {
protected:
    // Listed in order of precedence; the position is also the index into the saved values.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kVariables[i]);
            // Copies the text, because the pointer from getenv may not survive a later setenv. An
            // unset variable is kept apart from one set to an empty text, so each comes back as it
            // was.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A null value removes the variable. The last argument of setenv makes it overwrite an
    // existing value.
    static void set(const char* variable, const char* value) {
        if (value) {
            setenv(variable, value, 1);
        } else {
            unsetenv(variable);
        }
    }

private:
    std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, SystemLocaleTakesTheFirstSetVariableInPosixOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"},
        {nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"},
        {"", "", "ru_RU.UTF-8", "ru_RU.UTF-8"},  // empty counts as unset
        {nullptr, nullptr, "pt_BR", "pt_BR"},
        {nullptr, nullptr, nullptr, ""},
    };
    // Each round sets all three variables, so nothing carries over from the row before or from the
    // machine running the test.
    for (const Case& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(systemLocale(), c.expected) << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
                                              << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
                                              << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(LocaleEnvironment, ContentServiceFollowsTheSystemLocaleUntilThePlayerPicksALanguage) {
    set("LC_ALL", nullptr);
    set("LC_MESSAGES", nullptr);
    set("LANG", "de_DE.UTF-8");
    const std::string i18n = std::string(TIBBLE_CONTENT_DIR) + "/i18n";
    MemoryStore store;

    auto fresh = LocalisationService::fromContent(store, i18n);
    EXPECT_EQ(fresh->currentLanguage(), "German");
    EXPECT_EQ(fresh->translate("Play"), "Spielen");
    EXPECT_FALSE(store.hasKey(LocalisationService::kLanguageKey)) << "a default is not a choice: nothing stored";

    // Unlike the default, a pick is written to the store, and the next service reads it from
    // there.
    ASSERT_TRUE(fresh->setCurrentLanguage("French"));
    // A second service on the same store stands in for a restart. LANG still says German, so
    // French can only come from the store.
    auto restarted = LocalisationService::fromContent(store, i18n);
    EXPECT_EQ(restarted->currentLanguage(), "French") << "the player's pick wins over the locale";
    EXPECT_EQ(restarted->translate("Play"), "Jouer");
}

}  // namespace
}  // namespace engine
