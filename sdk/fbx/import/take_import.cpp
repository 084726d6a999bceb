#include "sdk/fbx/import/take_import.h"

#include <algorithm>

#include "sdk/fbx/document/attribute_properties.h"
#include "sdk/fbx/document/takes.h"
#include "sdk/fbx/import/animation_import.h"
#include "sdk/fbx/import/node_import.h"
#include "sdk/fbx/import/take_keys.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"

namespace lodsdk::fbx {

namespace {

// Pre-6.0 files name a blend-shape weight channel after the shape with this suffix.
constexpr std::string_view kOldShapeSuffix = " (Shape)";

std::string FirstText(const Record& r) {
    return !r.values.empty() && r.values[0].IsString() ? r.values[0].ToString() : std::string();
}

using ChannelList = std::vector<std::pair<std::string, const Record*>>;

// The curves of a property channel: the channel itself when it holds keys or a default,
// else its sub-channels (X, Y, Z of a vector or colour).
ChannelList PropertyChannels(const std::string& name, const Record& channel) {
    if (channel.Find("Key") || channel.Find("Default")) return {{name, &channel}};
    ChannelList out;
    for (const Record& c : channel.children)
        if (c.name == "Channel") out.emplace_back(FirstText(c), &c);
    return out;
}

struct TakeTarget {
    FbxObject* object;
    std::string property;
};

// The blend-shape channel of the node's mesh named `name`, or null.
FbxBlendShapeChannel* ShapeChannel(const FbxNode& node, std::string_view name) {
    const FbxMesh* mesh = node.GetMesh();
    if (!mesh) return nullptr;
    for (int d = 0; d < mesh->GetDeformerCount(FbxDeformer::eBlendShape); ++d) {
        auto* blend = static_cast<FbxBlendShape*>(mesh->GetDeformer(d, FbxDeformer::eBlendShape));
        for (int c = 0; c < blend->GetBlendShapeChannelCount(); ++c)
            if (FbxBlendShapeChannel* ch = blend->GetBlendShapeChannel(c); ch && name == ch->GetName()) return ch;
    }
    return nullptr;
}

// An animatable property for a channel the object does not declare, so that its curves
// are kept: a number, or a vector of the sub-channels' defaults.
void DeclareProperty(FbxObject& object, const std::string& name, const std::vector<double>& defaults) {
    FbxPropertyEntry entry;
    entry.name = name;
    static const char* const kTypes[] = {"Number", "Vector2D", "Vector3D", "Vector4D"};
    entry.type = kTypes[std::min<std::size_t>(defaults.size(), 4) - 1];
    entry.flags = "A+";
    for (double d : defaults) entry.values.push_back(FbxPropertyValue::Real(d, 'D'));
    object.GetPropertyTable().Add(std::move(entry));
}

class TakeReader {
public:
    TakeReader(ImportContext& context, const std::string& take, FbxAnimLayer& layer)
        : mContext(context), mTake(take), mLayer(layer) {}

