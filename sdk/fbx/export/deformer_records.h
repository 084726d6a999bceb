#pragma once
// Data children of deformers and poses: skins, clusters with their bind matrices,
// blend shapes and channels, and pose nodes.

#include <cstdint>
#include <functional>
#include <optional>

#include "sdk/records/record.h"

namespace lodsdk {
class FbxBlendShapeChannel;
class FbxCluster;
class FbxNode;
class FbxPose;
class FbxSkin;
}

namespace lodsdk::fbx {

// Link_DeformAcuracy and SkinningType (Version written by the caller: 101 in 7.x, 100 in 6.x).
void AppendSkinData(Record& out, const FbxSkin& skin);

// UserData, Indexes and Weights (when the cluster has influence arrays), Transform,
// TransformLink and TransformAssociateModel (when set).
void AppendClusterData(Record& out, const FbxCluster& cluster);

// DeformPercent and FullWeights.
void AppendChannelData(Record& out, const FbxBlendShapeChannel& channel);

// How a pose names its nodes: an id (7.x) or an object name (6.x); nothing when the
// node is not written.
using NodeReference = std::function<std::optional<Value>(const FbxNode*)>;

// Type, Version, NbPoseNodes and one PoseNode { Node, Matrix } per written node.
void AppendPoseData(Record& out, const FbxPose& pose, const NodeReference& reference);

}  // namespace lodsdk::fbx
