#include "tests/e2e/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace lodcmd_e2e {

namespace fs = std::filesystem;

fs::path test_folder(const std::string& area)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    const fs::path folder = fs::path(LODCMD_BINARY_DIR) / area / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string file_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lodcmd_e2e
