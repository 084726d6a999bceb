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
bool import_object_data(const Object& o, FbxObject& target, ImportContext& context) {
    if (auto* node = FbxCast<FbxNode>(&target)) return import_model(o, *node, context);
    if (o.kind == "Geometry") return import_geometry(o, target, context);
    if (auto* curve = FbxCast<FbxAnimCurve>(&target)) return import_curve(o, *curve, context);
    if (auto* skin = FbxCast<FbxSkin>(&target)) import_skin(o, *skin);
    else if (auto* channel = FbxCast<FbxBlendShapeChannel>(&target)) import_blend_shape_channel(o, *channel);
    else if (auto* material = FbxCast<FbxSurfaceMaterial>(&target)) import_material(o, *material);
    else if (auto* texture = FbxCast<FbxFileTexture>(&target)) import_texture(o, *texture);
    else if (auto* video = FbxCast<FbxVideo>(&target)) import_video(o, *video);
    else if (auto* info = FbxCast<FbxDocumentInfo>(&target)) {
        import_scene_info(*o.record, *info);
        context.scene.SetSceneInfo(info);
    } else if (!FbxCast<FbxCluster>(&target) && !FbxCast<FbxPose>(&target)) {
        keep_children(*o.record, {}, target.GetKeptRecords());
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
bool import_objects(ImportContext& context, const TaskRunner& runner) {
    const DocumentView& view = context.view;
    const bool id_keyed = !view.name_keyed();
    std::vector<MeshData> meshes;
    std::size_t stopped = view.objects().size();
    for (std::size_t i = 0; i < view.objects().size(); ++i) {
        const Object& o = view.objects()[i];
        FbxObject* target = create_scene_object(o, context.scene);
        import_identity(o, id_keyed, *target);
        context.objects.emplace(o.id, target);
        if (FbxMesh* mesh = self_contained_mesh(o, *target)) {
            meshes.push_back({i, &o, mesh, {}});
        } else if (!import_object_data(o, *target, context)) {
            stopped = i;
            break;
        }
    }
    std::vector<char> read(meshes.size(), 0);
    RunTasks(runner, meshes.size(),
             [&](std::size_t k) { read[k] = import_mesh_data(*meshes[k].object, *meshes[k].mesh, meshes[k].problem); });
    for (std::size_t k = 0; k < meshes.size(); ++k) {
        if (!read[k] && meshes[k].position < stopped) {
            // Read in turn, this mesh would have ended the import before any later fault.
            context.error = ImportContext::where(*meshes[k].object) + meshes[k].problem;
            return false;
        }
    }
    return context.error.empty();
}

// Data checked against connected objects.
bool import_connected_data(const Object& o, FbxObject& target, ImportContext& context) {
    if (auto* cluster = FbxCast<FbxCluster>(&target)) return import_cluster(o, *cluster, context);
    if (auto* shape = FbxCast<FbxShape>(&target)) return import_shape(o, *shape, context);
    if (auto* pose = FbxCast<FbxPose>(&target)) import_pose(o, *pose, context);
    return true;
}

void choose_current_stack(ImportContext& context) {
    FbxScene& scene = context.scene;
    const int count = scene.GetSrcObjectCount<FbxAnimStack>();
    if (count == 0) return;
    FbxAnimStack* current = scene.GetSrcObject<FbxAnimStack>(0);
    const std::string& wanted = context.view.takes().current;
    for (int i = 0; i < count; ++i)
        if (FbxAnimStack* s = scene.GetSrcObject<FbxAnimStack>(i); wanted == s->GetName()) current = s;
    scene.SetCurrentAnimationStack(current);
}

}  // namespace

bool build_scene(const DocumentView& view, std::size_t input_bytes, FbxScene& scene, std::string& error,
                 std::vector<std::string>& warnings, const TaskRunner& runner) {
    ImportContext context(view, scene, input_bytes);
    import_global_settings(context);
    import_take_infos(context);
    import_header_scene_info(context);
    import_creation_stamp(context);
    keep_other_sections(context);

    if (import_objects(context, runner) && import_connections(context)) {
        for (const Object& o : view.objects())
            if (!import_connected_data(o, *context.find(o.id), context)) break;
    }
    for (const InlineShapes& shapes : context.inline_shapes)
        if (!context.error.empty() || !import_inline_shapes(shapes, context)) break;
    if (context.error.empty() && view.name_keyed()) import_takes(context);
    if (context.error.empty()) choose_current_stack(context);
    error = context.error;
    warnings = context.warnings();
    return error.empty();
}

}  // namespace lodsdk::fbx
