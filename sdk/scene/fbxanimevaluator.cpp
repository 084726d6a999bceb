#include "sdk/scene/fbxanimevaluator.h"

#include <algorithm>
#include <cmath>

#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimrotation.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxnode.h"

namespace lodsdk {

namespace {

constexpr int kMaxChannels = 4;

const FbxAnimCurve* KeyedCurve(const FbxAnimCurveNode& node, int channel) {
    const FbxAnimCurve* curve = node.GetCurve(channel);
    return curve && curve->KeyGetCount() > 0 ? curve : nullptr;
}

// A layer's own value of each channel.
void LayerValues(const FbxAnimCurveNode& node, FbxTime time, const double* fallback, double* out, int count) {
    for (int c = 0; c < count; ++c) {
        if (c >= node.GetChannelsCount()) out[c] = fallback[c];
        else if (const FbxAnimCurve* curve = KeyedCurve(node, c)) out[c] = curve->Evaluate(time);
        else out[c] = node.GetChannelValue(c, fallback[c]);
    }
}

FbxVector4 Angles(const double* v) { return {v[0], v[1], v[2]}; }

}  // namespace

FbxAnimEvaluator::FbxAnimEvaluator(const FbxAnimStack& stack) {
    std::vector<FbxAnimLayer*> layers;
    for (int i = 0; i < stack.GetMemberCount(); ++i)
        if (FbxAnimLayer* layer = stack.GetMember(i)) layers.push_back(layer);
    const bool solo = std::any_of(layers.begin() + (layers.empty() ? 0 : 1), layers.end(),
                                  [](const FbxAnimLayer* l) { return l->Solo.Get(); });
    for (std::size_t i = 0; i < layers.size(); ++i) {
        FbxAnimLayer* layer = layers[i];
        if (i > 0 && (layer->Mute.Get() || (solo && !layer->Solo.Get()))) continue;
        Layer entry{layer,
                    nullptr,
                    layer->Weight.Get(),
                    i == 0 ? FbxAnimLayer::eBlendOverridePassthrough : layer->BlendMode.Get(),
                    layer->RotationAccumulationMode.Get() == FbxAnimLayer::eRotationByLayer,
                    layer->ScaleAccumulationMode.Get() == FbxAnimLayer::eScaleMultiply};
        // The weight counts as animated by a curve node in the layer itself only.
        if (FbxAnimCurveNode* node = FbxProperty(layer, "Weight").GetCurveNode(layer); node && node->GetChannelsCount() > 0) {
            entry.weightCurve = KeyedCurve(*node, 0);
            if (!entry.weightCurve) entry.weight = node->GetChannelValue(0, entry.weight);
        }
        mLayers.push_back(entry);
    }
}

double FbxAnimEvaluator::Weight(const Layer& layer, FbxTime time) const {
    const double percent = layer.weightCurve ? layer.weightCurve->Evaluate(time) : layer.weight;
    return std::clamp(percent / 100.0, 0.0, 1.0);
}

bool FbxAnimEvaluator::Bind(const FbxProperty& property, Binding& out) const {
    const FbxPropertyEntry* entry = property.GetEntry();
    if (!entry) return false;
    out.values.clear();
    for (const FbxPropertyValue& v : entry->values) out.values.push_back(v.AsDouble());
    const auto* node = FbxCast<FbxNode>(property.GetFbxObject());
    out.rotation = node && property.GetNameStr() == "Lcl Rotation";
    out.scaling = node && property.GetNameStr() == "Lcl Scaling";
    out.order = node ? static_cast<int>(node->RotationOrder.Get()) : 0;
    out.nodes.clear();
    for (const Layer& layer : mLayers) out.nodes.push_back(const_cast<FbxProperty&>(property).GetCurveNode(layer.layer));
    return true;
}

std::vector<const FbxAnimCurve*> FbxAnimEvaluator::GetInputCurves(const Binding& binding) const {
    std::vector<const FbxAnimCurve*> curves;
    for (std::size_t i = 0; i < mLayers.size() && i < binding.nodes.size(); ++i) {
        const FbxAnimCurveNode* node = binding.nodes[i];
        if (!node) continue;
        for (int c = 0; c < node->GetChannelsCount(); ++c)
            if (const FbxAnimCurve* curve = KeyedCurve(*node, c)) curves.push_back(curve);
        if (i > 0 && mLayers[i].weightCurve) curves.push_back(mLayers[i].weightCurve);
    }
    return curves;
}

void FbxAnimEvaluator::GetPropertyValue(const Binding& binding, FbxTime time, double* out, int count,
                                        const double* near) const {
    count = std::clamp(count, 0, kMaxChannels);
    double value[kMaxChannels] = {0, 0, 0, 0};
    for (int c = 0; c < count && static_cast<std::size_t>(c) < binding.values.size(); ++c)
        value[c] = binding.values[static_cast<std::size_t>(c)];
    for (std::size_t i = 0; i < mLayers.size() && i < binding.nodes.size(); ++i) {
        const FbxAnimCurveNode* curves = binding.nodes[i];
        if (!curves) continue;
        const Layer& layer = mLayers[i];
        double own[kMaxChannels];
        LayerValues(*curves, time, value, own, count);
        const double w = Weight(layer, time);
        const auto mode = static_cast<FbxAnimLayer::EBlendMode>(layer.mode);
        if (binding.rotation && count >= 3 && layer.rotationByLayer) {
            const FbxVector4 blended = anim_rotation::Blend(Angles(value), Angles(own), w, mode, binding.order,
                                                            near ? Angles(near) : Angles(value));
            for (int c = 0; c < 3; ++c) value[c] = blended[c];
            continue;
        }
        const bool multiply = binding.scaling && layer.scaleMultiply;
        for (int c = 0; c < count; ++c) {
            if (mode == FbxAnimLayer::eBlendOverride) value[c] = own[c] * w;
            else if (mode == FbxAnimLayer::eBlendOverridePassthrough) value[c] += (own[c] - value[c]) * w;
            else if (multiply) value[c] *= own[c] > 0 ? std::pow(own[c], w) : 1.0 + (own[c] - 1.0) * w;
            else value[c] += own[c] * w;
        }
    }
    std::copy(value, value + count, out);
}

bool FbxAnimEvaluator::GetPropertyValue(const FbxProperty& property, FbxTime time, double* out, int count,
                                        const double* near) const {
    Binding binding;
    if (!Bind(property, binding)) return false;
    GetPropertyValue(binding, time, out, count, near);
    return true;
}

}  // namespace lodsdk
