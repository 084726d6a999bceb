#pragma once
// Skins, clusters, blend shapes, channels and target shapes. Clusters and shapes are
// read once the connections are made, since their indices are checked against the
// control points of the geometry they deform.

#include "sdk/fbx/import/import_context.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"

namespace lodsdk::fbx {

void ImportSkin(const Object& object, FbxSkin& skin);
void ImportBlendShapeChannel(const Object& object, FbxBlendShapeChannel& channel);

// After the connections:
bool ImportCluster(const Object& object, FbxCluster& cluster, ImportContext& context);
bool ImportShape(const Object& object, FbxShape& shape, ImportContext& context);
// The `Shape` blocks of 6.x and 7100 meshes become a blend shape with one channel and
// one target per block.
bool ImportInlineShapes(const InlineShapes& shapes, ImportContext& context);

}  // namespace lodsdk::fbx
