// Decoding of mesh topology, layer elements and deformer arrays, checked against the
// mesh they belong to.
#include <gtest/gtest.h>

#include "sdk/fbx/import/deformer_data.h"
#include "sdk/fbx/import/layer_element_data.h"
#include "sdk/fbx/import/mesh_topology.h"
#include "tests/sdk/fbx/import/document_builder.h"

namespace lodsdk::fbx {
namespace {

using test::make_record;

TEST(MeshTopology, SplitsPolygonsAtTheirEndMarkers) {
    MeshTopology t;
    std::string problem;
    // A triangle, a quad and a pentagon; the last polygon has no end marker.
    std::vector<std::int32_t> pvi = {0, 1, ~2, 0, 2, 3, ~4, 4, 3, 5, 6, 1};
    ASSERT_TRUE(DecodePolygons(pvi, 7, t, problem)) << problem;
    EXPECT_EQ(t.corners, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3, 4, 4, 3, 5, 6, 1}));
    EXPECT_EQ(t.polygonStarts, (std::vector<std::int32_t>{0, 3, 7, 12}));
    EXPECT_EQ(t.PolygonCount(), 3u);
}

TEST(MeshTopology, RejectsCornersThatNameNoControlPoint) {
    MeshTopology t;
    std::string problem;
    for (std::vector<std::int32_t> pvi : {std::vector<std::int32_t>{0, 1, ~3}, std::vector<std::int32_t>{0, 7, ~1},
                                          std::vector<std::int32_t>{0, 1, -2147483647 - 1}}) {
        EXPECT_FALSE(DecodePolygons(pvi, 3, t, problem));
        EXPECT_NE(problem.find("control point"), std::string::npos);
    }
    EXPECT_TRUE(DecodePolygons({}, 0, t, problem));
    EXPECT_EQ(t.PolygonCount(), 0u);
}

TEST(MeshTopology, KeepsEdgesOnlyWhenEveryEntryNamesACorner) {
    MeshTopology t;
    std::string problem;
    ASSERT_TRUE(DecodePolygons(std::vector<std::int32_t>{0, 1, ~2}, 3, t, problem));
    EXPECT_TRUE(DecodeEdges(std::vector<std::int32_t>{0, 1, 2}, t));
    EXPECT_EQ(t.edges.size(), 3u);
    EXPECT_FALSE(DecodeEdges(std::vector<std::int32_t>{0, 3}, t));
    EXPECT_TRUE(t.edges.empty());
}

// Two triangles sharing an edge: 4 control points, 6 corners, 2 polygons, 5 edges.
class LayerElements : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(DecodePolygons(std::vector<std::int32_t>{0, 1, ~2, 2, 1, ~3}, 4, topology, problem));
        ASSERT_TRUE(DecodeEdges(std::vector<std::int32_t>{0, 1, 2, 4, 5}, topology));
    }
    Record element(const char* kind, const char* mapping, const char* reference, Record data,
                   const Record* index = nullptr) {
        test::DocumentBuilder b(7400, false);
        return b.layer_element(kind, 0, "set", mapping, reference, std::move(data), index);
    }
    MeshTopology topology;
};

struct LayerCase {
    const char* name;
    const char* mapping;
    const char* reference;
    std::size_t values;    // items in the data array
    int index_entries;     // -1: no index array
    int bad_index;         // value of the last index entry (-100: left at 0)
    bool usable;
};

