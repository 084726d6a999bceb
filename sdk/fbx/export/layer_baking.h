#pragma once
// A property animated in several layers of a stack, as one set of keys per channel:
// the 6.x take has no layers, so the blend of the layers is sampled into keys, as the
// SDK's FbxAnimStack::BakeLayers resamples layers onto one. Samples fall on every
// frame of the scene's rate from the first to the last key of the curves the blend
// reads, and on each of those keys; they are auto keys, or constant keys at the keys
// alone when every such curve steps. At most `maxFrames` frames are sampled (wider
// spans are sampled more sparsely); the keys themselves always are.

#include <vector>

#include "sdk/core/fbxproperty.h"
#include "sdk/fbx/export/curve_keys.h"

namespace lodsdk {
class FbxAnimEvaluator;
}

namespace lodsdk::fbx {

// One key list per channel (`channels` of them); `start` is the time sampled when no
// curve has keys.
std::vector<std::vector<CurveKey>> BakeLayers(const FbxAnimEvaluator& evaluator, const FbxProperty& property,
                                               int channels, double frameRate, std::int64_t maxFrames, FbxTime start);

}  // namespace lodsdk::fbx
