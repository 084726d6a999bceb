#pragma once
// Object records of a 6.x document, keyed by name: Models with their attribute and
// mesh inline (blend-shape targets as inline Shape blocks, their weights as Model
// properties), deformers, poses, materials, textures, videos and kept objects. Meshes,
// node attributes, blend shapes and animation objects have no records of their own.

#include <optional>
#include <string>
#include <unordered_map>

#include "sdk/fbx/export/export_objects.h"
#include "sdk/fbx/export/write_request.h"
#include "sdk/records/record.h"

namespace lodsdk {
class FbxBlendShapeChannel;
class FbxNode;
}

namespace lodsdk::fbx {

// The inline Shape name of every blend-shape channel, unique within its geometry.
using ChannelNames = std::unordered_map<const FbxBlendShapeChannel*, std::string>;
ChannelNames ChannelNamesOf(const ExportObjects& objects);

// Whether an object has a record of its own in a 6.x document.
bool HasRecord6(const ExportObject& object);

Record ObjectRecord6(const ExportObject& object, const ExportObjects& objects, const ChannelNames& channels,
                       const WriteRequest& request);

}  // namespace lodsdk::fbx
