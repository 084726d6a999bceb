#include "sdk/fbx/import/scene_builder.h"

#include "sdk/fbx/import/animation_import.h"
#include "sdk/fbx/import/connection_import.h"
#include "sdk/fbx/import/deformer_import.h"
#include "sdk/fbx/import/import_context.h"
#include "sdk/fbx/import/material_import.h"
#include "sdk/fbx/import/node_import.h"
#include "sdk/fbx/import/object_factory.h"
#include "sdk/fbx/import/object_import.h"
#include "sdk/fbx/import/pose_import.h"
#include "sdk/fbx/import/settings_import.h"
#include "sdk/fbx/import/take_import.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxdocumentinfo.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/fbxtexture.h"
#include "sdk/scene/fbxvideo.h"

namespace lodsdk::fbx {

namespace {

// Data of an object that needs no connection.
bool ImportObjectData(const Object& o, FbxObject& target, ImportContext& context) {
    if (auto* node = FbxCast<FbxNode>(&target)) return ImportModel(o, *node, context);
    if (o.kind == "Geometry") return ImportGeometry(o, target, context);
    if (auto* curve = FbxCast<FbxAnimCurve>(&target)) return ImportCurve(o, *curve, context);
    if (auto* skin = FbxCast<FbxSkin>(&target)) ImportSkin(o, *skin);
    else if (auto* channel = FbxCast<FbxBlendShapeChannel>(&target)) ImportBlendShapeChannel(o, *channel);
    else if (auto* material = FbxCast<FbxSurfaceMaterial>(&target)) ImportMaterial(o, *material);
    else if (auto* texture = FbxCast<FbxFileTexture>(&target)) ImportTexture(o, *texture);
    else if (auto* video = FbxCast<FbxVideo>(&target)) ImportVideo(o, *video);
    else if (auto* info = FbxCast<FbxDocumentInfo>(&target)) {
        ImportSceneInfo(*o.record, *info);
        context.scene.SetSceneInfo(info);
    } else if (!FbxCast<FbxCluster>(&target) && !FbxCast<FbxPose>(&target)) {
        KeepChildren(*o.record, {}, target.GetKeptRecords());
    }
    return true;
}

// A mesh whose data is read after every object is made.
struct MeshData {
    std::size_t position;   // of its object among the view's
    const Object* object;
    FbxMesh* mesh;
    std::string problem;
};

// One scene object per file object with the data that needs no connection, meshes read
// at once at the end; false when an object's data is broken, the first one in file
// order giving the error as if the objects had been read in turn.
bool ImportObjects(ImportContext& context, const TaskRunner& runner) {
    const DocumentView& view = context.view;
    const bool idKeyed = !view.NameKeyed();
    std::vector<MeshData> meshes;
    std::size_t stopped = view.Objects().size();
    for (std::size_t i = 0; i < view.Objects().size(); ++i) {
        const Object& o = view.Objects()[i];
        FbxObject* target = CreateSceneObject(o, context.scene);
        ImportIdentity(o, idKeyed, *target);
        context.objects.emplace(o.id, target);
        if (FbxMesh* mesh = SelfContainedMesh(o, *target)) {
            meshes.push_back({i, &o, mesh, {}});
        } else if (!ImportObjectData(o, *target, context)) {
            stopped = i;
            break;
        }
    }
    std::vector<char> read(meshes.size(), 0);
    RunTasks(runner, meshes.size(),
             [&](std::size_t k) { read[k] = ImportMeshData(*meshes[k].object, *meshes[k].mesh, meshes[k].problem); });
    for (std::size_t k = 0; k < meshes.size(); ++k) {
        if (!read[k] && meshes[k].position < stopped) {
            // Read in turn, this mesh would have ended the import before any later fault.
            context.error = ImportContext::Where(*meshes[k].object) + meshes[k].problem;
            return false;
        }
    }
    return context.error.empty();
}

// Data checked against connected objects.
bool ImportConnectedData(const Object& o, FbxObject& target, ImportContext& context) {
    if (auto* cluster = FbxCast<FbxCluster>(&target)) return ImportCluster(o, *cluster, context);
    if (auto* shape = FbxCast<FbxShape>(&target)) return ImportShape(o, *shape, context);
    if (auto* pose = FbxCast<FbxPose>(&target)) ImportPose(o, *pose, context);
    return true;
}

void ChooseCurrentStack(ImportContext& context) {
    FbxScene& scene = context.scene;
    const int count = scene.GetSrcObjectCount<FbxAnimStack>();
    if (count == 0) return;
    FbxAnimStack* current = scene.GetSrcObject<FbxAnimStack>(0);
    const std::string& wanted = context.view.GetTakes().current;
    for (int i = 0; i < count; ++i)
        if (FbxAnimStack* s = scene.GetSrcObject<FbxAnimStack>(i); wanted == s->GetName()) current = s;
    scene.SetCurrentAnimationStack(current);
}

}  // namespace

bool BuildScene(const DocumentView& view, std::size_t inputBytes, FbxScene& scene, std::string& error,
                 std::vector<std::string>& warnings, const TaskRunner& runner) {
    ImportContext context(view, scene, inputBytes);
    ImportGlobalSettings(context);
    ImportTakeInfos(context);
    ImportHeaderSceneInfo(context);
    ImportCreationStamp(context);
    KeepOtherSections(context);

    if (ImportObjects(context, runner) && ImportConnections(context)) {
        for (const Object& o : view.Objects())
            if (!ImportConnectedData(o, *context.Find(o.id), context)) break;
    }
    for (const InlineShapes& shapes : context.inlineShapes)
        if (!context.error.empty() || !ImportInlineShapes(shapes, context)) break;
    if (context.error.empty() && view.NameKeyed()) ImportTakes(context);
    if (context.error.empty()) ChooseCurrentStack(context);
    error = context.error;
    warnings = context.Warnings();
    return error.empty();
}

}  // namespace lodsdk::fbx
