// Saving a scene: the pre-order pairing of clone nodes with bodies, bind poses, the
// loaded scene left as it was, repeatable output, failures, and a round trip through
// the FBX binary writer and our importer.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/clone_write_back.h"
#include "engine/myfbxutility.h"
#include "engine/scene.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/io/fbximporter.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"

namespace {

using namespace lodsdk;

constexpr const char* fbx_binary = "FBX binary (*.fbx)";
constexpr const char* fbx_ascii = "FBX ascii (*.fbx)";

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An FBX ASCII file without the lines of its creation stamp, which tell only when it was written.
std::string without_stamp(const std::string& text)
{
    static const char* const stamp_keys[] = {"Year:", "Month:", "Day:", "Hour:", "Minute:", "Second:",
                                             "Millisecond:", "CreationTime:", "FileId:"};
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        bool stamp = false;
        for (const char* key : stamp_keys)
            stamp = stamp || line.find(key) != std::string::npos;
        if (!stamp)
            kept += line + "\n";
    }
    return kept;
}

// A grid of size x size quads (two triangles each) in the z = 0 plane at x offset `at`.
FbxMesh* add_grid(FbxScene* scene, FbxNode* node, int size, double at)
{
    FbxMesh* mesh = FbxMesh::Create(scene, "");
    mesh->InitControlPoints((size + 1) * (size + 1));
    for (int y = 0; y <= size; ++y)
        for (int x = 0; x <= size; ++x)
            mesh->SetControlPointAt(FbxVector4(at + x, y, 0), y * (size + 1) + x);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int a = y * (size + 1) + x;
            const int quad[2][3] = {{a, a + 1, a + size + 2}, {a, a + size + 2, a + size + 1}};
            for (const auto& t : quad) {
                mesh->BeginPolygon();
                for (int k : t)
                    mesh->AddPolygon(k);
                mesh->EndPolygon();
            }
        }
    }
    FbxLayerElementUV* uv = mesh->CreateElementUV("map1");
    uv->SetMappingMode(FbxLayerElement::eByControlPoint);
    for (int p = 0; p < mesh->GetControlPointsCount(); ++p)
        uv->GetDirectArray().Add(FbxVector2(mesh->GetControlPointAt(p)[0] / size, mesh->GetControlPointAt(p)[1] / size));
    node->AddNodeAttribute(mesh);
    return mesh;
}

void add_skin(FbxScene* scene, FbxMesh* mesh, FbxNode* bone)
{
    FbxSkin* skin = FbxSkin::Create(scene, "");
    FbxCluster* cluster = FbxCluster::Create(scene, "");
    cluster->SetLink(bone);
    for (int p = 0; p < mesh->GetControlPointsCount(); ++p)
        cluster->AddControlPointIndex(p, 1.0);
    skin->AddCluster(cluster);
    mesh->AddDeformer(skin);
}

void add_blend_shape(FbxScene* scene, FbxMesh* mesh)
{
    FbxBlendShape* blend = FbxBlendShape::Create(scene, "");
    mesh->AddDeformer(blend);
    FbxBlendShapeChannel* channel = FbxBlendShapeChannel::Create(scene, "");
    blend->AddBlendShapeChannel(channel);
    FbxShape* shape = FbxShape::Create(scene, "");
    shape->InitControlPoints(mesh->GetControlPointsCount());
    for (int p = 0; p < mesh->GetControlPointsCount(); ++p)
        shape->SetControlPointAt(mesh->GetControlPointAt(p) + FbxVector4(0, 0, p % 2, 0), p);
    channel->AddTargetShape(shape);
}

