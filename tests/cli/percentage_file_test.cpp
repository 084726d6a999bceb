#include "cli/percentage_file.h"

#include <cfloat>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh folder per test for the files it writes.
class PercentageFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        folder_ = fs::path(testing::TempDir()) / ("lodcmd_cli_" + name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string write_file(const std::string& content)
    {
        const fs::path path = folder_ / "percentages.txt";
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    fs::path folder_;
};

struct file_case {
    const char* name;
    std::string content;
    percentage_map expected;
};

void PrintTo(const file_case& c, std::ostream* os) { *os << c.name; }

class PercentageFile : public PercentageFileTest, public testing::WithParamInterface<file_case> {};

TEST_P(PercentageFile, ReadsTheWellFormedEntries)
{
    const std::string path = write_file(GetParam().content);
    percentage_map percentages;
    ASSERT_TRUE(load_percentage_from_file(path, percentages));
    EXPECT_EQ(percentages, GetParam().expected);
}

const std::string long_name(max_percentage_line - 3, 'x');

const file_case file_cases[] = {
    {"UsageExample", "Body:25%\nRed hat:42.5%\nBlack shoes:58.2%\n",
     {{"Body", 25.0f}, {"Red hat", 42.5f}, {"Black shoes", 58.2f}}},
    {"LastLineWithoutLineFeed", "A:1%\nB:2%", {{"A", 1.0f}, {"B", 2.0f}}},
    {"EmptyFile", "", {}},
    {"BlankLinesSkipped", "\n\nA:1%\n\n", {{"A", 1.0f}}},
    {"SpaceAfterColon", "Body: 25%", {{"Body", 25.0f}}},
    {"NameKeepsItsSpaces", "Body :25%\n Body:5%", {{"Body ", 25.0f}, {" Body", 5.0f}}},
    {"NameKeepsItsTabs", "\t\tBody:25%\n", {{"\t\tBody", 25.0f}}},
    {"NameKeepsItsCaseAndBytes", "body:1%\nBODY:2%\nK\xC3\xB6pf:3%\nnul\0x:4%\n"s,
     {{"body", 1.0f}, {"BODY", 2.0f}, {"K\xC3\xB6pf", 3.0f}, {"nul\0x"s, 4.0f}}},
    {"EmptyName", ":25%", {{"", 25.0f}}},
    {"NoPercentSign", "Body:25", {}},
    {"SpaceAfterPercent", "Body:25% ", {}},
    {"NothingAfterColon", "Body:\nBody", {}},
    {"ZeroAndTextSkipped", "A:0%\nB:abc%\nC:%\nD:-0%\nE:nan%", {}},
    {"ZeroAsAFloatSkipped", "A:1e-50%\nB:1e-40%", {{"B", static_cast<float>(1e-40)}}},
    {"OutOfRangeKept", "Low:-10%\nHigh:150%", {{"Low", -10.0f}, {"High", 150.0f}}},
    {"NumberReadLikeStrtod", "A: 7.5%\nB:1e1%\nC:12abc%\nD:+3%", {{"A", 7.5f}, {"B", 10.0f}, {"C", 12.0f}, {"D", 3.0f}}},
    {"BeyondFloatSaturates", "A:1e300%\nB:-1e300%", {{"A", FLT_MAX}, {"B", -FLT_MAX}}},
    {"TextAfterSecondColonIgnored", "Body:25%:whatever", {{"Body", 25.0f}}},
    {"SecondPieceNotAPercent", "Body:x:25%\nHat::25%", {}},
    {"FirstEntryWins", "Body:25%\nBody:30%", {{"Body", 25.0f}}},
    {"FirstValidEntryWins", "Body:0%\nBody:30%\nBody:40%", {{"Body", 30.0f}}},
    {"CarriageReturnLineEnds", "Body:25%\r\nRed hat:42.5%\r\n", {{"Body", 25.0f}, {"Red hat", 42.5f}}},
    {"CarriageReturnOnlyBeforeLineFeed", "A:1%\r\nB:2%\r", {{"A", 1.0f}}},
    {"OneCarriageReturnRemoved", "A:1%\r\r\n", {}},
    {"CarriageReturnInsideLine", "A:1%\rB:2%\n", {}},
    {"LongestLineRead", long_name + ":5%\nB:2%", {{long_name, 5.0f}, {"B", 2.0f}}},
    {"OverlongLineSkipped", long_name + "x:5%\nB:2%", {{"B", 2.0f}}},
    {"OverlongLastLineSkipped", "B:2%\n" + long_name + ":50%", {{"B", 2.0f}}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PercentageFile, testing::ValuesIn(file_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PercentageFileTest, AddsToTheCallersEntriesWithoutReplacingThem)
{
    const std::string path = write_file("Body:25%\nHat:10%\n");
    percentage_map percentages{{"Body", 90.0f}};
    ASSERT_TRUE(load_percentage_from_file(path, percentages));
    EXPECT_EQ(percentages, (percentage_map{{"Body", 90.0f}, {"Hat", 10.0f}}));
}

TEST_F(PercentageFileTest, MissingFileFailsAndLeavesTheMapAlone)
{
    percentage_map percentages{{"Body", 90.0f}};
    EXPECT_FALSE(load_percentage_from_file((folder_ / "missing.txt").string(), percentages));
    EXPECT_EQ(percentages, (percentage_map{{"Body", 90.0f}}));
}

TEST_F(PercentageFileTest, FolderFails)
{
    percentage_map percentages;
    EXPECT_FALSE(load_percentage_from_file(folder_.string(), percentages));
    EXPECT_TRUE(percentages.empty());
}

TEST_F(PercentageFileTest, UnreadableFileFails)
{
    const fs::path path = write_file("Body:25%\n");
    fs::permissions(path, fs::perms::none);
    if (std::ifstream(path).is_open())
        GTEST_SKIP() << "running with rights that read any file";
    percentage_map percentages;
    EXPECT_FALSE(load_percentage_from_file(path.string(), percentages));
}

}  // namespace
}  // namespace ostrel
