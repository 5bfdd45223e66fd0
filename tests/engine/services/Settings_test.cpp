/*
 * Checks that settings reach the game the same way from a JSON file and from name=value overrides,
 * and that bad input is reported without disturbing the rest. An override returns an error text,
 * empty on success, while loading a file writes its complaints to the log and falls back to the
 * built-in defaults. The file tests share a fixture that writes text into a scratch folder, loads
 * it and captures the log. The last tests follow the values into the simulated services and the
 * HTTP options.
 */
#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/Settings.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The path comes from a build-time macro that must expand to a string, so these checks read the
// real content folder and an edit to that file can fail them.
const std::filesystem::path shippedFile = std::filesystem::path(TIBBLE_CONTENT_DIR) / "settings.json";

TEST(Settings, TheShippedFileLoadsWithoutComplaintAndNamesEverySetting) {
    LogCapture log;
    Settings settings = Settings::load(shippedFile);
    // Calling rfind with position 0 matches only at the start of the line, so a line that merely
    // mentions the prefix further on does not count.
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.rfind("SETTINGS:", 0), std::string::npos) << line;
    EXPECT_EQ(settings.version, "1.0");
    EXPECT_EQ(settings.termsOfServiceUrl, "https://tibble-game.example/terms-of-service/");
    EXPECT_EQ(settings.privacyPolicyUrl, "https://tibble-game.example/privacy-policy/");
    EXPECT_FALSE(settings.interstitialAdUnit.empty());
    EXPECT_NE(settings.interstitialAdUnit, settings.rewardedAdUnit);
    std::ifstream in(shippedFile);
    // The arguments after the stream mean no callback, exceptions on and comments ignored, so a
    // syntax error throws and fails the test.
    auto json = nlohmann::json::parse(in, nullptr, true, true);
    // This catches a setting that the file leaves out; the log check above catches the reverse, a
    // name in the file that is not a setting.
    for (std::string_view name : Settings::names())
        EXPECT_TRUE(json.contains(name)) << name;
}

TEST(Settings, AcceptedOverrides) {
    struct Case {
        const char* assignment;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*check)(const Settings&);
    };
    // The edges matter here: zero is a valid rate and delay, a text may be empty, and the split is
    // at the first equals sign, so the value of advertFailureMessage keeps its own and reads "No
    // fill = no advert".
    const Case cases[] = {
        {"timeSource=http://127.0.0.1:8080/",
         [](const Settings& s) { return s.timeSource == "http://127.0.0.1:8080/"; }},
        {"advertFillRate=0.25", [](const Settings& s) { return s.advertFillRate == 0.25; }},
        {"advertFillRate=0", [](const Settings& s) { return s.advertFillRate == 0; }},
        {"advertOffline=true", [](const Settings& s) { return s.advertOffline; }},
        {"reviewFails=1", [](const Settings& s) { return s.reviewFails; }},
        {"httpTotalTimeoutSeconds=0.5", [](const Settings& s) { return s.httpTotalTimeoutSeconds == 0.5; }},
        {"advertLoadDelaySeconds=0", [](const Settings& s) { return s.advertLoadDelaySeconds == 0; }},
        {"advertFailureMessage=No fill = no advert",
         [](const Settings& s) { return s.advertFailureMessage == "No fill = no advert"; }},
        {"reviewErrorText=", [](const Settings& s) { return s.reviewErrorText.empty(); }},
        {"version=2.10.3", [](const Settings& s) { return s.version == "2.10.3"; }},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps one override from hiding the failure of the next.
        Settings settings;
        EXPECT_EQ(settings.applyOverride(c.assignment), "") << c.assignment;
        EXPECT_TRUE(c.check(settings)) << c.assignment;
    }
}

