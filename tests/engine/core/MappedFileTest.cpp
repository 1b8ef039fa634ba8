/*
 * Writes small files into a fresh temporary directory and checks that mapping one yields its exact
 * bytes, while a missing file, an empty one and a directory each give null.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/MappedFile.h"

namespace {

using engine::MappedFile;

TEST(MappedFileTest, MapsAFilesBytesAndRefusesWhatHasNone) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fidgo-mapped-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, hence a writable string.
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    // The explicit length of 9 (4 + 1 + 4) keeps the text past the zero byte.
    const std::string bytes("head\0tail", 9);
    std::ofstream(root / "file", std::ios::binary) << bytes;
    std::ofstream(root / "empty").close();

    auto file = MappedFile::Open((root / "file").string());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Data()), file->Size()), bytes);
    for (const char* name : {"missing", "empty", ""}) {
        EXPECT_EQ(MappedFile::Open((root / name).string()), nullptr) << "'" << name << "' (a directory when empty)";
    }
    std::filesystem::remove_all(root);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Data()), 4), "head") << "a mapping outlives the file's name";
}

}  // namespace
