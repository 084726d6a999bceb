#pragma once
// Animation data: the 7.x AnimationCurve children and the 6.x take channels.

#include <vector>

#include "sdk/fbx/export/curve_keys.h"
#include "sdk/records/record.h"

namespace lodsdk {
class FbxAnimCurve;
}

namespace lodsdk::fbx {

std::vector<CurveKey> CurveKeys(const FbxAnimCurve& curve);

// The keys as 6.x take channels hold them: auto keys other than plain ones become
// user keys with the slopes the curve evaluates with.
std::vector<CurveKey> TakeKeys(const FbxAnimCurve& curve);

// Default, KeyVer 4009, KeyTime, KeyValueFloat, KeyAttrFlags, KeyAttrDataFloat, KeyAttrRefCount.
void AppendCurveData(Record& out, const FbxAnimCurve& curve);

// A 6.x take channel: Default, and with keys KeyVer 4005, KeyCount and Key; then Color.
Record TakeChannelRecord(const std::string& name, double defaultValue, const std::vector<CurveKey>& keys);

}  // namespace lodsdk::fbx
