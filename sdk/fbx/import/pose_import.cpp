#include "sdk/fbx/import/pose_import.h"

#include "sdk/fbx/import/deformer_data.h"
#include "sdk/fbx/import/object_import.h"
#include "sdk/scene/fbxnode.h"

namespace lodsdk::fbx {

void ImportPose(const Object& object, FbxPose& pose, ImportContext& context) {
    const Record& r = *object.record;
    const Record* type = r.Find("Type");
    const bool bind = !type || type->values.empty() || type->values[0].ToString() != "RestPose";
    pose.SetIsBindPose(bind && object.subclass != "RestPose");
    for (const Record& entry : r.children) {
        if (entry.name != "PoseNode") continue;
        const Record* nodeRef = entry.Find("Node");
        const Record* matrixRecord = entry.Find("Matrix");
        std::int64_t id = 0;
        Matrix16 m{};
        if (!nodeRef || nodeRef->values.empty() || !matrixRecord || !DecodeMatrix(*matrixRecord, m)) continue;
        if (!context.view.Resolve(nodeRef->values[0], id)) continue;
        FbxNode* node = context.FindAs<FbxNode>(id);
        if (!node) continue;
        const Record* local = entry.Find("Local");
        pose.Add(node, FbxMatrix(m.data()), local && !local->values.empty() && local->values[0].ToInt() != 0, true);
    }
    KeepChildren(r, {"Type", "NbPoseNodes", "PoseNode"}, pose.GetKeptRecords());
    context.scene.AddPose(&pose);
}

}  // namespace lodsdk::fbx
