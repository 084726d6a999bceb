#include "sdk/convert/anim_curve_edit.h"

#include <string>
#include <unordered_set>

#include "sdk/core/fbxproperty.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxdocument.h"

namespace lodsdk {
namespace {

constexpr const char* kAxisChannels[3] = {"X", "Y", "Z"};

bool IsTcb(const FbxAnimCurveKey& key) { return (key.flags & FbxAnimCurveDef::eTangentTCB) != 0; }

// Links from the curve to curve node channels.
int Uses(const FbxAnimCurve& curve) {
    int uses = 0;
    for (const FbxConnection& link : curve.GetDstConnections()) uses += FbxCast<FbxAnimCurveNode>(link.dst) != nullptr;
    return uses;
}

// A copy of the curve in its document, linked to nothing.
FbxAnimCurve* Copy(FbxAnimCurve& curve) {
    return FbxCast<FbxAnimCurve>(curve.Clone(FbxObject::eDeepClone, curve.GetDocument()));
}

// The curve itself when nothing else uses it (no other curve node or channel), else a copy.
FbxAnimCurve* PrivateCopy(FbxAnimCurve& curve, bool shared) {
    return !shared && Uses(curve) == 0 ? &curve : Copy(curve);
}

int AxisOf(const FbxString& channel) {
    for (int k = 0; k < 3; ++k)
        if (channel == kAxisChannels[k]) return k;
    return -1;
}

// Scales one channel (its static value and curves); a curve that other channels use
// too is replaced on this one by a scaled copy.
void ScaleChannel(FbxAnimCurveNode& node, int channel, double factor, double offset) {
    node.SetChannelValue(channel, node.GetChannelValue(channel) * factor + offset);
    std::vector<FbxAnimCurve*> curves;
    for (int n = 0; n < node.GetCurveCount(channel); ++n) curves.push_back(node.GetCurve(channel, n));
    for (FbxAnimCurve* curve : curves) {
        if (!curve) continue;
        FbxAnimCurve* copy = Uses(*curve) > 1 ? Copy(*curve) : nullptr;
        if (!copy) {
            ScaleCurve(*curve, factor, offset);
            continue;
        }
        FbxObject::Disconnect(curve, "", &node, std::string("d|") + node.GetChannelName(channel).Str());
        ScaleCurve(*copy, factor, offset);
        node.ConnectToChannel(copy, channel);
    }
}

void PermuteNode(FbxAnimCurveNode& node, const std::array<int, 3>& source, const std::array<double, 3>& sign) {
    int channel[3];
    for (int k = 0; k < 3; ++k)
        if ((channel[k] = node.GetChannelIndex(kAxisChannels[k])) < 0) return;   // not a vector node
    double value[3];
    std::vector<FbxAnimCurve*> curves[3];
    for (int k = 0; k < 3; ++k) {
        value[k] = node.GetChannelValue(channel[k]);
        for (int n = 0; n < node.GetCurveCount(channel[k]); ++n) curves[k].push_back(node.GetCurve(channel[k], n));
    }
    std::unordered_set<FbxAnimCurve*> seen, shared;   // a curve on two channels is copied before a sign change
    for (int k = 0; k < 3; ++k)
        for (FbxAnimCurve* curve : curves[k]) {
            if (!seen.insert(curve).second) shared.insert(curve);
            FbxObject::Disconnect(curve, "", &node, std::string("d|") + kAxisChannels[k]);
        }
    for (int i = 0; i < 3; ++i) {
        const int from = source[static_cast<std::size_t>(i)];
        const double s = sign[static_cast<std::size_t>(i)];
        node.SetChannelValue(channel[i], s * value[from]);
        for (FbxAnimCurve* curve : curves[from]) {
            FbxAnimCurve* target = s < 0 ? PrivateCopy(*curve, shared.count(curve) > 0) : curve;
            if (!target) continue;
            if (s < 0) ScaleCurve(*target, -1.0);
            node.ConnectToChannel(target, channel[i]);
        }
    }
}

}  // namespace

std::vector<FbxAnimCurveNode*> CurveNodesOf(const FbxProperty& property) {
    std::vector<FbxAnimCurveNode*> nodes;
    for (int i = 0; i < property.GetSrcObjectCount<FbxAnimCurveNode>(); ++i)
        nodes.push_back(property.GetSrcObject<FbxAnimCurveNode>(i));
    return nodes;
}

void ScaleCurve(FbxAnimCurve& curve, double factor, double offset) {
    for (FbxAnimCurveKey& key : curve.Keys()) {
        key.value = static_cast<float>(key.value * factor + offset);
        if (IsTcb(key)) continue;
        key.data[0] = static_cast<float>(key.data[0] * factor);
        key.data[1] = static_cast<float>(key.data[1] * factor);
    }
    curve.SetDefaultValue(curve.GetDefaultValue() * factor + offset);
}

void ScaleAnimation(const FbxProperty& property, double factor, const std::array<double, 3>& offset) {
    for (FbxAnimCurveNode* node : CurveNodesOf(property))
        for (int c = 0; c < node->GetChannelsCount(); ++c) {
            const int axis = AxisOf(node->GetChannelName(c));
            ScaleChannel(*node, c, factor, axis < 0 ? 0.0 : offset[static_cast<std::size_t>(axis)]);
        }
}

void PermuteAnimation(const FbxProperty& property, const std::array<int, 3>& source,
                      const std::array<double, 3>& sign) {
    for (FbxAnimCurveNode* node : CurveNodesOf(property)) PermuteNode(*node, source, sign);
}

}  // namespace lodsdk
