// Binary files whose writer left the EndOffset of nested records at zero read as the
// same record tree; a top-level record needs its end offset. (A record of zero offset
// followed at its level by a block of zero offset is ambiguous in the bytes: the first
// takes the null record.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sdk/records/record.h"
#include "tests/sdk/records/record_walk.h"
#include "tests/sdk/records/sample_document.h"

namespace lodsdk::fbx {
namespace {

enum class Which { ValueOnly, Block, Any };

struct ZeroCase {
    const char* name;
    std::uint32_t version;
    std::vector<std::string> records;   // names whose end offset is cleared
    Which which;
};

void PrintTo(const ZeroCase& c, std::ostream* out) { *out << c.name; }

// The written bytes with the end offsets of the chosen nested records cleared.
std::vector<std::uint8_t> cleared(const std::vector<std::uint8_t>& bytes, const ZeroCase& c, int& count) {
    std::vector<std::uint8_t> out = bytes;
    count = 0;
    for (const testing::RecordPlace& p : testing::record_places(bytes)) {
        const bool named = std::find(c.records.begin(), c.records.end(), p.name) != c.records.end();
        const bool kind = c.which == Which::Any || (c.which == Which::Block) == p.has_children;
        if (p.depth > 0 && named && kind) {
            testing::clear_end_offset(out, p.at);
            ++count;
        }
    }
    return out;
}

class ZeroEndOffset : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroEndOffset, NestedRecordsReadAsTheSameTree) {
    const ZeroCase& c = GetParam();
    Document written = testing::minimal_scene(c.version, false);
    if (c.version < 7000) written = testing::with_arrays_as_runs(written);
    const std::vector<std::uint8_t> bytes = WriteBinary(written, c.version);
    Document expected;
    std::string error;
    ASSERT_TRUE(ParseDocument(bytes, expected, error)) << error;

    int count = 0;
    const std::vector<std::uint8_t> zeroed = cleared(bytes, c, count);
    ASSERT_GT(count, 0) << "no record cleared";
    Document read;
    ASSERT_TRUE(ParseDocument(zeroed, read, error)) << error;
    EXPECT_EQ(read.records, expected.records);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ZeroEndOffset,
    ::testing::Values(
        ZeroCase{"header_values_7400", 7400, {"FBXVersion", "Creator"}, Which::ValueOnly},
        ZeroCase{"properties_7400", 7400, {"P"}, Which::ValueOnly},
        ZeroCase{"arrays_7400", 7400, {"Vertices", "PolygonVertexIndex", "Normals"}, Which::ValueOnly},
        ZeroCase{"blocks_7400", 7400, {"CreationTimeStamp", "Properties70", "LayerElementNormal"}, Which::Block},
        ZeroCase{"object_blocks_7400", 7400, {"Geometry", "Model"}, Which::Block},
        ZeroCase{"last_child_7400", 7400, {"Culling", "Millisecond"}, Which::ValueOnly},
        ZeroCase{"blocks_of_values_7500", 7500, {"P", "Properties70", "Year", "CreationTimeStamp"}, Which::Any},
        ZeroCase{"runs_6100", 6100, {"Vertices", "Normals", "P", "Properties70"}, Which::Any}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZeroEndOffsetAtTopLevel, IsRefusedWithItsPlace) {
    const std::vector<std::uint8_t> bytes = WriteBinary(testing::minimal_scene(7400, false), 7400);
    std::vector<std::uint8_t> zeroed = bytes;
    std::size_t objects_at = 0;
    for (const testing::RecordPlace& p : testing::record_places(bytes))
        if (p.depth == 0 && p.name == "Objects") objects_at = p.at;
    ASSERT_GT(objects_at, 0u);
    testing::clear_end_offset(zeroed, objects_at);
    Document read;
    std::string error;
    EXPECT_FALSE(ParseDocument(zeroed, read, error));
    EXPECT_EQ(error, "binary FBX: top-level record without an end offset at byte " + std::to_string(objects_at));
}

}  // namespace
}  // namespace lodsdk::fbx