TEST(Settings, RejectedOverridesSayWhyAndChangeNothing) {
    struct Case {
        const char* assignment;
        const char* error;
    };
    // Names are case-sensitive, an address needs something after its scheme, and a number must use
    // up the whole text, so 0.5x is refused although 0.5 would pass. Zero is fine for a delay but
    // not for the connect time-out.
    const Case cases[] = {
        {"nosuch=1", "unknown setting 'nosuch'"},
        {"TimeSource=http://a/", "unknown setting 'TimeSource'"},
        {"=5", "unknown setting ''"},
        {"timeSource", "expected name=value, got 'timeSource'"},
        {"timeSource=ftp://tibble-game.example/",
         "setting 'timeSource' needs an http:// or https:// address, got 'ftp://tibble-game.example/'"},
        {"privacyPolicyUrl=https://",
         "setting 'privacyPolicyUrl' needs an http:// or https:// address, got 'https://'"},
        {"advertFillRate=1.5", "setting 'advertFillRate' needs a number from 0 to 1, got '1.5'"},
        {"advertFillRate=abc", "setting 'advertFillRate' needs a number, got 'abc'"},
        {"advertFillRate=0.5x", "setting 'advertFillRate' needs a number, got '0.5x'"},
        {"advertRewardedSeconds=nan", "setting 'advertRewardedSeconds' needs a finite number, got 'nan'"},
        {"advertRewardedSeconds=-1",
         "setting 'advertRewardedSeconds' needs a number of seconds from 0 to 3600, got '-1'"},
        {"httpConnectTimeoutSeconds=0",
         "setting 'httpConnectTimeoutSeconds' needs a number of seconds above 0, up to 3600, got '0'"},
        {"advertOffline=maybe", "setting 'advertOffline' needs true or false, got 'maybe'"},
        {"version=1.0beta", "setting 'version' needs a version like 1.0, got '1.0beta'"},
        {"version=", "setting 'version' needs a version like 1.0, got ''"},
    };
    for (const Case& c : cases) {
        Settings settings;
        EXPECT_EQ(settings.applyOverride(c.assignment), c.error);
        // Comparing the whole object with the defaults shows that a refused value touched neither
        // its own setting nor another one.
        EXPECT_EQ(settings, Settings{}) << c.assignment;
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before load reads it. Each call replaces the earlier text.
    Settings loadText(const std::string& text) {
        std::ofstream(file) << text;
        return Settings::load(file);
    }
    test::TempFolder folder;
    // Must stay declared after folder, because members are initialised in declaration order.
    std::filesystem::path file = folder / "settings.json";
    LogCapture log;
};

TEST_F(SettingsFileTest, AMalformedFileGivesTheDefaultsAndOneClearLine) {
    // An object cut off after a readable version, valid JSON that is an array, an empty file, and
    // bytes that are not UTF-8. The version 2.0 in the cut object must not leak into the result.
    const char* texts[] = {"{ \"version\": \"2.0\", ", "[\"version\", \"2.0\"]", "", "\xff\xfe garbage"};
    for (const char* text : texts) {
        log.clear();
        EXPECT_EQ(loadText(text), Settings{}) << text;
        // This has to be an assertion that stops the test, since the message below reads the first
        // line.
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_TRUE(log.contains("SETTINGS: " + file.string() + " is not valid JSON (") ||
                    log.contains("SETTINGS: " + file.string() + " does not hold a JSON object"))
            << log.lines()[0];
    }
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaults) {
    EXPECT_EQ(Settings::load(folder / "absent.json"), Settings{});
    EXPECT_TRUE(log.contains("SETTINGS: cannot read " + (folder / "absent.json").string() +
                             "; using the built-in defaults"));
}

TEST_F(SettingsFileTest, BadEntriesAreSkippedAndTheRestApplied) {
    // One text mixes good and bad entries, with bad ones both before and after good ones, so
    // stopping at the first error would show.
    Settings s = loadText(R"({
        // comments are allowed
        "version": "2.3", "advertFillRate": "high", "bogus": 1, "advertOffline": true,
        "httpTotalTimeoutSeconds": 2, "timeSource": 42 })");
    EXPECT_EQ(s.version, "2.3");
    EXPECT_TRUE(s.advertOffline);
    EXPECT_EQ(s.httpTotalTimeoutSeconds, 2);
    EXPECT_EQ(s.advertFillRate, Settings{}.advertFillRate);
    EXPECT_EQ(s.timeSource, Settings{}.timeSource);
    std::string prefix = "SETTINGS: " + file.string() + ": ";
    // The log quotes the value in its JSON form: a text keeps its quotation marks, while the
    // number 42 appears bare.
    EXPECT_EQ(log.count(prefix + "setting 'advertFillRate' needs a number, got '\"high\"'; ignored"), 1);
    EXPECT_EQ(log.count(prefix + "unknown setting 'bogus'; ignored"), 1);
    EXPECT_EQ(log.count(prefix + "setting 'timeSource' needs a text, got '42'; ignored"), 1);
}

TEST(Settings, TheSimulatedServicesFollowTheirSettings) {
    Settings settings;
    EXPECT_EQ(settings.reviewSimulation().requestError, "") << "the review flow works by default";
    EXPECT_EQ(settings.advertSimulation().forcedFailure, "");
    // Booleans also accept "on" here, besides the "true" and "1" used above.
    for (const char* assignment :
         {"advertInitialiseSeconds=0.25", "advertLoadDelaySeconds=3", "advertFillRate=0.5", "advertOffline=on",
          "advertFailureMessage=Internal error", "advertInterstitialSeconds=2", "advertRewardedSeconds=4",
          "reviewFails=true", "reviewErrorText=Not now"})
        ASSERT_EQ(settings.applyOverride(assignment), "") << assignment;
    AdvertSimulation advert = settings.advertSimulation();
    // The fractions are exact in binary, so comparing floats for equality is sound.
    EXPECT_EQ(advert.initialiseSeconds, 0.25f);
    EXPECT_EQ(advert.loadSeconds, 3.0f);
    EXPECT_EQ(advert.fillRate, 0.5f);
    EXPECT_TRUE(advert.offline);
    EXPECT_EQ(advert.forcedFailure, "Internal error");
    EXPECT_EQ(advert.interstitialSeconds, 2.0f);
    EXPECT_EQ(advert.rewardedSeconds, 4.0f);
    EXPECT_EQ(settings.reviewSimulation().requestError, "Not now");
}

TEST(Settings, HttpOptionsFollowTheTimeOuts) {
    Settings settings;
    ASSERT_EQ(settings.applyOverride("httpConnectTimeoutSeconds=1.5"), "");
    ASSERT_EQ(settings.applyOverride("httpTotalTimeoutSeconds=4"), "");
    HttpOptions options = settings.httpOptions();
    // The fraction of a second must survive the conversion: 1.5 seconds becomes 1500 milliseconds,
    // not 1000.
    EXPECT_EQ(options.connectTimeout, std::chrono::milliseconds(1500));
    EXPECT_EQ(options.totalTimeout, std::chrono::milliseconds(4000));
    EXPECT_EQ(options.userAgent, "tibble/1.0");
}

}  // namespace
}  // namespace engine
