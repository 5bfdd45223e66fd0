// Whole files read in one go: every byte comes back, across the reader's chunks and through NULs,
// and a file that is missing or cannot be read whole comes back as nothing.
#include "engine/core/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileBytes : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("file_bytes_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& contents) {
        const fs::path file = folder / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file.string();
    }
};

TEST_F(FileBytes, EveryByteComesBackWhateverTheSize) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, size_t{300000}}) {
        std::string contents(size, '\0');
        for (size_t i = 0; i < size; ++i)
            contents[i] = static_cast<char>((i * 131) % 256);
        const std::string file = write("f" + std::to_string(size), contents);

        const auto text = readFileText(file);
        ASSERT_TRUE(text) << size;
        EXPECT_EQ(*text, contents) << size;
        const auto bytes = readFileBytes(file);
        ASSERT_TRUE(bytes) << size;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), contents) << size;
    }
}

TEST_F(FileBytes, AFileThatCannotBeReadWholeIsNothing) {
    for (const fs::path& path : {folder / "missing.bin", folder}) {
        EXPECT_FALSE(readFileText(path.string())) << path;
        EXPECT_FALSE(readFileBytes(path.string())) << path;
    }
}

} // namespace
} // namespace engine
