// The layer elements a rebuilt mesh carries over from the loaded meshes: every set by
// its place and name, each rebuilt item with the value of the corner it stands for.

#include <gtest/gtest.h>

#include "tests/body/write_back_fixture.h"

namespace lodcmd_test {
namespace {

using namespace lodsdk;
using ostrel::body;
using E = FbxLayerElement;

constexpr auto by_corner = E::eByPolygonVertex;
constexpr auto by_point = E::eByControlPoint;
constexpr auto by_polygon = E::eByPolygon;

template <class T>
using typed = FbxLayerElementTemplate<T>;

// The value an element gives a corner of its mesh.
template <class T>
T value_at(const typed<T>& element, const FbxMesh& mesh, int corner)
{
    switch (element.GetMappingMode()) {
    case by_point: return element.GetItem(mesh.GetPolygonVertices()[corner]);
    case by_polygon: return element.GetItem(corner / 3);
    case E::eAllSame: return element.GetItem(0);
    default: return element.GetItem(corner);
    }
}

// Fills an element with `count` items, item i taking make(i), directly or through an
// index array that reverses them.
template <class T, class Make>
void fill(typed<T>& element, E::EMappingMode mapping, E::EReferenceMode reference, int count, Make make)
{
    element.SetMappingMode(mapping);
    element.SetReferenceMode(reference);
    for (int i = 0; i < count; ++i)
        element.GetDirectArray().Add(make(i));
    for (int i = 0; reference == E::eIndexToDirect && i < count; ++i)
        element.GetIndexArray().Add(count - 1 - i);
}

class CarriedLayers : public write_back_fixture {
protected:
    // Every item of the rebuilt element gives the value of the loaded element at the
    // loaded corner it stands for; `sources` lists those corners, one per rebuilt corner.
    template <class T>
    static void expect_values(const FbxMesh& rebuilt, E::EType type, int position, const FbxMesh& loaded,
                              const std::vector<int>& sources)
    {
        const auto* out = dynamic_cast<const typed<T>*>(rebuilt.GetElementOfType(type, position));
        const auto* in = dynamic_cast<const typed<T>*>(loaded.GetElementOfType(type, position));
        ASSERT_NE(out, nullptr) << type << " " << position;
        ASSERT_NE(in, nullptr);
        ASSERT_EQ(rebuilt.GetPolygonVertexCount(), static_cast<int>(sources.size()));
        for (std::size_t k = 0; k < sources.size(); ++k)
            EXPECT_EQ(value_at(*out, rebuilt, static_cast<int>(k)), value_at(*in, loaded, sources[k]))
                << type << " " << position << " corner " << k;
    }

