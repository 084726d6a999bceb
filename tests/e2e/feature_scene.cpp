#include "tests/e2e/feature_scene.h"

#include <cmath>

#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/io/fbxexporter.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxaxissystem.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxnull.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskeleton.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/fbxsystemunit.h"

namespace lodcmd_e2e {

using namespace lodsdk;

namespace {

// One square grid island: cells x cells unit quads over x in [0, cells] and
// y in [base, base + cells].
struct island {
    double base_y;
    int cells;
    int slot;
};

// Heights are single-precision values, as the program's rebuilt points are, so that a
// target point that does not move equals its rebuilt point exactly.
double bump(double x, double y)
{
    return static_cast<float>(0.5 * std::sin(0.8 * x) * std::cos(0.6 * y));
}

// Texture-coordinate set `set` (0 or 1) by control point, through an index array.
void add_uv_set(FbxMesh& mesh, const char* name, int set)
{
    FbxLayerElementUV* uv = mesh.CreateElementUV(name);
    uv->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    uv->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    for (int p = 0; p < mesh.GetControlPointsCount(); ++p) {
        const FbxVector4 point = mesh.GetControlPointAt(p);
        double values[2][2];
        expected_uvs(point[0], point[1], values[0], values[1]);
        uv->GetDirectArray().Add(FbxVector2(values[set][0], values[set][1]));
    }
    for (int c = 0; c < mesh.GetPolygonVertexCount(); ++c)
        uv->GetIndexArray().Add(mesh.GetPolygonVertices()[c]);
}

void add_colors(FbxMesh& mesh)
{
    FbxLayerElementVertexColor* colors = mesh.CreateElementVertexColor();
    colors->SetName(colour_set_name);
    colors->SetMappingMode(FbxLayerElement::eByControlPoint);
    colors->SetReferenceMode(FbxLayerElement::eDirect);
    for (int p = 0; p < mesh.GetControlPointsCount(); ++p) {
        const FbxVector4 point = mesh.GetControlPointAt(p);
        colors->GetDirectArray().Add(FbxColor(point[0] / 8.0, point[1] / 40.0, 0.5, 1.0));
    }
}

// Faceted normals, one per quad, tilted by the quad's number: every edge is hard.
void add_faceted_normals(FbxMesh& mesh)
{
    FbxLayerElementNormal* normals = mesh.CreateElementNormal();
    normals->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    normals->SetReferenceMode(FbxLayerElement::eDirect);
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        FbxVector4 n(0.1 * (p % 3), 0.1 * (p % 2), 1.0, 0.0);
        n.Normalize();
        for (int k = 0; k < mesh.GetPolygonSize(p); ++k)
            normals->GetDirectArray().Add(n);
    }
}

// A mesh of quads over its islands with a material layer by polygon (the island's slot).
FbxMesh* grid_mesh(FbxScene& scene, const char* name, const std::vector<island>& islands)
{
    FbxMesh* mesh = FbxMesh::Create(&scene, name);
    std::vector<FbxVector4> points;
    std::vector<int> slots;
    for (const island& is : islands) {
        const int first = static_cast<int>(points.size());
        const int side = is.cells + 1;
        for (int j = 0; j < side; ++j) {
            for (int i = 0; i < side; ++i) {
                const double x = i;
                const double y = is.base_y + j;
                points.emplace_back(x, y, bump(x, y));
            }
        }
        for (int j = 0; j < is.cells; ++j) {
            for (int i = 0; i < is.cells; ++i) {
                const int a = first + j * side + i;
                const int quad[4] = {a, a + 1, a + side + 1, a + side};
                mesh->AddPolygonCorners(quad, 4);
                slots.push_back(is.slot);
            }
        }
    }
    mesh->InitControlPoints(static_cast<int>(points.size()));
    for (std::size_t p = 0; p < points.size(); ++p)
        mesh->SetControlPointAt(points[p], static_cast<int>(p));
    FbxLayerElementMaterial* materials = mesh->CreateElementMaterial();
    materials->SetMappingMode(FbxLayerElement::eByPolygon);
    materials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    for (int slot : slots)
        materials->GetIndexArray().Add(slot);
    return mesh;
}

FbxNode* add_node(FbxScene& scene, const char* name, FbxNode* parent, FbxNodeAttribute* attribute)
{
    FbxNode* node = FbxNode::Create(&scene, name);
    if (attribute != nullptr)
        node->SetNodeAttribute(attribute);
    (parent != nullptr ? parent : scene.GetRootNode())->AddChild(node);
    return node;
}

void add_materials(FbxScene& scene, FbxNode& node, const std::vector<std::string>& names)
{
    for (std::size_t m = 0; m < names.size(); ++m) {
        FbxSurfaceLambert* material = FbxSurfaceLambert::Create(&scene, names[m].c_str());
        material->Diffuse.Set(FbxDouble3(0.1 + 0.3 * static_cast<double>(m), 0.5, 0.9 - 0.2 * static_cast<double>(m)));
        node.AddMaterial(material);
    }
}

std::vector<island> islands_of(const mesh_node_facts& facts, int cells)
{
    std::vector<island> islands;
    for (std::size_t k = 0; k < facts.island_slots.size(); ++k) {
        if (facts.island_slots[k] >= 0)
            islands.push_back({island_pitch * static_cast<double>(k), cells, facts.island_slots[k]});
    }
    return islands;
}

const mesh_node_facts& facts_of(const char* name)
{
    for (const mesh_node_facts& facts : feature_mesh_nodes()) {
        if (facts.name == name)
            return facts;
    }
    return feature_mesh_nodes().front();
}

// A mesh node with the islands, materials and texture coordinates its facts give.
FbxNode* grid_node(FbxScene& scene, const char* name, FbxNode* parent, int cells)
{
    const mesh_node_facts& facts = facts_of(name);
    FbxMesh* mesh = grid_mesh(scene, name, islands_of(facts, cells));
    for (int set = 0; set < facts.uv_sets; ++set)
        add_uv_set(*mesh, uv_set_names[set], set);
    add_colors(*mesh);
    if (facts.normals)
        add_faceted_normals(*mesh);
    FbxNode* node = add_node(scene, name, parent, mesh);
    add_materials(scene, *node, facts.materials);
    return node;
}

void add_skin(FbxScene& scene, FbxMesh& mesh, FbxNode& node, FbxNode& hips, FbxNode& spine)
{
    FbxSkin* skin = FbxSkin::Create(&scene, "SkinnedSkin");
    mesh.AddDeformer(skin);
    FbxPose* pose = FbxPose::Create(&scene, "BindPose");
    pose->SetIsBindPose(true);
    pose->Add(&node, FbxMatrix(node.EvaluateGlobalTransform()));
    FbxNode* bones[2] = {&hips, &spine};
    for (int b = 0; b < 2; ++b) {
        FbxCluster* cluster = FbxCluster::Create(&scene, bones[b]->GetName());
        cluster->SetLink(bones[b]);
        for (int p = 0; p < mesh.GetControlPointsCount(); ++p) {
            double weights[2];
            raw_skin_weights(mesh.GetControlPointAt(p)[1], weights[0], weights[1]);
            cluster->AddControlPointIndex(p, weights[b]);
        }
        // As files hold it: the mesh's bind matrix relative to the bone.
        cluster->SetTransformMatrix(bones[b]->EvaluateGlobalTransform().Inverse() * node.EvaluateGlobalTransform());
        cluster->SetTransformLinkMatrix(bones[b]->EvaluateGlobalTransform());
        skin->AddCluster(cluster);
        pose->Add(bones[b], FbxMatrix(bones[b]->EvaluateGlobalTransform()));
    }
    scene.AddPose(pose);
}

FbxBlendShapeChannel* add_blend_shape(FbxScene& scene, FbxMesh& mesh)
{
    FbxBlendShape* blend = FbxBlendShape::Create(&scene, "Morph");
    mesh.AddDeformer(blend);
    FbxBlendShapeChannel* channel = FbxBlendShapeChannel::Create(&scene, "Bulge");
    blend->AddBlendShapeChannel(channel);
    FbxShape* shape = FbxShape::Create(&scene, "BulgeTarget");
    shape->InitControlPoints(mesh.GetControlPointsCount());
    for (int p = 0; p < mesh.GetControlPointsCount(); ++p) {
        const FbxVector4 point = mesh.GetControlPointAt(p);
        double offset[3];
        blend_offset(point[0], point[1], offset);
        shape->SetControlPointAt(point + FbxVector4(offset[0], offset[1], offset[2], 0.0), p);
        if (offset[0] != 0.0 || offset[1] != 0.0 || offset[2] != 0.0)
            shape->AddControlPointIndex(p);
    }
    channel->AddTargetShape(shape);
    return channel;
}

void key(FbxAnimCurve& curve, double seconds, float value)
{
    FbxTime t;
    t.SetSecondDouble(seconds);
    curve.KeySet(curve.KeyAdd(t), t, value, FbxAnimCurveDef::eInterpolationLinear);
}

void add_animation(FbxScene& scene, FbxNode& group, FbxBlendShapeChannel* channel)
{
    FbxAnimStack* stack = FbxAnimStack::Create(&scene, "Take 001");
    FbxAnimLayer* layer = FbxAnimLayer::Create(&scene, "BaseLayer");
    stack->AddMember(layer);
    stack->SetLocalTimeSpan({FbxTime(0), FbxTime(FbxTime::kTicksPerSecond)});
    stack->SetReferenceTimeSpan({FbxTime(0), FbxTime(FbxTime::kTicksPerSecond)});
    group.LclRotation.GetCurveNode(layer, true);
    FbxAnimCurve* turn = group.LclRotation.GetCurve(layer, "Y", true);
    key(*turn, 0.0, 30.0f);
    key(*turn, 0.5, 90.0f);
    key(*turn, 1.0, 30.0f);
    if (channel != nullptr) {
        channel->DeformPercent.GetCurveNode(layer, true);
        FbxAnimCurve* weight = channel->DeformPercent.GetCurve(layer, "DeformPercent", true);
        key(*weight, 0.0, 0.0f);
        key(*weight, 1.0, 100.0f);
    }
    scene.SetCurrentAnimationStack(stack);
}

// A node with two mesh attributes: the first without texture coordinates, the second with.
FbxNode* patchy_node(FbxScene& scene)
{
    const mesh_node_facts& facts = facts_of("Patchy");
    FbxNode* node = add_node(scene, "Patchy", nullptr, nullptr);
    for (int part = 0; part < 2; ++part) {
        FbxMesh* mesh = grid_mesh(scene, "Patchy", {{island_pitch * part, 6, part}});
        if (part == 0)
            add_colors(*mesh);
        else
            add_uv_set(*mesh, uv_set_names[0], 0);
        node->AddNodeAttribute(mesh);
    }
    add_materials(scene, *node, facts.materials);
    return node;
}

}  // namespace

