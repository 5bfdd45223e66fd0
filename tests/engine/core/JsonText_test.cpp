/*
 * Checks JSON parsing that reports a fault as text instead of throwing, and number readers that
 * give nothing when a value does not fit the type asked for.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>
#include <limits>

using namespace engine;

TEST(JsonText, AFaultIsNamedByItsJsonPathNeverThrown) {
    struct Case {
        const char* text;
        const char* error; // the start of the message
    };
    // Doubles end near 1.8e308, so 1e400 overflows. The path is a JSON pointer: list items count
    // from 0, and inside a key / is written ~1 and ~ is written ~0. For a syntax fault it names
    // the place being read, as in /a/1 for the item expected after the comma.
    const Case cases[] = {
        {"1e400", "/: number overflow parsing '1e400'"},
        {R"({"a": {"b": [1, 2, -1e400]}})", "/a/b/2: number overflow"},
        {R"({"list": [{"x": 1}, {"y": 1e999}]})", "/list/1/y: number overflow"},
        {R"({"a/b": {"~": 1e400}})", "/a~1b/~0: number overflow"},
        {R"({"a": [1, })", "/a/1: parse error at line 1, column 11"},
        {"", "/: parse error at line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parseJson(c.text, error));
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}

TEST(JsonText, CommentsAreAllowed) {
    std::string error;
    auto parsed = parseJson("// a file of ours\n{\"a\": [1, 2.5e300] /* the biggest */}", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ((*parsed)["a"][1].get<double>(), 2.5e300);
}

TEST(JsonText, NumbersAreTakenOnlyWhenTheyFit) {
    const double floatMax = double(std::numeric_limits<float>::max());
    struct Case {
        nlohmann::json value;
        std::optional<float> asFloat;
        std::optional<int> asInt;
    };
    // The int range is tried at both edges: -2147483648 is taken and 2147483648, one above the
    // maximum, is not. Doubling floatMax gives a finite double that is too big for a float.
    const Case cases[] = {
        {2.5, 2.5f, std::nullopt},
        {7, 7.0f, 7},
        {-2147483648LL, -2147483648.0f, std::numeric_limits<int>::min()},
        {2147483648LL, 2147483648.0f, std::nullopt},
        {18446744073709551615ULL, 18446744073709551615.0f, std::nullopt},
        {floatMax * 2, std::nullopt, std::nullopt},
        {-floatMax * 2, std::nullopt, std::nullopt},
        {"3", std::nullopt, std::nullopt},
        {true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(jsonFloat(c.value), c.asFloat);
        EXPECT_EQ(jsonInt(c.value), c.asInt);
    }
}
