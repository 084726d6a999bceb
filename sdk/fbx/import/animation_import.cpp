#include "sdk/fbx/import/animation_import.h"

#include <algorithm>

#include "sdk/fbx/import/curve_data.h"
#include "sdk/fbx/import/object_import.h"

namespace lodsdk::fbx {

void FillCurve(const CurveData& data, FbxAnimCurve& curve) {
    curve.SetDefaultValue(data.defaultValue);
    std::vector<FbxAnimCurveKey>& keys = curve.Keys();
    keys.resize(data.times.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].time = FbxTime(data.times[i]);
        keys[i].value = data.values[i];
        keys[i].flags = data.flags[i];
        std::copy(data.data[i].begin(), data.data[i].end(), keys[i].data);
    }
}

bool ImportCurve(const Object& object, FbxAnimCurve& curve, ImportContext& context) {
    const Record& r = *object.record;
    CurveData data;
    std::string problem;
    if (!DecodeCurve(r, data, problem)) return context.Fail(ImportContext::Where(object) + problem);
    FillCurve(data, curve);
    if (const Record* v = r.Find("KeyVer"); v && !v->values.empty() && v->values[0].IsNumber())
        curve.SetKeyVersion(static_cast<int>(std::clamp<std::int64_t>(v->values[0].ToInt(), 0, 1 << 20)));
    KeepChildren(r, {"Default", "KeyVer", "KeyTime", "KeyValueFloat", "KeyValueDouble", "KeyAttrFlags",
                      "KeyAttrDataFloat", "KeyAttrRefCount"},
                  curve.GetKeptRecords());
    return true;
}

}  // namespace lodsdk::fbx