const std::vector<mesh_node_facts>& feature_mesh_nodes()
{
    static const std::vector<mesh_node_facts> nodes = {
        {"Tiles", {"Red", "Green", "Blue"}, {0, 1, 2}, 2, false, false, true},
        {"Gapped", {"Amber", "Unused", "Violet"}, {0, -1, 2}, 1, false, false, false},
        {"Skinned", {"Skin", "Cloth"}, {0, 1}, 1, true, true, false},
        {"Patchy", {"PatchA", "PatchB"}, {0, 1}, 1, false, false, false},
        {"Bare", {"Plain"}, {0}, 0, false, false, false},
    };
    return nodes;
}

const std::vector<std::string>& feature_node_names()
{
    static const std::vector<std::string> names = {"Rig",     "Hips",    "Spine",  "Group", "Tiles",
                                                   "Gapped",  "Skinned", "Patchy", "Bare"};
    return names;
}

std::string material_at(const mesh_node_facts& node, double y)
{
    const double place = std::floor(y / island_pitch);
    if (place < 0 || place >= static_cast<double>(node.island_slots.size()))
        return {};
    const int slot = node.island_slots[static_cast<std::size_t>(place)];
    if (slot < 0)
        return {};
    return node.materials[static_cast<std::size_t>(slot)];
}

