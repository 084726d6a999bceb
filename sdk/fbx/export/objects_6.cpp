#include "sdk/fbx/export/objects_6.h"

#include <set>

#include "sdk/fbx/export/deformer_records.h"
#include "sdk/fbx/export/geometry_records.h"
#include "sdk/fbx/export/media_records.h"
#include "sdk/fbx/export/nurbs_6.h"
#include "sdk/fbx/export/property_records.h"
#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"

namespace lodsdk::fbx {

namespace {

constexpr int kModelVersion = 232;

// Blend-shape channels of a mesh whose deformers are written, in deformer order.
std::vector<const FbxBlendShapeChannel*> WrittenChannels(const FbxMesh& mesh, const ExportObjects& objects) {
    std::vector<const FbxBlendShapeChannel*> out;
    for (int d = 0; d < mesh.GetDeformerCount(FbxDeformer::eBlendShape); ++d) {
        const auto* shape = static_cast<const FbxBlendShape*>(mesh.GetDeformer(d, FbxDeformer::eBlendShape));
        if (!shape || !objects.Find(shape)) continue;
        for (int c = 0; c < shape->GetBlendShapeChannelCount(); ++c) {
            const FbxBlendShapeChannel* channel = shape->GetBlendShapeChannel(c);
            if (channel && objects.Find(channel) && channel->GetTargetShapeCount() > 0) out.push_back(channel);
        }
    }
    return out;
}

// 6.x keeps one target per channel: the one at full effect (the last, in-betweens first).
const FbxShape* FullTarget(const FbxBlendShapeChannel& channel) {
    return channel.GetTargetShape(channel.GetTargetShapeCount() - 1);
}

FbxPropertyEntry WeightEntry(const std::string& name, const FbxBlendShapeChannel& channel) {
    return {name, "Number", "", "A+N", {FbxPropertyValue::Real(channel.DeformPercent.Get())}, false};
}

// The TypeFlags of a model's attribute; geometry kinds (meshes, curves, ...) have none.
const char* TypeFlags(const FbxNodeAttribute* attribute) {
    if (!attribute) return "Null";
    if (FbxCast<FbxGeometry>(attribute)) return nullptr;
    switch (attribute->GetAttributeType()) {
    case FbxNodeAttribute::eSkeleton: return "Skeleton";
    case FbxNodeAttribute::eCamera: return "Camera";
    case FbxNodeAttribute::eLight: return "Light";
    case FbxNodeAttribute::eMarker: return "Marker";
    default: return "Null";
    }
}

class Writer6 {
public:
    Writer6(const ExportObject& e, const ExportObjects& objects, const ChannelNames& channels, const WriteRequest& request)
        : mEntry(e), mObjects(objects), mChannels(channels), mRequest(request),
          mOut(ObjectRecord(e.kind.record, 0, e.name, e.kind.className,
                             e.kind.record == "Model" ? ModelSubclass6(e.kind.subclass) : e.kind.subclass, true,
                             request.ascii)) {}

    Record Build() {
        const FbxObject& o = *mEntry.object;
        if (const auto* node = FbxCast<FbxNode>(&o)) Model(*node);
        else if (const auto* skin = FbxCast<FbxSkin>(&o)) SkinDeformer(*skin);
        else if (const auto* cluster = FbxCast<FbxCluster>(&o)) ClusterDeformer(*cluster);
        else if (const auto* pose = FbxCast<FbxPose>(&o)) PoseObject(*pose);
        else if (const auto* material = FbxCast<FbxSurfaceMaterial>(&o)) MaterialObject(*material);
        else if (!AppendMediaObject(mOut, o, Properties(o.GetPropertyTable()), mObjects, mRequest))
            mOut.children.push_back(Properties(o.GetPropertyTable()));
        AppendKeptRecords(mOut, o.GetKeptRecords());
        return std::move(mOut);
    }

private:
    static Record Properties(const FbxPropertyTable& table) { return PropertiesBlock(table, false); }