    static std::vector<std::string> names_of(const FbxMesh& mesh, E::EType type)
    {
        std::vector<std::string> names;
        for (int i = 0; i < mesh.GetElementCountOfType(type); ++i)
            names.emplace_back(mesh.GetElementOfType(type, i)->GetName());
        return names;
    }
};

// A quad carrying every per-corner kind in several mappings: normals with a hard edge
// (corners 0 and 3 share a point but not a normal), binormals and tangents, three UV
// sets (the second unnamed) and two colour sets.
FbxMesh* dressed_quad(sdk_scene_fixture& f, FbxNode* node)
{
    FbxMesh* mesh = f.add_mesh(node, quad_points, quad_corners);
    fill(*mesh->CreateElementNormal(), by_corner, E::eDirect, 6, [](int i) { return FbxVector4(i == 3, i != 3, 0, 1); });
    fill(*mesh->CreateElementBinormal(), by_point, E::eDirect, 4, [](int i) { return FbxVector4(0, 0, i, 1); });
    fill(*mesh->CreateElementTangent(), by_corner, E::eIndexToDirect, 6, [](int i) { return FbxVector4(i, 0, 0, 1); });
    fill(*mesh->CreateElementUV("UVA"), by_corner, E::eIndexToDirect, 6, [](int i) { return FbxVector2(i, 0.5); });
    fill(*mesh->CreateElementUV(""), by_point, E::eDirect, 4, [](int i) { return FbxVector2(0.25, i); });
    fill(*mesh->CreateElementUV("third", E::eTextureBump), by_corner, E::eDirect, 6,
         [](int i) { return FbxVector2(i, i); });
    fill(*mesh->CreateElementVertexColor(), by_point, E::eIndexToDirect, 4,
         [](int i) { return FbxColor(i / 4.0, 0, 1, 1); });
    FbxLayerElementVertexColor* second = mesh->CreateElementVertexColor();
    second->SetName("ColorB");
    fill(*second, by_corner, E::eDirect, 6, [](int i) { return FbxColor(0, i / 6.0, 0, 0.5); });
    mesh->GetElementVertexColor(0)->SetName("ColorA");
    return mesh;
}

TEST_F(CarriedLayers, EverySetKeepsItsPlaceNameAndChannel)
{
    FbxNode* node = add_node("quad");
    dressed_quad(*this, node);
    body& b = make_body(node);
    at_full_detail(b);
    const FbxMesh* mesh = write_back(b, "quad");
    EXPECT_EQ(names_of(*mesh, E::eUV), (std::vector<std::string>{"UVA", "diffuseuv2", "third"}));
    EXPECT_EQ(names_of(*mesh, E::eVertexColor), (std::vector<std::string>{"ColorA", "ColorB"}));
    EXPECT_EQ(mesh->GetElementNormalCount(), 1);
    EXPECT_EQ(mesh->GetElementBinormalCount(), 1);
    EXPECT_EQ(mesh->GetElementTangentCount(), 1);
    EXPECT_EQ(mesh->GetElementUV("third")->GetTextureType(), E::eTextureBump);
    EXPECT_EQ(mesh->GetElementUV("UVA")->GetMappingMode(), by_corner);
    EXPECT_EQ(mesh->GetElementUV("UVA")->GetReferenceMode(), E::eIndexToDirect);
    // Layer n holds set n of each kind, as the loaded mesh's did.
    EXPECT_EQ(mesh->GetLayer(1)->GetUVs(), mesh->GetElementUV("diffuseuv2"));
}

TEST_F(CarriedLayers, RebuiltCornersTakeTheValuesOfTheCornersTheyStandFor)
{
    FbxNode* node = add_node("quad");
    const FbxMesh* loaded = dressed_quad(*this, node);
    body& b = make_body(node);
    // The second triangle first, then the first with its corners turned.
    with_current(b, {6, 3, 4, 5, 1, 2, 0});
    const FbxMesh* mesh = write_back(b, "quad");
    const std::vector<int> sources = {3, 4, 5, 1, 2, 0};
    expect_values<FbxVector4>(*mesh, E::eNormal, 0, *loaded, sources);
    expect_values<FbxVector4>(*mesh, E::eBinormal, 0, *loaded, sources);
    expect_values<FbxVector4>(*mesh, E::eTangent, 0, *loaded, sources);
    for (int set = 0; set < 3; ++set)
        expect_values<FbxVector2>(*mesh, E::eUV, set, *loaded, sources);
    for (int set = 0; set < 2; ++set)
        expect_values<FbxColor>(*mesh, E::eVertexColor, set, *loaded, sources);
    // Corners 0 and 3 stay one control point with two normals: the hard edge stays.
    EXPECT_EQ(mesh->GetPolygonVertices()[0], mesh->GetPolygonVertices()[5]);
    EXPECT_NE(value_at(*mesh->GetElementNormal(0), *mesh, 0), value_at(*mesh->GetElementNormal(0), *mesh, 5));
}

TEST_F(CarriedLayers, DistinctValuesAreStoredOnceBehindOneIndexPerCorner)
{
    FbxNode* node = add_node("quad");
    FbxMesh* loaded = add_mesh(node, quad_points, quad_corners);
    const std::vector<FbxVector2> seams = {{0, 0}, {1, 0}, {1, 1}, {0.5, 0.5}, {1, 1}, {0, 1}};
    fill(*loaded->CreateElementUV("seams"), by_corner, E::eDirect, 6, [&](int i) { return seams[i]; });
    body& b = make_body(node);
    at_full_detail(b);
    const FbxLayerElementUV* uv = write_back(b, "quad")->GetElementUV("seams");
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->GetDirectArray().GetCount(), 5);
    EXPECT_EQ(uv->GetIndexArray().Values(), (std::vector<int>{0, 1, 2, 3, 2, 4}));
    EXPECT_EQ(uv->GetDirectArray().GetAt(3), FbxVector2(0.5, 0.5));
}

// Two meshes of one node, each one triangle over its own points.
class CarriedAcrossMeshes : public CarriedLayers {
protected:
    FbxNode* two_meshes()
    {
        FbxNode* node = add_node("parts");
        parts = add_parts(node, 2);
        // Blend shapes on the first mesh alone keep the two apart after the rebuild.
        add_blend_shape(parts[0], 1);
        return node;
    }
    std::vector<FbxMesh*> parts;
};

TEST_F(CarriedAcrossMeshes, ACornerOfAnotherMeshBringsThatMeshsValueOrANeutralOne)
{
    FbxNode* node = two_meshes();
    fill(*parts[0]->CreateElementUV("map"), by_corner, E::eDirect, 3, [](int i) { return FbxVector2(i, 0); });
    fill(*parts[0]->CreateElementVertexColor(), by_corner, E::eDirect, 3, [](int) { return FbxColor(0, 0, 0, 0); });
    fill(*parts[1]->CreateElementUV("map"), by_corner, E::eDirect, 3, [](int i) { return FbxVector2(i, 7); });
    body& b = make_body(node);
    // The first mesh's triangle takes the second mesh's corner 4 for its corner 1.
    with_current(b, {3, 0, 4, 2, 3, 3, 4, 5});
    write_back(b, "parts");
    const FbxMesh& first = *bound[0].cloned_mesh;
    EXPECT_EQ(value_at(*first.GetElementUV(0), first, 1), FbxVector2(1, 7));
    EXPECT_EQ(value_at(*first.GetElementUV(0), first, 2), FbxVector2(2, 0));
    const FbxMesh& second = *bound[1].cloned_mesh;
    ASSERT_EQ(second.GetElementVertexColorCount(), 1);  // every rebuilt mesh of a body carries the same sets
    EXPECT_EQ(value_at(*second.GetElementVertexColor(0), second, 0), FbxColor(1, 1, 1, 1));
}

TEST_F(CarriedAcrossMeshes, NormalsOnlySomeMeshesHaveAreNotCarried)
{
    FbxNode* node = two_meshes();
    fill(*parts[0]->CreateElementNormal(), by_corner, E::eDirect, 3, [](int) { return FbxVector4(0, 0, 1); });
    body& b = make_body(node);
    at_full_detail(b);
    write_back(b, "parts");
    EXPECT_EQ(bound[0].cloned_mesh->GetElementNormalCount(), 0);
    EXPECT_EQ(bound[1].cloned_mesh->GetElementNormalCount(), 0);
}

TEST_F(CarriedLayers, PolygonSetsFollowTheirTrianglesAndPointSetsTheirPoints)
{
    FbxNode* node = add_node("quad");
    FbxMesh* loaded = add_mesh(node, quad_points, quad_corners);
    fill(*loaded->CreateElementSmoothing(), by_polygon, E::eDirect, 2, [](int i) { return 4 + i; });
    fill(*loaded->CreateElementPolygonGroup(), by_polygon, E::eDirect, 2, [](int i) { return 10 * i; });
    fill(*loaded->CreateElementHole(), E::eAllSame, E::eDirect, 1, [](int) { return true; });
    fill(*loaded->CreateElementVertexCrease(), by_point, E::eDirect, 4, [](int i) { return 0.25 * i; });
    body& b = make_body(node);
    with_current(b, {6, 3, 4, 5, 0, 1, 2});
    const FbxMesh* mesh = write_back(b, "quad");
    ASSERT_EQ(mesh->GetElementSmoothingCount(), 1);
    EXPECT_EQ(mesh->GetElementSmoothing(0)->GetMappingMode(), by_polygon);
    EXPECT_EQ(mesh->GetElementSmoothing(0)->GetDirectArray().Values(), (std::vector<int>{5, 4}));
    EXPECT_EQ(mesh->GetElementPolygonGroup(0)->GetDirectArray().Values(), (std::vector<int>{10, 0}));
    EXPECT_EQ(mesh->GetElementHole(0)->GetDirectArray().Values(), (std::vector<bool>{true, true}));
    // Rebuilt points in order of first use: loaded points 0, 2, 3, 1.
    ASSERT_EQ(mesh->GetElementVertexCreaseCount(), 1);
    EXPECT_EQ(mesh->GetElementVertexCrease(0)->GetMappingMode(), by_point);
    EXPECT_EQ(mesh->GetElementVertexCrease(0)->GetDirectArray().Values(), (std::vector<double>{0, 0.5, 0.75, 0.25}));
    // Nothing is mapped by edge, so the mesh needs no edge list.
    EXPECT_EQ(mesh->GetMeshEdgeCount(), 0);
}

TEST_F(CarriedLayers, EdgeSetsFollowTheEdgeBetweenTheSamePointsAndNewEdgesGetANeutralValue)
{
    FbxNode* node = add_node("quad");
    FbxMesh* loaded = add_mesh(node, quad_points, quad_corners);
    // The quad's edges in corner order: 0-1, 1-2, 2-0, 2-3, 3-0.
    fill(*loaded->CreateElementEdgeCrease(), E::eByEdge, E::eDirect, 5, [](int i) { return 0.125 * (i + 1); });
    fill(*loaded->CreateElementSmoothing(), E::eByEdge, E::eDirect, 5, [](int) { return 0; });
    body& b = make_body(node);
    with_current(b, {6, 3, 4, 5, 0, 1, 2});
    const FbxMesh* mesh = write_back(b, "quad");
    // Rebuilt points 0, 2, 3, 1 of the loaded mesh; edges 0-2, 2-3, 3-0, 0-1, 1-2.
    EXPECT_EQ(mesh->EdgeCorners(), (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(mesh->GetElementEdgeCreaseCount(), 1);
    EXPECT_EQ(mesh->GetElementEdgeCrease(0)->GetMappingMode(), E::eByEdge);
    EXPECT_EQ(mesh->GetElementEdgeCrease(0)->GetDirectArray().Values(), (std::vector<double>{0.375, 0.5, 0.625, 0.125, 0.25}));
    // A collapse leaves the edge 1-3, which the loaded mesh does not have: smooth, uncreased.
    with_current(b, {3, 0, 1, 5});
    drop_clone();
    const FbxMesh* reduced = write_back(b, "quad");
    EXPECT_EQ(reduced->GetElementEdgeCrease(0)->GetDirectArray().Values(), (std::vector<double>{0.125, 0, 0.625}));
    EXPECT_EQ(reduced->GetElementSmoothing(0)->GetDirectArray().Values(), (std::vector<int>{0, 1, 0}));
}

}  // namespace
}  // namespace lodcmd_test
