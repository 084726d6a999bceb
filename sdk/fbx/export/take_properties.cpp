#include "sdk/fbx/export/take_properties.h"

#include <algorithm>
#include <map>
#include <utility>

#include "sdk/fbx/export/animation_records.h"
#include "sdk/fbx/export/layer_baking.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimevaluator.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"

namespace lodsdk::fbx {

namespace {

// The written layers of the stack, in order.
std::vector<const FbxAnimLayer*> WrittenLayers(const FbxAnimStack& stack, const ExportObjects& objects) {
    std::vector<const FbxAnimLayer*> layers;
    for (int i = 0; i < stack.GetMemberCount(); ++i)
        if (const FbxAnimLayer* layer = stack.GetMember(i); layer && objects.Find(layer)) layers.push_back(layer);
    return layers;
}

// The curve nodes of every written layer by the property they animate, in the order
// first met; curve nodes of layer weights are left out.
struct AnimatedProperty {
    const FbxObject* target;
    std::string property;
    std::vector<std::pair<std::size_t, const FbxAnimCurveNode*>> nodes;   // layer position, node
};

std::vector<AnimatedProperty> AnimatedProperties(const std::vector<const FbxAnimLayer*>& layers,
                                                  const ExportObjects& objects) {
    std::vector<AnimatedProperty> out;
    std::map<std::pair<const FbxObject*, std::string>, std::size_t> index;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        for (int i = 0; i < layers[l]->GetMemberCount(); ++i) {
            const FbxAnimCurveNode* node = layers[l]->GetMember(i);
            if (!node || !objects.Find(node)) continue;
            FbxString name;
            const FbxObject* target = node->GetAnimatedObject(&name);
            if (!target || FbxCast<FbxAnimLayer>(target)) continue;
            auto [it, added] = index.try_emplace({target, name.Str()}, out.size());
            if (added) out.push_back({target, name.Str(), {}});
            out[it->second].nodes.emplace_back(l, node);
        }
    }
    return out;
}

std::vector<CurveKey> WrittenKeys(const FbxAnimCurveNode& node, int channel, const ExportObjects& objects) {
    for (int i = 0; i < node.GetCurveCount(channel); ++i) {
        const FbxAnimCurve* curve = node.GetCurve(channel, i);
        if (curve && objects.Find(curve) && curve->KeyGetCount() > 0) return TakeKeys(*curve);
    }
    return {};
}

TakeProperty FromCurveNode(const AnimatedProperty& p, const FbxAnimCurveNode& node, const ExportObjects& objects) {
    TakeProperty out{p.target, p.property, {}};
    for (int c = 0; c < node.GetChannelsCount(); ++c)
        out.channels.push_back({node.GetChannelName(c).Str(), node.GetChannelValue(c), WrittenKeys(node, c, objects)});
    return out;
}

// Animated in the first layer only: written as it is.
bool FirstLayerOnly(const AnimatedProperty& p) { return p.nodes.size() == 1 && p.nodes.front().first == 0; }

TakeProperty Baked(const AnimatedProperty& p, const FbxAnimCurveNode& shape, const FbxAnimEvaluator& evaluator,
                   double frameRate, std::int64_t maxFrames, FbxTime start) {
    const FbxProperty property(const_cast<FbxObject*>(p.target), p.property);
    std::vector<std::vector<CurveKey>> keys =
        BakeLayers(evaluator, property, shape.GetChannelsCount(), frameRate, maxFrames, start);
    TakeProperty out{p.target, p.property, {}};
    for (int c = 0; c < shape.GetChannelsCount(); ++c) {
        const auto i = static_cast<std::size_t>(c);
        const double value = i < keys.size() && !keys[i].empty() ? keys[i].front().value : shape.GetChannelValue(c);
        out.channels.push_back({shape.GetChannelName(c).Str(), value, i < keys.size() ? std::move(keys[i]) : std::vector<CurveKey>{}});
    }
    return out;
}

}  // namespace

std::vector<TakeProperty> TakeProperties(const FbxAnimStack& stack, const ExportObjects& objects, double frameRate) {
    const std::vector<const FbxAnimLayer*> layers = WrittenLayers(stack, objects);
    std::vector<TakeProperty> out;
    if (layers.empty()) return out;
    const FbxAnimEvaluator evaluator(stack);
    const std::vector<AnimatedProperty> animated = AnimatedProperties(layers, objects);
    const auto toBake = std::count_if(animated.begin(), animated.end(), [](const auto& p) { return !FirstLayerOnly(p); });
    const std::int64_t maxFrames = std::min(kMaxBakedFrames, kMaxBakedSamples / std::max<std::int64_t>(toBake, 1));
    for (const AnimatedProperty& p : animated) {
        const FbxAnimCurveNode& node = *p.nodes.front().second;
        if (FirstLayerOnly(p)) out.push_back(FromCurveNode(p, node, objects));
        else out.push_back(Baked(p, node, evaluator, frameRate, maxFrames, stack.GetLocalTimeSpan().GetStart()));
    }
    return out;
}

}  // namespace lodsdk::fbx
