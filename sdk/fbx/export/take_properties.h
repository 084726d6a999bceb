#pragma once
// The animated properties of a take as 6.x channels hold them: per animated property
// (object and name) its channels with their values and keys. A stack of one layer gives
// its curves' keys; in a stack of several layers, a property that later layers animate
// gets the blend of all layers baked (layer_baking.h), the others their keys in the first
// layer. Layer weights themselves are not properties of the take. The baked properties
// of a take share kMaxBakedSamples frames (at most kMaxBakedFrames each), so that a
// small file cannot make a huge one.

#include <string>
#include <vector>

#include "sdk/fbx/export/curve_keys.h"
#include "sdk/fbx/export/export_objects.h"

namespace lodsdk {
class FbxAnimStack;
class FbxObject;
}

namespace lodsdk::fbx {

struct TakeChannel {
    std::string name;             // "X", "DeformPercent", ...
    double value = 0;             // the channel's value without keys
    std::vector<CurveKey> keys;   // empty without a curve
};

struct TakeProperty {
    const FbxObject* target = nullptr;
    std::string property;
    std::vector<TakeChannel> channels;
};

inline constexpr std::int64_t kMaxBakedSamples = 1 << 20;
inline constexpr std::int64_t kMaxBakedFrames = 1 << 16;

std::vector<TakeProperty> TakeProperties(const FbxAnimStack& stack, const ExportObjects& objects, double frameRate);

}  // namespace lodsdk::fbx
