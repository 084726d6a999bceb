#include "cli/option_scan.h"

#include <climits>
#include <cfloat>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/expected_usage.h"
#include "tests/cli/recording_stream.h"

namespace ostrel {
namespace {

constexpr int accepted = -1;
const std::string program = "lodcmd";

struct scan_case {
    const char* name;
    std::vector<std::string> arguments;  // after the program name
    int status;                          // exit status, or accepted
    std::string err;                     // everything written to standard error
    // For accepted runs: turns default options into the expected ones.
    std::function<void(command_options&)> expect = [](command_options&) {};
};

void PrintTo(const scan_case& c, std::ostream* os) { *os << c.name; }

struct scan_run {
    scan_result result;
    test::recording_stream err;
};

void run_scan(const std::vector<std::string>& arguments, scan_run& run)
{
    std::vector<const char*> argv{program.c_str()};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    run.result = scan_command_line(static_cast<int>(argv.size() - 1), argv.data(), run.err);
}

class OptionScan : public testing::TestWithParam<scan_case> {};

TEST_P(OptionScan, EndsWithTheExpectedStatusTextAndOptions)
{
    const scan_case& c = GetParam();
    scan_run run;
    run_scan(c.arguments, run);

    EXPECT_EQ(run.err.text(), c.err);
    EXPECT_TRUE(run.err.all_flushed());
    if (c.status != accepted) {
        ASSERT_TRUE(std::holds_alternative<int>(run.result)) << "options accepted";
        EXPECT_EQ(std::get<int>(run.result), c.status);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<command_options>(run.result))
        << "ended with status " << std::get<int>(run.result);
    command_options expected;
    expected.input_file = "a.fbx";
    expected.output_file = "b.fbx";
    c.expect(expected);
    const command_options& got = std::get<command_options>(run.result);
    EXPECT_EQ(got.input_file, expected.input_file);
    EXPECT_EQ(got.output_file, expected.output_file);
    EXPECT_EQ(got.config_file, expected.config_file);
    EXPECT_EQ(got.output_format, expected.output_format);
    EXPECT_EQ(got.triangle_count, expected.triangle_count);
    EXPECT_EQ(got.triangle_percent, expected.triangle_percent);
    EXPECT_EQ(got.use_triangle_percent, expected.use_triangle_percent);
    EXPECT_EQ(got.error_percent, expected.error_percent);
    EXPECT_EQ(got.use_error_percent, expected.use_error_percent);
    EXPECT_EQ(got.protect_boundary, expected.protect_boundary);
    EXPECT_EQ(got.protect_detail, expected.protect_detail);
    EXPECT_EQ(got.protect_symmetry, expected.protect_symmetry);
    EXPECT_EQ(got.protect_normal, expected.protect_normal);
    EXPECT_EQ(got.protect_shape, expected.protect_shape);
}

const std::string usage = test::expected_usage(program);

// Prefixes every row's arguments with a valid input and output.
std::vector<std::string> with_files(std::vector<std::string> more)
{
    std::vector<std::string> arguments{"-i", "a.fbx", "-o", "b.fbx"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

const scan_case argument_count_cases[] = {
    {"NoArguments", {}, 1, usage},
    {"HelpAloneIsTooFew", {"-h"}, 1, usage},
    {"ThreeArguments", {"-i", "a.fbx", "-o"}, 1, usage},
    {"ThreeValidArgumentsStillTooFew", {"-t", "10", "-h"}, 1, usage},
    {"HelpWithEnoughArguments", {"-h", "a", "b", "c"}, 0, usage},
    {"LongHelp", {"--help", "a", "b", "c"}, 0, usage},
    {"HelpAfterValidOptions", with_files({"-h"}), 0, usage},
    {"HelpBeforeABadOption", {"-i", "a.fbx", "--help", "-b", "maybe"}, 0, usage},
    {"HelpAsAParameterIsAFileName", {"-i", "-h", "-o", "b.fbx"}, accepted, "",
     [](command_options& o) { o.input_file = "-h"; }},
};
INSTANTIATE_TEST_SUITE_P(ArgumentCount, OptionScan, testing::ValuesIn(argument_count_cases),
                         [](const auto& info) { return std::string(info.param.name); });

const scan_case flag_cases[] = {
    {"DefaultsWithFilesOnly", with_files({}), accepted, ""},
    {"AllFlagsSet", with_files({"-b", "n", "-d", "y", "-s", "y", "-n", "y", "-p", "n"}), accepted, "",
     [](command_options& o) {
         o.protect_boundary = false;
         o.protect_detail = o.protect_symmetry = o.protect_normal = true;
         o.protect_shape = false;
     }},
    {"LongFlagNames",
     with_files({"--protect_boundary", "n", "--protect_detail", "y", "--protect_symmetry", "y",
                 "--protect_normal", "y", "--protect_shape", "n"}),
     accepted, "",
     [](command_options& o) {
         o.protect_boundary = false;
         o.protect_detail = o.protect_symmetry = o.protect_normal = true;
         o.protect_shape = false;
     }},
    {"LaterFlagWins", with_files({"-b", "y", "-b", "n"}), accepted, "",
     [](command_options& o) { o.protect_boundary = false; }},
    {"FlagBackToItsDefault", with_files({"-d", "y", "--protect_detail", "n"}), accepted, ""},
    {"UpperCaseRefused", with_files({"-b", "Y"}), 1, "-b or --protect_boundary option requires y or n as parameter.\n"},
    {"YesRefused", with_files({"-d", "yes"}), 1, "-d or --protect_detail option requires y or n as parameter.\n"},
    {"NoRefused", with_files({"-s", "no"}), 1, "-s or --protect_symmetry option requires y or n as parameter.\n"},
    {"EmptyRefused", with_files({"-n", ""}), 1, "-n or --protect_normal option requires y or n as parameter.\n"},
    {"SpacedRefused", with_files({"-p", " y"}), 1, "-p or --protect_shape option requires y or n as parameter.\n"},
    {"LongNameRefusal", with_files({"--protect_shape", "N"}), 1,
     "-p or --protect_shape option requires y or n as parameter.\n"},
};
INSTANTIATE_TEST_SUITE_P(Flags, OptionScan, testing::ValuesIn(flag_cases),
                         [](const auto& info) { return std::string(info.param.name); });

const scan_case triangle_cases[] = {
    {"Count", with_files({"-t", "1500"}), accepted, "", [](command_options& o) { o.triangle_count = 1500; }},
    {"LongName", with_files({"--triangle_count", "77"}), accepted, "",
     [](command_options& o) { o.triangle_count = 77; }},
    {"CountStopsAtLetters", with_files({"-t", "1500abc"}), accepted, "",
     [](command_options& o) { o.triangle_count = 1500; }},
    {"CountStopsAtPoint", with_files({"-t", "12.5"}), accepted, "",
     [](command_options& o) { o.triangle_count = 12; }},
    {"CountWithSpaceAndSign", with_files({"-t", " +42"}), accepted, "",
     [](command_options& o) { o.triangle_count = 42; }},
    {"NegativeCount", with_files({"-t", "-100"}), accepted, "",
     [](command_options& o) { o.triangle_count = -100; }},
    {"HugeCountSaturates", with_files({"-t", "99999999999"}), accepted, "",
     [](command_options& o) { o.triangle_count = INT_MAX; }},
    {"HugeNegativeCountSaturates", with_files({"-t", "-4294967296"}), accepted, "",
     [](command_options& o) { o.triangle_count = INT_MIN; }},
    {"Percent", with_files({"-t", "12.5%"}), accepted, "",
     [](command_options& o) {
         o.triangle_percent = 12.5f;
         o.use_triangle_percent = true;
     }},
    {"PercentStopsAtLetters", with_files({"-t", " 33.3xyz%"}), accepted, "",
     [](command_options& o) {
         o.triangle_percent = 33.3f;
         o.use_triangle_percent = true;
     }},
    {"PercentBeyondFloatSaturates", with_files({"-t", "1e300%"}), accepted, "",
     [](command_options& o) {
         o.triangle_percent = FLT_MAX;
         o.use_triangle_percent = true;
     }},
    {"PercentStaysOnAfterACount", with_files({"-t", "50%", "-t", "3000"}), accepted, "",
     [](command_options& o) {
         o.triangle_percent = 50.0f;
         o.use_triangle_percent = true;
         o.triangle_count = 3000;
     }},
    {"LaterPercentOverwrites", with_files({"-t", "20%", "-t", "30%"}), accepted, "",
     [](command_options& o) {
         o.triangle_percent = 30.0f;
         o.use_triangle_percent = true;
     }},
    {"ZeroPercent", with_files({"-t", "0%"}), 1,
     "-t or --triangle_count option requires a none zero percent as parameter.\n"},
    {"BarePercent", with_files({"-t", "%"}), 1,
     "-t or --triangle_count option requires a none zero percent as parameter.\n"},
    {"LettersPercent", with_files({"--triangle_count", "abc%"}), 1,
     "-t or --triangle_count option requires a none zero percent as parameter.\n"},
    {"NegativeZeroPercent", with_files({"-t", "-0.0%"}), 1,
     "-t or --triangle_count option requires a none zero percent as parameter.\n"},
    {"PercentTooSmallForAFloat", with_files({"-t", "1e-50%"}), 1,
     "-t or --triangle_count option requires a none zero percent as parameter.\n"},
    {"NotANumberPercent", with_files({"-t", "nan%"}), 1,
     "-t or --triangle_count option requires a none zero percent as parameter.\n"},
    {"InfinitePercent", with_files({"-t", "inf%"}), accepted, "",
     [](command_options& o) {
         o.triangle_percent = std::numeric_limits<float>::infinity();
         o.use_triangle_percent = true;
     }},
    {"ZeroCount", with_files({"-t", "0"}), 1,
     "-t or --triangle_count option requires a none zero number as parameter.\n"},
    {"LettersCount", with_files({"-t", "abc"}), 1,
     "-t or --triangle_count option requires a none zero number as parameter.\n"},
    {"EmptyCount", with_files({"-t", ""}), 1,
     "-t or --triangle_count option requires a none zero number as parameter.\n"},
    {"PercentNotLastIsACount", with_files({"-t", "50%x"}), accepted, "",
     [](command_options& o) { o.triangle_count = 50; }},
};
INSTANTIATE_TEST_SUITE_P(TriangleTarget, OptionScan, testing::ValuesIn(triangle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

const scan_case error_cases[] = {
    {"Percent", with_files({"-e", "5%"}), accepted, "",
     [](command_options& o) {
         o.error_percent = 5.0f;
         o.use_error_percent = true;
     }},
    {"LongName", with_files({"--error", "2.5%"}), accepted, "",
     [](command_options& o) {
         o.error_percent = 2.5f;
         o.use_error_percent = true;
     }},
    {"WithoutPercentChangesNothing", with_files({"-e", "5"}), accepted, ""},
    {"TextWithoutPercentChangesNothing", with_files({"-e", "0"}), accepted, ""},
    {"StaysOnAfterAPlainNumber", with_files({"-e", "7%", "-e", "3"}), accepted, "",
     [](command_options& o) {
         o.error_percent = 7.0f;
         o.use_error_percent = true;
     }},
    {"ZeroPercent", with_files({"-e", "0%"}), 1, "-e or --error option requires a none zero percent as parameter.\n"},
    {"TooSmallForAFloat", with_files({"-e", "-1e-46%"}), 1,
     "-e or --error option requires a none zero percent as parameter.\n"},
    {"NotANumberPercent", with_files({"-e", "NAN(1)%"}), 1,
     "-e or --error option requires a none zero percent as parameter.\n"},
    {"BarePercent", with_files({"--error", "%"}), 1,
     "-e or --error option requires a none zero percent as parameter.\n"},
};
INSTANTIATE_TEST_SUITE_P(ErrorTarget, OptionScan, testing::ValuesIn(error_cases),
                         [](const auto& info) { return std::string(info.param.name); });

const scan_case format_cases[] = {
    {"Six", with_files({"-f", "6"}), accepted, "", [](command_options& o) { o.output_format = 6; }},
    {"LongName", with_files({"--output_format", "1"}), accepted, "", [](command_options& o) { o.output_format = 1; }},
    {"TrailingLetters", with_files({"-f", "2x"}), accepted, "", [](command_options& o) { o.output_format = 2; }},
    {"LettersSelectZero", with_files({"-f", "5", "-f", "abc"}), accepted, ""},
    {"Seven", with_files({"-f", "7"}), 1, "-f or --output_format option requires a number of 0 to 6 as parameter.\n"},
    {"MinusOne", with_files({"-f", "-1"}), 1,
     "-f or --output_format option requires a number of 0 to 6 as parameter.\n"},
    {"TwoToThe32", with_files({"-f", "4294967296"}), 1,
     "-f or --output_format option requires a number of 0 to 6 as parameter.\n"},
    {"TwoToThe32PlusTwo", with_files({"-f", "4294967298"}), 1,
     "-f or --output_format option requires a number of 0 to 6 as parameter.\n"},
};
INSTANTIATE_TEST_SUITE_P(OutputFormat, OptionScan, testing::ValuesIn(format_cases),
                         [](const auto& info) { return std::string(info.param.name); });

const scan_case file_cases[] = {
    {"LongNames", {"--input", "a.fbx", "--output", "b.fbx", "--config", "p.txt"}, accepted, "",
     [](command_options& o) { o.config_file = "p.txt"; }},
    {"ParameterTakenWhateverItLooksLike", {"-i", "-o", "-o", "b.fbx"}, accepted, "",
     [](command_options& o) { o.input_file = "-o"; }},
    {"LaterFileWins", {"-i", "x.fbx", "-o", "b.fbx", "-i", "a.fbx"}, accepted, ""},
    {"NamesKeptExactly", {"-i", " a b.fbx ", "-o", "b.fbx", "-c", "Percent List.txt"}, accepted, "",
     [](command_options& o) {
         o.input_file = " a b.fbx ";
         o.config_file = "Percent List.txt";
     }},
    {"NoInput", {"-o", "b.fbx", "-t", "10"}, 1, "You must assign an input file name.\n"},
    {"EmptyInput", {"-i", "", "-o", "b.fbx"}, 1, "You must assign an input file name.\n"},
    {"NoOutput", {"-i", "a.fbx", "-t", "10"}, 1, "You must assign an output file name.\n"},
    {"NeitherReportsInputOnly", {"-t", "10", "-b", "y"}, 1, "You must assign an input file name.\n"},
    {"UpperCaseNameIsUnknown", {"-I", "a.fbx", "-o", "b.fbx"}, 1, "You must assign an input file name.\n"},
};
INSTANTIATE_TEST_SUITE_P(Files, OptionScan, testing::ValuesIn(file_cases),
                         [](const auto& info) { return std::string(info.param.name); });

const scan_case scan_order_cases[] = {
    {"UnknownOptionAndValueSkipped", with_files({"-x", "3"}), accepted, ""},
    {"UnknownBetweenOptions", {"-i", "a.fbx", "stray", "--input_file", "-o", "b.fbx", "-t", "9"}, accepted, "",
     [](command_options& o) { o.triangle_count = 9; }},
    {"ErrorStopsBeforeHelp", {"-b", "maybe", "-h", "x"}, 1,
     "-b or --protect_boundary option requires y or n as parameter.\n"},
    {"OnlyTheFirstErrorReported", with_files({"-f", "9", "-t", "0", "-b", "x"}), 1,
     "-f or --output_format option requires a number of 0 to 6 as parameter.\n"},
    {"OptionErrorBeforeMissingFiles", {"-t", "0", "-b", "y"}, 1,
     "-t or --triangle_count option requires a none zero number as parameter.\n"},
    {"LastOptionWithoutParameter", with_files({"-t"}), 1, "-t or --triangle_count option requires one parameter.\n"},
};
INSTANTIATE_TEST_SUITE_P(ScanOrder, OptionScan, testing::ValuesIn(scan_order_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every option that takes a parameter, given as the last argument under either name.
struct missing_parameter_case {
    const char* short_name;
    const char* long_name;
    const char* message;
};

class MissingParameter : public testing::TestWithParam<missing_parameter_case> {};

TEST_P(MissingParameter, ReportsTheOptionUnderEitherName)
{
    for (const char* option : {GetParam().short_name, GetParam().long_name}) {
        scan_run run;
        run_scan({"-i", "a.fbx", "-o", "b.fbx", option}, run);
        ASSERT_TRUE(std::holds_alternative<int>(run.result)) << option;
        EXPECT_EQ(std::get<int>(run.result), 1) << option;
        EXPECT_EQ(run.err.text(), std::string(GetParam().message) + "\n") << option;
        EXPECT_TRUE(run.err.all_flushed()) << option;
    }
}

const missing_parameter_case missing_parameter_cases[] = {
    {"-b", "--protect_boundary", "-b or --protect_boundary option requires one parameter."},
    {"-d", "--protect_detail", "-d or --protect_detail option requires one parameter."},
    {"-s", "--protect_symmetry", "-s or --protect_symmetry option requires one parameter."},
    {"-n", "--protect_normal", "-n or --protect_normal option requires one parameter."},
    {"-p", "--protect_shape", "-p or --protect_shape option requires one parameter."},
    {"-t", "--triangle_count", "-t or --triangle_count option requires one parameter."},
    {"-e", "--error", "-e or --error option requires one parameter."},
    {"-i", "--input", "-i or --input option requires one parameter."},
    {"-o", "--output", "-o or --output option requires one parameter."},
    {"-f", "--output_format", "-f or --output_format option requires one parameter."},
    {"-c", "--config", "-c or --config option requires one parameter."},
};
INSTANTIATE_TEST_SUITE_P(EveryOption, MissingParameter, testing::ValuesIn(missing_parameter_cases),
                         [](const auto& info) { return std::string(info.param.short_name + 1); });

TEST(OptionScanWithoutProgramName, ShowsTheUsageWithAnEmptyName)
{
    const char* argv[] = {nullptr};
    test::recording_stream err;
    const scan_result result = scan_command_line(0, argv, err);
    ASSERT_TRUE(std::holds_alternative<int>(result));
    EXPECT_EQ(std::get<int>(result), 1);
    EXPECT_EQ(err.text(), test::expected_usage(""));
}

}  // namespace
}  // namespace ostrel