    // One curve node over the channels (name, record) that hold keys; a channel whose
    // keys cannot be read is left without a curve and reported.
    void Add(const std::string& entry, const std::string& nodeName, const ChannelList& channels,
             const TakeTarget& target) {
        std::vector<std::pair<std::string, CurveData>> curves;
        bool anyKeys = false;
        for (const auto& [name, record] : channels) {
            CurveData data;
            std::string problem;
            if (record && !DecodeTakeKeys(*record, data, problem))
                mContext.DropChannel("take \"" + mTake + "\", " + entry + " channel " + nodeName +
                                      (channels.size() > 1 ? "|" + name : std::string()) + ": " + problem);
            anyKeys = anyKeys || !data.times.empty();
            curves.emplace_back(name, std::move(data));
        }
        if (!anyKeys) return;
        if (!target.object->FindProperty(target.property.c_str()).IsValid()) {
            std::vector<double> defaults;
            for (const auto& [name, data] : curves) defaults.push_back(data.defaultValue);
            DeclareProperty(*target.object, target.property, defaults);
        }
        FbxAnimCurveNode* node = FbxAnimCurveNode::Create(&mContext.scene, nodeName.c_str());
        node->SetFileTypeInfo({"AnimationCurveNode", "AnimCurveNode", ""});
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const CurveData& data = curves[c].second;
            node->AddChannel(curves[c].first.c_str(), data.defaultValue);
            if (data.times.empty()) continue;
            FbxAnimCurve* curve = FbxAnimCurve::Create(&mContext.scene, "");
            curve->SetFileTypeInfo({"AnimationCurve", "AnimCurve", ""});
            FillCurve(data, *curve);
            node->ConnectToChannel(curve, static_cast<int>(c));
        }
        mLayer.AddMember(node);
        FbxObject::Connect(node, "", target.object, target.property);
    }

private:
    ImportContext& mContext;
    const std::string& mTake;
    FbxAnimLayer& mLayer;
};

void ImportTransformChannels(const std::string& entry, const Record& transform, FbxNode& node,
                               TakeReader& reader) {
    static const std::pair<const char*, const char*> kGroups[] = {
        {"T", "Lcl Translation"}, {"R", "Lcl Rotation"}, {"S", "Lcl Scaling"}};
    for (const auto& [short_name, property] : kGroups) {
        const Record* group = FindChannel(transform, short_name);
        if (!group) continue;
        const ChannelList axes = {
            {"X", FindChannel(*group, "X")}, {"Y", FindChannel(*group, "Y")}, {"Z", FindChannel(*group, "Z")}};
        reader.Add(entry, short_name, axes, {&node, property});
    }
}

// A channel of a light's or camera's model animates the attribute's property, unless
// it is one of the model's own.
TakeTarget PropertyTarget(FbxObject& object, const std::string& name) {
    const FbxNode* node = FbxCast<FbxNode>(&object);
    FbxNodeAttribute* attribute = node ? PropertyAttribute(*node) : nullptr;
    if (!attribute || object.FindProperty(name.c_str()).IsValid() || IsModelProperty(name, "")) return {&object, name};
    TakeTarget target{attribute, name};
    std::string type;
    UseCurrentSpelling(target.property, type);
    return target;
}

// The channels of one take entry: a model's transform and blend-shape weights, and the
// properties of any object by name.
void ImportEntryChannels(const Record& entry, FbxObject& object, TakeReader& reader) {
    const std::string entryName = entry.name + " \"" + object.GetName() + "\"";
    FbxNode* node = FbxCast<FbxNode>(&object);
    for (const Record& top : entry.children) {
        if (top.name != "Channel") continue;
        std::string name = FirstText(top);
        if (node && name == "Transform") {
            ImportTransformChannels(entryName, top, *node, reader);
            continue;
        }
        const std::size_t shapeName = name.size() - std::min(name.size(), kOldShapeSuffix.size());
        if (name.ends_with(kOldShapeSuffix) && node && ShapeChannel(*node, std::string_view(name).substr(0, shapeName)))
            name.resize(shapeName);
        if (FbxBlendShapeChannel* channel = node ? ShapeChannel(*node, name) : nullptr) {
            reader.Add(entryName, "DeformPercent", {{"DeformPercent", &top}}, {channel, "DeformPercent"});
        } else if (!name.empty()) {
            const TakeTarget target = PropertyTarget(object, name);
            reader.Add(entryName, target.property, PropertyChannels(name, top), target);
        }
    }
}

}  // namespace

void ImportTakes(ImportContext& context) {
    for (const TakeInfo& take : context.view.GetTakes().takes) {
        FbxAnimStack* stack = FbxAnimStack::Create(&context.scene, take.name.c_str());
        stack->SetFileTypeInfo({"AnimationStack", "AnimStack", ""});
        if (take.hasLocalTime) stack->SetLocalTimeSpan({FbxTime(take.localStart), FbxTime(take.localStop)});
        if (take.hasReferenceTime)
            stack->SetReferenceTimeSpan({FbxTime(take.referenceStart), FbxTime(take.referenceStop)});
        FbxAnimLayer* layer = FbxAnimLayer::Create(&context.scene, "BaseLayer");
        layer->SetFileTypeInfo({"AnimationLayer", "AnimLayer", ""});
        stack->AddMember(layer);
        TakeReader reader(context, take.name, *layer);
        for (const Record& entry : take.record->children) {
            if (!entry.block || entry.values.empty() || entry.values[0].GetType() != Value::Type::String) continue;
            std::int64_t id = 0;
            if (!context.view.Resolve(entry.values[0], id) || id == DocumentView::kRootId) continue;
            if (FbxObject* object = context.Find(id)) ImportEntryChannels(entry, *object, reader);
        }
    }
}

}  // namespace lodsdk::fbx
