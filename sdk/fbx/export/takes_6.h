#pragma once
// The 6.x Takes section: per take, the animated channels of every model (its stack's
// layers flattened, take_properties.h). Node transforms go under "Transform" (T, R, S
// with X, Y, Z), other node and attribute properties under their own name, blend-shape
// weights under the inline Shape name on each model using the geometry.

#include "sdk/fbx/export/export_objects.h"
#include "sdk/fbx/export/objects_6.h"
#include "sdk/fbx/export/take_list.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

// `frameRate`: the scene's, at which layered animation is sampled.
Record TakesSection6(const TakeList& takes, const ExportObjects& objects, const ChannelNames& channels,
                       double frameRate, bool ascii);

}  // namespace lodsdk::fbx
