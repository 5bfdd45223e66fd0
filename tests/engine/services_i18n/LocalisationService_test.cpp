/*
 * Checks the service that holds the current language, translates terms and tells listeners about
 * changes. Small tables in memory replace the language files, and a MemoryStore plays the saved
 * settings, so a restart is simply a second service on the same store. The tests follow a language
 * from the constructor, which takes the stored name or else the default, through
 * setCurrentLanguage, which stores it and calls the listeners, to the text translate returns.
 */
#include "engine/services/LocalisationService.h"

#include "engine/core/Log.h"
#include "engine/services/MemoryStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Only three languages have a table, and "Next" is empty in German, which gives the tests both
// kinds of missing translation.
TranslationTables smallTables() {
    return {
        {"English", {{"Play", "Play"}, {"Next", "Next"}}},
        {"German", {{"Play", "Spielen"}, {"Next", ""}}},  // "Next" left unfinished
        {"French", {{"Play", "Jouer"}, {"Next", "Suivant"}}},
    };
}

class LocalisationServiceTest : public testing::Test {
protected:
    // Declared before the service, which is built on it and writes to it: members are created in
    // this order and destroyed in reverse.
    MemoryStore store;
    LocalisationService service{store, smallTables(), "English"};
};

TEST_F(LocalisationServiceTest, TranslatesIntoTheCurrentLanguageAndLetsUntranslatedTermsReadAsThemselves) {
    struct Case {
        const char* language;
        const char* term;
        const char* expected;
    };
    const Case cases[] = {
        {"German", "Play", "Spielen"},
        {"German", "Next", "Next"},                // empty translation: the term
        {"German", "Unknown term", "Unknown term"},
        {"English", "Play", "Play"},
        {"Russian", "Play", "Play"},               // a language without any table
        {"French", "", ""},
    };
    for (const Case& c : cases) {
        // Picking the language that is already current still returns true, as the repeated German
        // rows need. Russian is accepted too, since a name is checked against the game's
        // languages, not against the loaded tables.
        ASSERT_TRUE(service.setCurrentLanguage(c.language));
        EXPECT_EQ(service.translate(c.term), c.expected) << c.language << " / \"" << c.term << '"';
    }
}

TEST_F(LocalisationServiceTest, RemembersThePickedLanguageInTheStoreAcrossRestarts) {
    ASSERT_TRUE(service.setCurrentLanguage("French"));
    EXPECT_EQ(store.getString(LocalisationService::kLanguageKey), "French");

    // The default differs from the pick on purpose here: if the store were ignored, the language
    // would be German and the test would fail.
    LocalisationService restarted(store, smallTables(), "German");
    EXPECT_EQ(restarted.currentLanguage(), "French");
    EXPECT_EQ(restarted.translate("Play"), "Jouer");
}

TEST_F(LocalisationServiceTest, RefusesNamesOutsideTheLanguageTable) {
    ASSERT_TRUE(service.setCurrentLanguage("German"));
    LogCapture log;
    // The name must match exactly: a lower-case first letter, an empty text or a trailing space is
    // refused. A refusal leaves both the current language and the stored one as they were.
    for (const char* name : {"Klingon", "german", "", "English "}) {
        EXPECT_FALSE(service.setCurrentLanguage(name)) << '"' << name << '"';
    }
    EXPECT_EQ(service.currentLanguage(), "German");
    EXPECT_EQ(store.getString(LocalisationService::kLanguageKey), "German");
    EXPECT_TRUE(log.contains("I18N: \"Klingon\" is not a language of the game"));
}

TEST(LocalisationServiceStart, FallsBackFromABadStoredOrDefaultLanguage) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* defaultLanguage;
        const char* expected;
        const char* logged;  // nullptr: nothing logged
    };
    // The rows cover each step of the choice: a valid stored name wins over the default, a bad one
    // gives way to it, and a bad default ends in English. With nothing stored, a good default is
    // not worth a message.
    const Case cases[] = {
        {nullptr, "Spanish", "Spanish", nullptr},
        {"Indonesian", "Spanish", "Indonesian", nullptr},
        {"Elvish", "Spanish", "Spanish", "I18N: stored language \"Elvish\" is not a language of the game; using Spanish"},
        {nullptr, "Dutch", "English", "I18N: default language \"Dutch\" is not a language of the game; using English"},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        if (c.stored) store.setString(LocalisationService::kLanguageKey, c.stored);
        // Placed before the service because the fallback is decided, and logged, in its
        // constructor.
        LogCapture log;
        LocalisationService service(store, smallTables(), c.defaultLanguage);
        EXPECT_EQ(service.currentLanguage(), c.expected);
        if (c.logged) {
            // Exactly once: a message repeated during one start would fail as well.
            EXPECT_EQ(log.count(c.logged), 1) << c.logged;
        } else {
            EXPECT_FALSE(log.contains("I18N:"));
        }
    }
}

TEST_F(LocalisationServiceTest, TellsListenersOfEveryChangeUntilTheyUnsubscribe) {
    std::vector<std::string> heard;
    // The returned id is the only handle for ending the subscription later.
    const int id = service.subscribe([&](const std::string& language) { heard.push_back(language); });

    service.setCurrentLanguage("German");
    service.setCurrentLanguage("German");   // no change, no call
    service.setCurrentLanguage("Klingon");  // refused, no call
    service.setCurrentLanguage("French");
    service.unsubscribe(id);
    service.setCurrentLanguage("English");
    service.unsubscribe(id);  // twice is harmless

    EXPECT_EQ(heard, (std::vector<std::string>{"German", "French"}));
}

TEST_F(LocalisationServiceTest, ListenersMayUnsubscribeThemselvesOrOthersWhileBeingTold) {
    // A text that re-translates on a change may destroy itself or a sibling text in the same call.
    std::vector<std::string> heard;
    // Declared ahead of the listeners and captured by reference, because an id is known only after
    // subscribe returns; the listener reads it later, when it is called.
    int selfId = 0;
    int laterId = 0;
    // Runs first and removes both itself and the next listener. The removed one must then stay
    // silent, although it was still subscribed when this change began.
    selfId = service.subscribe([&](const std::string&) {
        heard.push_back("self");
        service.unsubscribe(selfId);
        service.unsubscribe(laterId);
    });
    laterId = service.subscribe([&](const std::string&) { heard.push_back("later"); });
    (void)service.subscribe([&](const std::string& language) {
        // Stays subscribed and adds a new listener on each call. One added during a change is not
        // told about that change, only about later ones.
        heard.push_back("third " + language);
        (void)service.subscribe([&](const std::string&) { heard.push_back("added"); });
    });

    service.setCurrentLanguage("German");
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "third German"}));

    heard.clear();
    service.setCurrentLanguage("French");
    // The listener added in the German round now hears its first change. This round adds another,
    // which stays silent, so "added" appears once.
    EXPECT_EQ(heard, (std::vector<std::string>{"third French", "added"}));
}

TEST_F(LocalisationServiceTest, ATextSubscribedToChangesShowsTheTermInEachNewLanguage) {
    std::string shown = service.translate("Play");
    // Translating inside the callback works only because the service switches the current language
    // before it calls its listeners; in the other order the text would lag one language behind.
    const int id = service.subscribe([&](const std::string&) { shown = service.translate("Play"); });
    service.setCurrentLanguage("German");
    EXPECT_EQ(shown, "Spielen");
    service.setCurrentLanguage("French");
    EXPECT_EQ(shown, "Jouer");
    service.unsubscribe(id);
}

}  // namespace
}  // namespace engine