// Scene: "plain" (one mesh), "group" (no attribute) holding "split" (two meshes of
// one node with a material each, skinned to "bone", with a blend shape each), and "bone".
class SceneSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("lodcmd_save_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        s.manager = CreateManagerWithFileFormats();
        s.fbx_scene = FbxScene::Create(s.manager, "My Scene");
        FbxNode* root = s.fbx_scene->GetRootNode();
        FbxNode* plain = add_node("plain", root);
        add_grid(s.fbx_scene, plain, 8, 0);
        FbxNode* split = add_node("split", add_node("group", root));
        FbxNode* bone = add_node("bone", root);
        for (int m = 0; m < 2; ++m) {
            split->AddMaterial(FbxSurfaceLambert::Create(s.fbx_scene, m == 0 ? "first" : "second"));
            FbxMesh* mesh = add_grid(s.fbx_scene, split, 6, 10.0 * (m + 1));
            add_skin(s.fbx_scene, mesh, bone);
            add_blend_shape(s.fbx_scene, mesh);
        }
        s.get_bodies_recursive(root);
        for (auto& b : s.bodies) {
            b->optimize(false, false, false, false, false);
            b->change_quality(50);
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    FbxNode* add_node(const char* name, FbxNode* parent)
    {
        FbxNode* node = FbxNode::Create(s.fbx_scene, name);
        parent->AddChild(node);
        return node;
    }

    // The loaded scene as the FBX ASCII writer sees it, without the creation stamp.
    std::string loaded_text(const char* name)
    {
        const std::filesystem::path path = dir / name;
        const int writer = s.manager->GetIOPluginRegistry()->FindWriterIDByDescription(fbx_ascii);
        EXPECT_TRUE(SaveScene(s.manager, s.fbx_scene, path.string().c_str(), writer, false));
        return without_stamp(read_file(path));
    }

    std::string saved_text(const char* name, const ostrel::for_each_index& run_all = {})
    {
        const std::filesystem::path path = dir / name;
        EXPECT_TRUE(s.save_to_file(path.string().c_str(), fbx_ascii, run_all));
        return without_stamp(read_file(path));
    }

    // Saved with the bodies' rebuilds handed to a runner that runs them last first; the
    // number of rebuilds it was given, 0 when it was not used.
    std::string saved_backwards(const char* name, std::size_t& handed)
    {
        handed = 0;
        return saved_text(name, [&handed](std::size_t count, const std::function<void(std::size_t)>& task) {
            handed = count;
            for (std::size_t i = count; i-- > 0;)
                task(i);
        });
    }

    // A second node "twin" holding the meshes of "split", and bodies made again.
    void add_twin_of_split()
    {
        FbxNode* split = s.fbx_scene->GetRootNode()->FindChild("split");
        FbxNode* twin = add_node("twin", s.fbx_scene->GetRootNode());
        for (int a = 0; a < split->GetNodeAttributeCount(); ++a)
            twin->AddNodeAttribute(split->GetNodeAttributeByIndex(a));
        s.bodies.clear();
        s.get_bodies_recursive(s.fbx_scene->GetRootNode());
        for (auto& b : s.bodies) {
            b->optimize(false, false, false, false, false);
            b->change_quality(50);
        }
    }

    FbxScene* import(const std::filesystem::path& path)
    {
        FbxScene* scene = FbxScene::Create(s.manager, "read back");
        FbxImporter* importer = FbxImporter::Create(s.manager, "");
        EXPECT_TRUE(importer->Initialize(path.string().c_str(), -1, nullptr));
        EXPECT_TRUE(importer->Import(scene));
        importer->Destroy();
        return scene;
    }

    std::filesystem::path dir;
    ostrel::scene s;
};

TEST_F(SceneSave, WalkPairsMeshNodesWithBodiesInPreOrder)
{
    ASSERT_EQ(s.bodies.size(), 2u);
    auto* clone = FbxCast<FbxScene>(s.fbx_scene->Clone(FbxObject::eDeepClone));
    ostrel::clone_write_back(s.bodies).fill_and_shrink_cloned_mesh_recursive(clone->GetRootNode());
    const FbxNode* plain = clone->GetRootNode()->FindChild("plain");
    const FbxNode* split = clone->GetRootNode()->FindChild("split");
    EXPECT_EQ(plain->GetMesh()->GetPolygonCount(), s.bodies[0]->current_triangle_count());
    ASSERT_EQ(split->GetNodeAttributeCount(), 1);
    EXPECT_EQ(split->GetMesh()->GetPolygonCount(), s.bodies[1]->current_triangle_count());
    EXPECT_LT(s.bodies[1]->current_triangle_count(), s.bodies[1]->full_triangle_count());
    // One bind pose, for the skinned node.
    ASSERT_EQ(clone->GetPoseCount(), 1);
    EXPECT_TRUE(clone->GetPose(0)->IsBindPose());
    EXPECT_STREQ(clone->GetPose(0)->GetName(), "split");
    clone->Destroy(true);
}

TEST_F(SceneSave, EachWriteBackStartsAtTheFirstBodyAndBindsIntoItsOwnClone)
{
    for (int save = 0; save < 2; ++save) {
        auto* clone = FbxCast<FbxScene>(s.fbx_scene->Clone(FbxObject::eDeepClone));
        {
            ostrel::clone_write_back write_back(s.bodies);
            write_back.fill_and_shrink_cloned_mesh_recursive(clone->GetRootNode());
            EXPECT_EQ(write_back.body_index(), 2u) << save;
            EXPECT_EQ(clone->GetRootNode()->FindChild("plain")->GetMesh()->GetPolygonCount(),
                      s.bodies[0]->current_triangle_count());
            // The split node's second mesh was joined into its first.
            const ostrel::clone_bindings& split = write_back.bindings_of(1);
            ASSERT_EQ(split.size(), 2u);
            EXPECT_EQ(split[0].cloned_mesh->GetScene(), clone);
            EXPECT_EQ(split[1].cloned_mesh, nullptr);
            ASSERT_NE(split[0].cloned_skeleton, nullptr);
            EXPECT_EQ(split[0].cloned_skeleton->bones.at(0).cluster->GetScene(), clone);
        }
        clone->Destroy(true);
    }
    // The bodies still stand for the loaded meshes alone.
    for (const auto& b : s.bodies) {
        for (const auto& m : b->meshes)
            EXPECT_EQ(m.mesh->GetScene(), s.fbx_scene) << b->name;
    }
}

TEST_F(SceneSave, InstancesOfANodeShareItsCombinedMeshAndNothingStrays)
{
    // "twin" holds the same two meshes as "split": written once, joined once.
    add_twin_of_split();
    ASSERT_EQ(s.bodies.size(), 3u);
    const FbxNode* split = s.fbx_scene->GetRootNode()->FindChild("split");
    auto* clone = FbxCast<FbxScene>(s.fbx_scene->Clone(FbxObject::eDeepClone));
    ostrel::clone_write_back(s.bodies).fill_and_shrink_cloned_mesh_recursive(clone->GetRootNode());
    const FbxNode* cloned_split = clone->GetRootNode()->FindChild("split");
    const FbxNode* cloned_twin = clone->GetRootNode()->FindChild("twin");
    ASSERT_EQ(cloned_split->GetNodeAttributeCount(), 1);
    ASSERT_EQ(cloned_twin->GetNodeAttributeCount(), 1);
    EXPECT_EQ(cloned_twin->GetMesh(), cloned_split->GetMesh());
    EXPECT_EQ(cloned_split->GetMesh()->GetPolygonCount(), s.bodies[1]->current_triangle_count());
    EXPECT_EQ(clone->GetGeometryCount(), 2);
    clone->Destroy(true);
    EXPECT_EQ(split->GetNodeAttributeCount(), 2);
}

TEST_F(SceneSave, EveryInstanceOfASkinnedMeshKeepsItsSkinBinding)
{
    add_twin_of_split();
    const std::filesystem::path path = dir / "instances.fbx";
    ASSERT_TRUE(s.save_to_file(path.string().c_str(), fbx_binary));
    FbxScene* read = import(path);
    for (const char* name : {"split", "twin"}) {
        const FbxNode* node = read->GetRootNode()->FindChild(name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_EQ(node->GetNodeAttributeCount(), 1) << name;
        const FbxMesh* mesh = node->GetMesh();
        const auto* skin = FbxCast<FbxSkin>(mesh->GetDeformer(0, FbxDeformer::eSkin));
        ASSERT_NE(skin, nullptr) << name;
        ASSERT_EQ(skin->GetClusterCount(), 1) << name;
        EXPECT_STREQ(skin->GetCluster(0)->GetLink()->GetName(), "bone") << name;
        EXPECT_EQ(skin->GetCluster(0)->GetControlPointIndicesCount(), mesh->GetControlPointsCount()) << name;
        bool posed = false;
        for (int p = 0; p < read->GetPoseCount(); ++p) {
            const FbxPose* pose = read->GetPose(p);
            posed = posed || (pose->IsBindPose() && pose->Find(node) >= 0 &&
                              pose->Find(read->GetRootNode()->FindChild("bone")) >= 0);
        }
        EXPECT_TRUE(posed) << name << " has no bind pose with its bone";
    }
}

TEST_F(SceneSave, CloneWithMoreMeshNodesThanBodiesLeavesTheRestAsCloned)
{
    s.bodies.pop_back();
    auto* clone = FbxCast<FbxScene>(s.fbx_scene->Clone(FbxObject::eDeepClone));
    ostrel::clone_write_back(s.bodies).fill_and_shrink_cloned_mesh_recursive(clone->GetRootNode());
    EXPECT_EQ(clone->GetRootNode()->FindChild("split")->GetNodeAttributeCount(), 2);
    EXPECT_EQ(clone->GetPoseCount(), 0);
    clone->Destroy(true);
}

TEST_F(SceneSave, LeavesTheLoadedSceneAsItWasAndRepeatsItsOutput)
{
    const std::string before = loaded_text("before.fbx");
    const std::string first = saved_text("first.fbx");
    EXPECT_EQ(saved_text("second.fbx"), first);
    EXPECT_EQ(loaded_text("after.fbx"), before);
    EXPECT_NE(first, before);
    EXPECT_NE(first.find("map1"), std::string::npos);
}

TEST_F(SceneSave, RebuildsRunAtOnceOnlyWhereTheBodiesShareNothingAndGiveTheSameFile)
{
    const std::string alone = saved_text("alone.fbx");
    std::size_t handed = 0;
    EXPECT_EQ(saved_backwards("backwards.fbx", handed), alone);
    EXPECT_EQ(handed, 2u);

    // An instance shares its meshes with the node before it.
    add_twin_of_split();
    const std::string instances = saved_text("instances.fbx");
    EXPECT_EQ(saved_backwards("instances_backwards.fbx", handed), instances);
    EXPECT_EQ(handed, 0u);

    // Two bodies whose meshes hold one blend shape between them.
    FbxMesh* plain = s.fbx_scene->GetRootNode()->FindChild("plain")->GetMesh();
    plain->AddDeformer(s.fbx_scene->GetRootNode()->FindChild("split")->GetMesh()->GetDeformer(0, FbxDeformer::eBlendShape));
    s.bodies.pop_back();
    const std::string shared = saved_text("shared.fbx");
    EXPECT_EQ(saved_backwards("shared_backwards.fbx", handed), shared);
    EXPECT_EQ(handed, 0u);
}

// Bodies whose meshes the write-back leaves as cloned keep their geometry in the file.
TEST_F(SceneSave, MeshesLeftAsClonedKeepTheirGeometry)
{
    const FbxMesh* loaded_split = s.fbx_scene->GetRootNode()->FindChild("split")->GetMesh();
    s.bodies[0]->current_triangles_length = 0;  // no current list: full detail
    s.bodies.pop_back();                         // "split" has no body
    const std::filesystem::path path = dir / "as_cloned.fbx";
    ASSERT_TRUE(s.save_to_file(path.string().c_str(), fbx_binary));
    FbxScene* read = import(path);
    const FbxMesh* plain = read->GetRootNode()->FindChild("plain")->GetMesh();
    EXPECT_EQ(plain->GetPolygonCount(), s.bodies[0]->full_triangle_count());
    EXPECT_EQ(plain->GetElementUVCount(), 1);
    const FbxNode* split = read->GetRootNode()->FindChild("split");
    ASSERT_EQ(split->GetNodeAttributeCount(), 2);
    EXPECT_EQ(split->GetMesh()->GetPolygonCount(), loaded_split->GetPolygonCount());
    EXPECT_EQ(split->GetMesh()->GetControlPointsCount(), loaded_split->GetControlPointsCount());
}

TEST_F(SceneSave, FailedExportReturnsFalseAndLeavesNoFile)
{
    const std::filesystem::path target = dir / "missing" / "out.fbx";
    EXPECT_FALSE(s.save_to_file(target.string().c_str(), fbx_binary));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(SceneSave, FbxBinaryRoundTripCarriesTheRebuiltMeshes)
{
    const std::filesystem::path path = dir / "out.fbx";
    ASSERT_TRUE(s.save_to_file(path.string().c_str(), fbx_binary));
    FbxScene* read = import(path);
    const FbxNode* plain = read->GetRootNode()->FindChild("plain");
    const FbxNode* split = read->GetRootNode()->FindChild("split");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(plain->GetMesh()->GetPolygonCount(), s.bodies[0]->current_triangle_count());
    ASSERT_EQ(split->GetNodeAttributeCount(), 1);
    const FbxMesh* mesh = split->GetMesh();
    EXPECT_EQ(mesh->GetPolygonCount(), s.bodies[1]->current_triangle_count());

    // Material index per polygon: the first mesh's polygons 0, then the second's 1.
    ASSERT_NE(mesh->GetElementMaterial(0), nullptr);
    const auto& materials = mesh->GetElementMaterial(0)->GetIndexArray().Values();
    ASSERT_EQ(static_cast<int>(materials.size()), mesh->GetPolygonCount());
    EXPECT_TRUE(std::is_sorted(materials.begin(), materials.end()));
    EXPECT_EQ(materials.front(), 0);
    EXPECT_EQ(materials.back(), 1);

    const FbxLayerElementUV* uv = mesh->GetElementUV("map1");
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->GetIndexArray().GetCount(), mesh->GetPolygonVertexCount());
    EXPECT_EQ(mesh->GetElementNormalCount(), 1);

    // Every control point keeps its single full influence.
    const auto* skin = FbxCast<FbxSkin>(mesh->GetDeformer(0, FbxDeformer::eSkin));
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->GetClusterCount(), 1);
    const FbxCluster* cluster = skin->GetCluster(0);
    ASSERT_EQ(cluster->GetControlPointIndicesCount(), mesh->GetControlPointsCount());
    for (int m = 0; m < cluster->GetControlPointIndicesCount(); ++m) {
        EXPECT_EQ(cluster->GetControlPointIndices()[m], m);
        EXPECT_EQ(cluster->GetControlPointWeights()[m], 1.0);
    }

    const FbxShape* shape = mesh->GetShape(0, 0, 0);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetControlPointsCount(), mesh->GetControlPointsCount());
    EXPECT_GT(shape->GetControlPointIndicesCount(), 0);

    bool bind_pose = false;
    for (int p = 0; p < read->GetPoseCount(); ++p)
        bind_pose = bind_pose || (read->GetPose(p)->IsBindPose() && read->GetPose(p)->GetCount() >= 2);
    EXPECT_TRUE(bind_pose);
}

}  // namespace