class LayerElementCases : public LayerElements, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerElementCases, AcceptsOnlyWhatTheMappingCanUse) {
    const LayerCase& c = GetParam();
    std::vector<double> data(c.values * 2, 0.5);
    Record index_record;
    const Record* index = nullptr;
    if (c.index_entries >= 0) {
        std::vector<std::int32_t> idx(static_cast<std::size_t>(c.index_entries), 0);
        if (c.bad_index != -100 && !idx.empty()) idx.back() = c.bad_index;
        index_record = make_record("UVIndex", {Value::Int32Array(idx)});
        index = &index_record;
    }
    Record e = element("LayerElementUV", c.mapping, c.reference, make_record("UV", {Value::Float64Array(data)}), index);
    LayerElementData out;
    std::string problem;
    EXPECT_EQ(DecodeLayerElement(e, *FindLayerKind("LayerElementUV"), topology, 4, out, problem), c.usable)
        << problem;
    if (c.usable) {
        EXPECT_EQ(out.name, "set");
        EXPECT_EQ(out.reference, c.index_entries >= 0 ? LayerReference::IndexToDirect : LayerReference::Direct);
        if (c.index_entries >= 0) {
            EXPECT_EQ(out.index.size(), MappedItemCount(out.mapping, topology, 4));   // extra entries dropped
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LayerElementCases,
    ::testing::Values(LayerCase{"by_corner_direct", "ByPolygonVertex", "Direct", 6, -1, -100, true},
                      LayerCase{"by_corner_direct_short", "ByPolygonVertex", "Direct", 5, -1, -100, false},
                      LayerCase{"by_corner_indexed", "ByPolygonVertex", "IndexToDirect", 2, 6, -100, true},
                      LayerCase{"by_corner_index_longer", "ByPolygonVertex", "IndexToDirect", 2, 9, -100, true},
                      LayerCase{"by_corner_index_short", "ByPolygonVertex", "IndexToDirect", 2, 5, -100, false},
                      LayerCase{"index_past_the_data", "ByPolygonVertex", "IndexToDirect", 2, 6, 2, false},
                      LayerCase{"negative_index", "ByPolygonVertex", "IndexToDirect", 2, 6, -1, false},
                      LayerCase{"index_without_reference_text", "ByPolygonVertex", "Direct", 2, 6, -100, true},
                      LayerCase{"legacy_index_spelling", "ByPolygonVertex", "Index", 1, 6, -100, true},
                      LayerCase{"by_vertice", "ByVertice", "Direct", 4, -1, -100, true},
                      LayerCase{"by_vertex_spelling", "ByVertex", "Direct", 4, -1, -100, true},
                      LayerCase{"by_polygon", "ByPolygon", "Direct", 2, -1, -100, true},
                      LayerCase{"by_edge", "ByEdge", "Direct", 5, -1, -100, true},
                      LayerCase{"all_same", "AllSame", "Direct", 1, -1, -100, true},
                      LayerCase{"unknown_mapping", "ByWhatever", "Direct", 6, -1, -100, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerElements, DropsElementsWithoutDataOrEdges) {
    LayerElementData out;
    std::string problem;
    Record no_data = element("LayerElementNormal", "ByPolygonVertex", "Direct", make_record("Other"));
    EXPECT_FALSE(DecodeLayerElement(no_data, *FindLayerKind("LayerElementNormal"), topology, 4, out, problem));
    MeshTopology without_edges = topology;
    without_edges.edges.clear();
    Record smoothing = element("LayerElementSmoothing", "ByEdge", "Direct",
                               make_record("Smoothing", {Value::Int32Array({1, 1, 0, 1, 1})}));
    EXPECT_FALSE(DecodeLayerElement(smoothing, *FindLayerKind("LayerElementSmoothing"), without_edges, 4, out, problem));
    EXPECT_TRUE(DecodeLayerElement(smoothing, *FindLayerKind("LayerElementSmoothing"), topology, 4, out, problem));
    Record ragged = element("LayerElementNormal", "ByPolygonVertex", "Direct",
                            make_record("Normals", {Value::Float64Array(std::vector<double>(17, 0.0))}));
    EXPECT_FALSE(DecodeLayerElement(ragged, *FindLayerKind("LayerElementNormal"), topology, 4, out, problem));
}

TEST_F(LayerElements, ReadsMaterialSlotsAndNormalWeights) {
    LayerElementData out;
    std::string problem;
    Record materials = element("LayerElementMaterial", "ByPolygon", "IndexToDirect",
                               make_record("Materials", {Value::Int32Array({1, 0})}));
    ASSERT_TRUE(DecodeLayerElement(materials, *FindLayerKind("LayerElementMaterial"), topology, 4, out, problem));
    EXPECT_EQ(out.reference, LayerReference::IndexToDirect);
    EXPECT_EQ(out.direct, (std::vector<double>{1, 0}));

    Record normals = element("LayerElementNormal", "ByVertice", "Direct",
                             make_record("Normals", {Value::Float64Array(std::vector<double>(12, 1.0))}));
    normals.children.push_back(make_record("NormalsW", {Value::Float64Array({1, 1, 1, -1})}));
    ASSERT_TRUE(DecodeLayerElement(normals, *FindLayerKind("LayerElementNormal"), topology, 4, out, problem));
    EXPECT_EQ(out.w, (std::vector<double>{1, 1, 1, -1}));
}

TEST(DeformerData, ChecksClusterListsAgainstTheControlPoints) {
    Record cluster = make_record("Deformer", {}, {make_record("Indexes", {Value::Int32Array({0, 2})}),
                                                  make_record("Weights", {Value::Float64Array({0.25, 1})})});
    std::vector<double> m(16, 0.0);
    m[0] = m[5] = m[10] = m[15] = 1;
    m[12] = 3;
    cluster.children.push_back(make_record("TransformLink", {Value::Float64Array(m)}));
    ClusterData out;
    std::string problem;
    ASSERT_TRUE(DecodeCluster(cluster, 3, out, problem)) << problem;
    EXPECT_EQ(out.indices, (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(out.hasTransformLink);
    EXPECT_FALSE(out.hasTransform);
    EXPECT_EQ(out.transformLink[12], 3);

    EXPECT_FALSE(DecodeCluster(cluster, 2, out, problem));   // index 2 names nothing
    Record lying = cluster;
    lying.children[1] = make_record("Weights", {Value::Float64Array({0.25})});
    EXPECT_FALSE(DecodeCluster(lying, 3, out, problem));
    Record short_matrix = cluster;
    short_matrix.children[2] = make_record("TransformLink", {Value::Float64Array({1, 2, 3})});
    EXPECT_FALSE(DecodeCluster(short_matrix, 3, out, problem));
    EXPECT_TRUE(DecodeCluster(make_record("Deformer"), 0, out, problem));   // a bone without influence
}

TEST(DeformerData, ChecksShapeListsAgainstTheControlPoints) {
    Record shape = make_record("Shape", {}, {make_record("Indexes", {Value::Int32Array({1})}),
                                             make_record("Vertices", {Value::Float64Array({0, 1, 0})}),
                                             make_record("Normals", {Value::Float64Array({0, 0})})});
    ShapeData out;
    std::string problem;
    ASSERT_TRUE(DecodeShape(shape, 2, out, problem)) << problem;
    EXPECT_EQ(out.deltas, (std::vector<double>{0, 1, 0}));
    EXPECT_TRUE(out.normalDeltas.empty());   // wrong length: left out
    EXPECT_FALSE(DecodeShape(shape, 1, out, problem));
    shape.children[1] = make_record("Vertices", {Value::Float64Array({0, 1})});
    EXPECT_FALSE(DecodeShape(shape, 2, out, problem));
}

}  // namespace
}  // namespace lodsdk::fbx
