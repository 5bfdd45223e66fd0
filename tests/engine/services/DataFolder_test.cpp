/*
 * Checks which folder resolveDataFolder() picks and creates, by steering it through HOME,
 * XDG_DATA_HOME and an optional override. A table of cases feeds one parameterised test, which
 * sets both variables before the call and compares the result with a path inside a scratch folder.
 * The guards put the environment back when the test ends, so one case does not leak into the next.
 * A separate test covers a path that cannot become a folder.
 */
#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvGuard {
public:
    EnvGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string before apply() runs, because setenv() or
        // unsetenv() may invalidate the pointer from getenv(). A variable that was unset leaves
        // previous_ empty, and the destructor then unsets it again.
        if (const char* old = std::getenv(name)) previous_ = old;
        apply(value);
    }
    ~EnvGuard() { apply(previous_); }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> previous_;
};

struct FolderCase {
    const char* name;
    std::optional<std::string> xdgDataHome;   // relative to the scratch folder unless it starts with '!'
    std::optional<std::string> overridePath;  // relative to the scratch folder
    std::string expected;                     // relative to the scratch folder
};

// Names the case in test output.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

const FolderCase folderCases[] = {
    {"xdg", "xdg", std::nullopt, "xdg/tibble"},
    {"no_xdg_uses_home", std::nullopt, std::nullopt, "home/.local/share/tibble"},
    {"empty_xdg_uses_home", "!", std::nullopt, "home/.local/share/tibble"},
    {"relative_xdg_is_ignored", "!relative/dir", std::nullopt, "home/.local/share/tibble"},
    {"override_wins", "xdg", "custom/deep/data", "custom/deep/data"},
};

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    test::TempFolder scratch;
};

TEST_P(DataFolderTest, PicksAndCreatesTheFolder) {
    const FolderCase& c = GetParam();
    std::optional<std::string> xdg;
    // Without '!' the text becomes an absolute scratch path. With it the rest is used as it
    // stands: "!" gives a variable that is set but empty, while nullopt leaves it unset.
    if (c.xdgDataHome)
        xdg =
            c.xdgDataHome->starts_with('!') ? c.xdgDataHome->substr(1) : (scratch / *c.xdgDataHome).string();
    EnvGuard home("HOME", (scratch / "home").string());
    EnvGuard xdgGuard("XDG_DATA_HOME", xdg);
    std::optional<std::filesystem::path> overridePath;
    if (c.overridePath) overridePath = scratch / *c.overridePath;

    auto folder = resolveDataFolder(overridePath);

    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, scratch / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

INSTANTIATE_TEST_SUITE_P(Rules, DataFolderTest, ::testing::ValuesIn(folderCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DataFolder, AFileInTheWayIsReportedNotUsed) {
    test::TempFolder scratch;
    // The temporary stream closes at the end of this statement, so the file exists before the
    // folder is resolved.
    std::ofstream(scratch / "taken") << "a file, not a folder";
    LogCapture log;
    EXPECT_FALSE(resolveDataFolder(scratch / "taken").has_value());
    EXPECT_TRUE(log.contains("STORE: cannot create the data folder " + (scratch / "taken").string()));
}

}  // namespace
}  // namespace engine