void expected_uvs(double x, double y, double uv[2], double uv2[2])
{
    const double base = std::floor(y / island_pitch) * island_pitch;
    uv[0] = x / 8.0;
    uv[1] = (y - base) / 8.0;
    uv2[0] = y / 40.0;
    uv2[1] = x / 8.0;
}

void raw_skin_weights(double y, double& hips, double& spine)
{
    spine = 0.1 + 0.8 * y / 20.0;
    hips = 1.0 - spine;
}

void blend_offset(double x, double y, double offset[3])
{
    offset[0] = 0.0;
    offset[1] = 0.0;
    offset[2] = x >= 4.0 ? 1.5 + 0.05 * y : 0.0;
}

FbxScene* build_feature_scene(FbxManager& manager, bool blend_shape)
{
    FbxScene* scene = FbxScene::Create(&manager, "Features");
    FbxGlobalSettings& settings = scene->GetGlobalSettings();
    settings.SetAxisSystem(FbxAxisSystem(FbxAxisSystem::eYAxis, FbxAxisSystem::eParityOdd, FbxAxisSystem::eRightHanded));
    settings.SetSystemUnit(FbxSystemUnit::cm);
    settings.SetTimeMode(FbxTime::eFrames24);

    FbxNode* rig = add_node(*scene, "Rig", nullptr, FbxNull::Create(scene, "Rig"));
    FbxNode* hips = add_node(*scene, hips_bone, rig, FbxSkeleton::Create(scene, hips_bone));
    FbxNode* spine = add_node(*scene, spine_bone, hips, FbxSkeleton::Create(scene, spine_bone));
    spine->LclTranslation.Set(FbxDouble3(0, 10, 0));

    FbxNode* group = add_node(*scene, animated_node, nullptr, FbxNull::Create(scene, animated_node));
    group->LclTranslation.Set(FbxDouble3(20, 0, -5));
    group->LclRotation.Set(FbxDouble3(0, 30, 0));
    grid_node(*scene, "Tiles", group, 8)->LclTranslation.Set(FbxDouble3(0, 0, 2));
    grid_node(*scene, "Gapped", group, 8)->LclScaling.Set(FbxDouble3(1.5, 1, 1.5));

    FbxNode* skinned = grid_node(*scene, skinned_node, nullptr, 8);
    skinned->LclTranslation.Set(FbxDouble3(-15, 0, 0));
    add_skin(*scene, *skinned->GetMesh(), *skinned, *hips, *spine);
    FbxBlendShapeChannel* bulge = blend_shape ? add_blend_shape(*scene, *skinned->GetMesh()) : nullptr;

    patchy_node(*scene)->LclTranslation.Set(FbxDouble3(0, 0, 20));
    grid_node(*scene, "Bare", nullptr, 6)->LclTranslation.Set(FbxDouble3(0, 0, -20));

    add_animation(*scene, *group, bulge);
    return scene;
}

bool write_feature_scene(const std::filesystem::path& path, bool blend_shape)
{
    FbxManager* manager = CreateManagerWithFileFormats();
    FbxScene* scene = build_feature_scene(*manager, blend_shape);
    FbxExporter* exporter = FbxExporter::Create(manager, "");
    const int writer = manager->GetIOPluginRegistry()->FindWriterIDByDescription("FBX binary (*.fbx)");
    const bool written = exporter->Initialize(path.c_str(), writer, nullptr) && exporter->Export(scene);
    manager->Destroy();
    return written;
}

}  // namespace lodcmd_e2e
