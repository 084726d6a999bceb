// Real files: every corpus file parses and survives a rewrite in every flavour.

#include "sdk/records/record.h"
#include "tests/sdk/records/sample_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace lodsdk::fbx {
namespace {

namespace fs = std::filesystem;
using testing::bytes_of;

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty vector,
// which the parser then refuses, so the tests still fail on it.
std::vector<std::uint8_t> read_file(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The corpus and its folder of older (5.x) files.
std::vector<fs::path> corpus_files()
{
    std::vector<fs::path> files;
    const fs::path dir(LODCMD_CORPUS_DIR);
    std::error_code ec;
    // Without a corpus folder the list stays empty, which makes the tests skip.
    if (!fs::is_directory(dir, ec)) return files;
    // The error_code overload gives an end iterator when a folder cannot be opened, so a corpus
    // without older adds nothing and does not throw.
    for (const fs::path& folder : {dir, dir / "older"})
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".fbx") files.push_back(e.path());
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// FBXHeaderExtension/FBXVersion, else the container's version.
std::uint32_t header_version(const Document& doc)
{
    const Record* header = doc.Find("FBXHeaderExtension");
    // A missing step, be it the header, FBXVersion or a value in it, falls back to the container's
    // version.
    const Record* version = header ? header->Find("FBXVersion") : nullptr;
    return version && !version->values.empty() ? static_cast<std::uint32_t>(version->values[0].ToInt()) : doc.version;
}

// GTEST_SKIP returns from the function it stands in, so this has to be a macro to end the test
// itself.
#define SKIP_WITHOUT_CORPUS(files)                                                   \
    if ((files).empty()) GTEST_SKIP() << "no corpus at " << LODCMD_CORPUS_DIR

// 5.x files keep their models at the top level, and binary ones are 3000 containers.
TEST(Corpus, EveryFileParsesWithTheVersionAndEncodingOfItsName)
{
    const auto files = corpus_files();
    SKIP_WITHOUT_CORPUS(files);
    // A name such as maya_auto_clamp_7100_binary.fbx gives 7100 and binary.
    const std::regex pattern(R"(_(\d{4})_(ascii|binary))");
    for (const fs::path& file : files) {
        Document doc;
        std::string error;
        ASSERT_TRUE(ParseDocument(read_file(file), doc, error)) << file << ": " << error;
        std::smatch m;
        // Kept in a variable because the match refers into the string.
        const std::string name = file.filename().string();
        ASSERT_TRUE(std::regex_search(name, m, pattern)) << name;
        const auto version = static_cast<std::uint32_t>(std::stoul(m[1]));
        const bool older = version < 6000;
        EXPECT_EQ(doc.Find(older ? "Model" : "Objects") != nullptr, true) << file;
        EXPECT_EQ(header_version(doc), version) << name;
        EXPECT_EQ(doc.version, older && !doc.ascii ? 3000u : version) << name;
        EXPECT_EQ(doc.ascii, m[2] == "ascii") << name;
    }
}

TEST(Corpus, RewriteInTheSameFlavourGivesTheSameRecords)
{
    const auto files = corpus_files();
    SKIP_WITHOUT_CORPUS(files);
    for (const fs::path& file : files) {
        Document doc, back;
        std::string error;
        ASSERT_TRUE(ParseDocument(read_file(file), doc, error)) << file << ": " << error;
        if (doc.ascii) {
            ASSERT_TRUE(ParseDocument(bytes_of(WriteAscii(doc, doc.version)), back, error)) << file << ": " << error;
        } else {
            // doc.version is the container's version, so a 3000 file is written as 3000 again and
            // not as the 5.x version of its header.
            ASSERT_TRUE(ParseDocument(WriteBinary(doc, doc.version), back, error)) << file << ": " << error;
        }
        // 5.x files lack the top-level Creator the binary writer adds, and their ASCII form
        // carries the CreationTime and Creator the ASCII writer leaves out.
        if (header_version(doc) < 6000)
            EXPECT_EQ(testing::strip_binary_only(back).records, testing::strip_binary_only(doc).records) << file;
        else
            EXPECT_EQ(back.records, doc.records) << file;
    }
}

TEST(Corpus, RewritesInAllFourFlavoursParseBack)
{
    const auto files = corpus_files();
    SKIP_WITHOUT_CORPUS(files);
    for (const fs::path& file : files) {
        Document doc;
        std::string error;
        ASSERT_TRUE(ParseDocument(read_file(file), doc, error)) << file << ": " << error;
        // The binary writer adds records of its own, so both sides are stripped before comparison.
        const Document plain = testing::strip_binary_only(doc);
        for (std::uint32_t version : {7300u, 6100u}) {
            Document from_binary, from_ascii;
            ASSERT_TRUE(ParseDocument(WriteBinary(doc, version), from_binary, error)) << file << version << error;
            const std::string text = WriteAscii(doc, version);
            ASSERT_TRUE(ParseDocument(bytes_of(text), from_ascii, error)) << file << version << error;
            EXPECT_EQ(from_binary.version, version);
            // WriteAscii keeps the FBXVersion of the document's header: a 7100 file written at
            // 7300 reads back as 7100.
            EXPECT_EQ(from_ascii.version, doc.Find("FBXHeaderExtension") ? header_version(doc) : version)
                << "ASCII reads FBXHeaderExtension/FBXVersion first";
            // Below 7000 arrays are written as runs of single values, so the expectation is
            // flattened the same way.
            const Document expected = version < 7000 ? testing::with_arrays_as_runs(plain) : plain;
            EXPECT_EQ(testing::strip_binary_only(from_binary).records, expected.records) << file << version;
            // The ASCII records are not held against the source; writing them again must give the
            // same text.
            EXPECT_EQ(WriteAscii(from_ascii, version), text) << file << version << ": ASCII is stable after one pass";
        }
    }
}

// Files without compressed arrays come out byte for byte as the vendor wrote them,
// including FileId, footer and the 6.1 appended block.
TEST(Corpus, VendorFilesWithRawArraysRewriteByteForByte)
{
    const auto files = corpus_files();
    SKIP_WITHOUT_CORPUS(files);
    for (const char* name : {"maya_game_sausage_6100_binary_wiggle.fbx", "maya_auto_clamp_7100_binary.fbx",
                             "maya_uv_and_color_sets_6100_binary.fbx"}) {
        const fs::path file = fs::path(LODCMD_CORPUS_DIR) / name;
        // A corpus without one of these files still passes.
        if (!fs::exists(file)) continue;
        const std::vector<std::uint8_t> original = read_file(file);
        Document doc;
        std::string error;
        ASSERT_TRUE(ParseDocument(original, doc, error)) << error;
        // The whole vector is compared as one bool, so a failure prints the name and not the
        // bytes.
        EXPECT_TRUE(WriteBinary(doc, doc.version) == original) << name;
    }
}

}  // namespace
}  // namespace lodsdk::fbx