    void Model(const FbxNode& node) {
        const FbxNodeAttribute* attribute = node.GetNodeAttribute();
        const auto* mesh = FbxCast<FbxMesh>(attribute);
        FbxPropertyTable table = node.GetPropertyTable();
        if (attribute && mObjects.Find(attribute)) {
            for (const FbxPropertyEntry& entry : attribute->GetPropertyTable().Entries())
                if (!table.Find(entry.name)) table.Add(entry);
        }
        const auto channels = mesh && mObjects.Find(mesh) ? WrittenChannels(*mesh, mObjects)
                                                          : std::vector<const FbxBlendShapeChannel*>{};
        for (const FbxBlendShapeChannel* c : channels) table.Add(WeightEntry(mChannels.at(c), *c));
        AddValue(mOut, "Version", Value::Int32(kModelVersion));
        mOut.children.push_back(Properties(table));
        AddValue(mOut, "MultiLayer", Value::Int32(0));
        AddValue(mOut, "MultiTake", Value::Int32(0));
        AddValue(mOut, "Shading", Value::Boolean(mesh ? 'T' : 'Y'));
        AddValue(mOut, "Culling", Value::String("CullingOff"));
        if (mesh && mObjects.Find(mesh)) {
            AppendMeshData(mOut, *mesh, mRequest.version);
            for (const FbxBlendShapeChannel* c : channels) InlineShape(mChannels.at(c), *FullTarget(*c), *mesh);
        }
        if (const char* flags = TypeFlags(attribute)) AddValue(mOut, "TypeFlags", Value::String(flags));
        if (attribute && mObjects.Find(attribute)) {
            const char* kind = FbxCast<FbxGeometry>(attribute) ? "Geometry" : "NodeAttribute";
            AddValue(mOut, "NodeAttributeName",
                      Value::String(JoinObjectName(mEntry.name + "_ncl1_1", kind, mRequest.ascii)));
            AppendKeptRecords(mOut, AttributeRecords6(attribute->GetKeptRecords()));
        }
    }
    void InlineShape(const std::string& name, const FbxShape& shape, const FbxMesh& mesh) {
        Record& r = mOut.Add("Shape");
        r.values.push_back(Value::String(name));
        r.block = true;
        AppendShapeData(r, shape, &mesh);
    }
    void SkinDeformer(const FbxSkin& skin) {
        AddValue(mOut, "Version", Value::Int32(100));
        mOut.children.push_back(Properties(skin.GetPropertyTable()));
        AppendSkinData(mOut, skin);
    }
    void ClusterDeformer(const FbxCluster& cluster) {
        AddValue(mOut, "Version", Value::Int32(100));
        mOut.children.push_back(Properties(cluster.GetPropertyTable()));
        AppendClusterData(mOut, cluster);
    }
    void PoseObject(const FbxPose& pose) {
        AppendPoseData(mOut, pose, [&](const FbxNode* node) -> std::optional<Value> {
            const ExportObject* e = mObjects.Find(node);
            if (!e) return std::nullopt;
            return Value::String(JoinObjectName(e->name, e->kind.className, mRequest.ascii));
        });
        mOut.children.insert(mOut.children.begin() + 2, Properties(pose.GetPropertyTable()));
    }
    void MaterialObject(const FbxSurfaceMaterial& material) {
        AddValue(mOut, "Version", Value::Int32(102));
        AddValue(mOut, "ShadingModel", Value::String(material.GetShadingModel().Str()));
        AddValue(mOut, "MultiLayer", Value::Int32(material.GetMultiLayer() ? 1 : 0));
        mOut.children.push_back(Properties(material.GetPropertyTable()));
    }

    const ExportObject& mEntry;
    const ExportObjects& mObjects;
    const ChannelNames& mChannels;
    const WriteRequest& mRequest;
    Record mOut;
};

}  // namespace

ChannelNames ChannelNamesOf(const ExportObjects& objects) {
    ChannelNames names;
    for (const ExportObject& e : objects.All()) {
        const auto* mesh = FbxCast<FbxMesh>(e.object);
        if (!mesh) continue;
        std::set<std::string> taken;
        for (const FbxBlendShapeChannel* c : WrittenChannels(*mesh, objects)) {
            std::string base = c->GetName()[0] ? c->GetName() : FullTarget(*c)->GetName();
            if (base.empty()) base = "Shape";
            std::string name = base;
            for (int n = 1; !taken.insert(name).second; ++n) name = base + " " + std::to_string(n);
            names.emplace(c, std::move(name));
        }
    }
    return names;
}

bool HasRecord6(const ExportObject& object) {
    const FileKind& k = object.kind;
    if (k.record == "Geometry" || k.record == "NodeAttribute" || k.record.starts_with("Animation")) return false;
    return k.subclass != "BlendShape" && k.subclass != "BlendShapeChannel";
}

Record ObjectRecord6(const ExportObject& object, const ExportObjects& objects, const ChannelNames& channels,
                       const WriteRequest& request) {
    return Writer6(object, objects, channels, request).Build();
}

}  // namespace lodsdk::fbx
