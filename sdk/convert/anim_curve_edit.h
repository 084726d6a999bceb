#pragma once
// Edits of the animation of one property: its curve nodes in every layer, their
// static channel values and their curves.

#include <array>
#include <vector>

namespace lodsdk {

class FbxAnimCurve;
class FbxAnimCurveNode;
class FbxProperty;

// Curve nodes animating the property, over every animation layer.
std::vector<FbxAnimCurveNode*> CurveNodesOf(const FbxProperty& property);

// Key values and the default value v of the curve become factor * v + offset, slopes
// factor times theirs (the tension, continuity and bias of TCB keys stay).
void ScaleCurve(FbxAnimCurve& curve, double factor, double offset = 0.0);

// The same for every channel of the property's curve nodes (static values and curves),
// with the X, Y and Z channels offset by offset[0], [1] and [2]. A curve that other
// channels use too is copied first, so each use is scaled once.
void ScaleAnimation(const FbxProperty& property, double factor, const std::array<double, 3>& offset = {});

// For a three-channel property (X, Y, Z): new channel i takes old channel source[i]
// times sign[i] (each sign 1 or -1), static values and curves alike. A curve that must
// change sign and is also used elsewhere is copied first.
void PermuteAnimation(const FbxProperty& property, const std::array<int, 3>& source,
                      const std::array<double, 3>& sign);

}  // namespace lodsdk
