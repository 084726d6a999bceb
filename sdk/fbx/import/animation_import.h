#pragma once
// 7.x animation curves: keys with their interpolation flags and tangent data. Stacks,
// layers and curve nodes are plain property holders joined by the connections.

#include "sdk/fbx/import/curve_data.h"
#include "sdk/fbx/import/import_context.h"
#include "sdk/scene/fbxanimcurve.h"

namespace lodsdk::fbx {

bool ImportCurve(const Object& object, FbxAnimCurve& curve, ImportContext& context);

// Keys decoded from either layout into a curve.
void FillCurve(const CurveData& data, FbxAnimCurve& curve);

}  // namespace lodsdk::fbx
