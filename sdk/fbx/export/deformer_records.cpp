#include "sdk/fbx/export/deformer_records.h"

#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxskin.h"

namespace lodsdk::fbx {

namespace {

Value MatrixValue(const double* m) { return Value::Float64Array(std::vector<double>(m, m + 16)); }

const char* SkinningTypeText(FbxSkin::EType type) {
    switch (type) {
    case FbxSkin::eRigid: return "Rigid";
    case FbxSkin::eDualQuaternion: return "DualQuaternion";
    case FbxSkin::eBlend: return "Blend";
    default: return "Linear";
    }
}

}  // namespace

void AppendSkinData(Record& out, const FbxSkin& skin) {
    AddValue(out, "Link_DeformAcuracy", Value::Float64(skin.GetDeformAccuracy()));
    if (skin.HasSkinningType()) AddValue(out, "SkinningType", Value::String(SkinningTypeText(skin.GetSkinningType())));
}

void AppendClusterData(Record& out, const FbxCluster& cluster) {
    AddValues(out, "UserData",
               {Value::String(cluster.GetUserDataID().Str()), Value::String(cluster.GetUserData().Str())});
    if (cluster.HasInfluenceArrays()) {
        const int n = cluster.GetControlPointIndicesCount();
        const int* indices = cluster.GetControlPointIndices();
        const double* weights = cluster.GetControlPointWeights();
        AddValue(out, "Indexes", Value::Int32Array(n > 0 ? std::vector<std::int32_t>(indices, indices + n)
                                                             : std::vector<std::int32_t>{}));
        AddValue(out, "Weights", Value::Float64Array(n > 0 ? std::vector<double>(weights, weights + n)
                                                              : std::vector<double>{}));
    }
    FbxAMatrix m;
    AddValue(out, "Transform", MatrixValue(cluster.GetTransformMatrix(m).Buffer()));
    AddValue(out, "TransformLink", MatrixValue(cluster.GetTransformLinkMatrix(m).Buffer()));
    if (cluster.HasTransformAssociateModelMatrix())
        AddValue(out, "TransformAssociateModel", MatrixValue(cluster.GetTransformAssociateModelMatrix(m).Buffer()));
}

void AppendChannelData(Record& out, const FbxBlendShapeChannel& channel) {
    AddValue(out, "DeformPercent", Value::Float64(channel.DeformPercent.Get()));
    AddValue(out, "FullWeights", Value::Float64Array(channel.FullWeights()));
}

void AppendPoseData(Record& out, const FbxPose& pose, const NodeReference& reference) {
    AddValue(out, "Type", Value::String(pose.IsBindPose() ? "BindPose" : "RestPose"));
    AddValue(out, "Version", Value::Int32(100));
    Record& count = AddValue(out, "NbPoseNodes", Value::Int32(0));
    std::int32_t written = 0;
    std::vector<Record> nodes;
    for (int i = 0; i < pose.GetCount(); ++i) {
        std::optional<Value> node = reference(pose.GetNode(i));
        if (!node) continue;
        Record entry;
        entry.name = "PoseNode";
        entry.block = true;
        AddValue(entry, "Node", std::move(*node));
        AddValue(entry, "Matrix", MatrixValue(pose.GetMatrix(i).Buffer()));
        nodes.push_back(std::move(entry));
        ++written;
    }
    count.values[0] = Value::Int32(written);
    for (Record& r : nodes) out.children.push_back(std::move(r));
}

}  // namespace lodsdk::fbx
