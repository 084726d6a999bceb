#include "sdk/fbx/export/takes_6.h"

#include <map>
#include <vector>

#include "sdk/fbx/export/animation_records.h"
#include "sdk/fbx/export/record_building.h"
#include "sdk/fbx/export/take_properties.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxgeometry.h"
#include "sdk/scene/fbxnode.h"

namespace lodsdk::fbx {

namespace {

// Channels of one model in one take, in the order they are written.
struct ModelChannels {
    std::map<int, Record> transform;   // 1 T, 2 R, 3 S (the LayerType)
    std::vector<Record> others;
};

int TransformLayer(const std::string& property) {
    if (property == "Lcl Translation") return 1;
    if (property == "Lcl Rotation") return 2;
    if (property == "Lcl Scaling") return 3;
    return 0;
}

// `Channel: name` holding the property's channels: one channel directly, several nested.
Record ChannelGroup(const std::string& name, const TakeProperty& property) {
    if (property.channels.size() == 1) {
        const TakeChannel& c = property.channels.front();
        return TakeChannelRecord(name, c.value, c.keys);
    }
    Record group;
    group.name = "Channel";
    group.block = true;
    group.values.push_back(Value::String(name));
    for (const TakeChannel& c : property.channels) group.children.push_back(TakeChannelRecord(c.name, c.value, c.keys));
    return group;
}

class TakeWriter {
public:
    TakeWriter(const ExportObjects& objects, const ChannelNames& channels) : mObjects(objects), mChannels(channels) {}

    void Add(const TakeProperty& p) {
        if (const auto* model = FbxCast<FbxNode>(p.target); model && mObjects.Find(model)) {
            NodeChannel(*model, p);
        } else if (const auto* channel = FbxCast<FbxBlendShapeChannel>(p.target)) {
            ShapeWeight(*channel, p);
        } else if (const auto* attribute = FbxCast<FbxNodeAttribute>(p.target)) {
            AttributeChannel(*attribute, p);
        }
    }

    void AppendModels(Record& take, bool ascii) {
        for (auto& [model, channels] : mModels) {
            const ExportObject* e = mObjects.Find(model);
            Record& r = take.Add("Model");
            r.values.push_back(Value::String(JoinObjectName(e->name, e->kind.className, ascii)));
            AddValue(r, "Version", Value::Float64(1.1));
            if (!channels.transform.empty()) {
                Record& transform = r.Add("Channel");
                transform.values.push_back(Value::String("Transform"));
                for (auto& [layer, group] : channels.transform) {
                    AddValue(group, "LayerType", Value::Int32(layer));
                    transform.children.push_back(std::move(group));
                }
            }
            for (Record& other : channels.others) r.children.push_back(std::move(other));
        }
    }

private:
    ModelChannels& ChannelsOf(const FbxNode* model) {
        auto it = mIndex.find(model);
        if (it != mIndex.end()) return mModels[it->second].second;
        mIndex.emplace(model, mModels.size());
        mModels.emplace_back(model, ModelChannels{});
        return mModels.back().second;
    }

    void NodeChannel(const FbxNode& model, const TakeProperty& p) {
        const int layer = TransformLayer(p.property);
        if (layer == 0) {
            ChannelsOf(&model).others.push_back(ChannelGroup(p.property, p));
            return;
        }
        static const char* const kNames[] = {"", "T", "R", "S"};
        ChannelsOf(&model).transform.insert_or_assign(layer, ChannelGroup(kNames[layer], p));
    }

    // 6.x attributes live in their models: their animated properties too.
    void AttributeChannel(const FbxNodeAttribute& attribute, const TakeProperty& p) {
        for (int n = 0; n < attribute.GetNodeCount(); ++n) {
            const FbxNode* model = attribute.GetNode(n);
            if (mObjects.Find(model) && model->GetNodeAttribute() == &attribute) NodeChannel(*model, p);
        }
    }

    // The weight is animated on every written model that shows the channel's geometry.
    void ShapeWeight(const FbxBlendShapeChannel& channel, const TakeProperty& p) {
        auto name = mChannels.find(&channel);
        const FbxBlendShape* shape = channel.GetBlendShapeDeformer();
        const FbxGeometry* geometry = shape ? shape->GetGeometry() : nullptr;
        if (name == mChannels.end() || !geometry || p.channels.empty()) return;
        const TakeChannel& weight = p.channels.front();
        for (int n = 0; n < geometry->GetNodeCount(); ++n) {
            const FbxNode* model = geometry->GetNode(n);
            if (!mObjects.Find(model) || model->GetNodeAttribute() != geometry) continue;
            ChannelsOf(model).others.push_back(TakeChannelRecord(name->second, weight.value, weight.keys));
        }
    }

    const ExportObjects& mObjects;
    const ChannelNames& mChannels;
    std::vector<std::pair<const FbxNode*, ModelChannels>> mModels;
    std::unordered_map<const FbxNode*, std::size_t> mIndex;
};

}  // namespace

Record TakesSection6(const TakeList& takes, const ExportObjects& objects, const ChannelNames& channels,
                       double frameRate, bool ascii) {
    Record section;
    section.name = "Takes";
    section.block = true;
    AddValue(section, "Current", Value::String(takes.current));
    for (const TakeEntry& t : takes.takes) {
        Record take = TakeRecord(t);
        if (t.stack) {
            TakeWriter writer(objects, channels);
            for (const TakeProperty& p : TakeProperties(*t.stack, objects, frameRate)) writer.Add(p);
            writer.AppendModels(take, ascii);
        }
        section.children.push_back(std::move(take));
    }
    return section;
}

}  // namespace lodsdk::fbx
