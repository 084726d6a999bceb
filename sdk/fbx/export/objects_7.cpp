#include "sdk/fbx/export/objects_7.h"

#include "sdk/fbx/export/animation_records.h"
#include "sdk/fbx/export/deformer_records.h"
#include "sdk/fbx/export/geometry_records.h"
#include "sdk/fbx/export/media_records.h"
#include "sdk/fbx/export/property_records.h"
#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxanimcurve.h"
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

class ObjectWriter {
public:
    ObjectWriter(const ExportObject& e, const ExportObjects& objects, const PropertyTemplates& templates,
                 const WriteRequest& request)
        : mEntry(e), mObjects(objects), mTemplates(templates), mRequest(request),
          mOut(ObjectRecord(e.kind.record, e.id, e.name, e.kind.className, e.kind.subclass, false, request.ascii)) {}

    Record Build() {
        const FbxObject& o = *mEntry.object;
        if (const auto* node = FbxCast<FbxNode>(&o)) Model(*node);
        else if (const auto* mesh = FbxCast<FbxMesh>(&o)) MeshGeometry(*mesh);
        else if (const auto* shape = FbxCast<FbxShape>(&o)) ShapeGeometry(*shape);
        else if (const auto* attribute = FbxCast<FbxNodeAttribute>(&o)) NodeAttribute(*attribute);
        else if (const auto* skin = FbxCast<FbxSkin>(&o)) SkinDeformer(*skin);
        else if (const auto* cluster = FbxCast<FbxCluster>(&o)) ClusterDeformer(*cluster);
        else if (o.Is<FbxBlendShape>()) Versioned(100);
        else if (const auto* channel = FbxCast<FbxBlendShapeChannel>(&o)) BlendShapeChannel(*channel);
        else if (const auto* pose = FbxCast<FbxPose>(&o)) PoseObject(*pose);
        else if (const auto* material = FbxCast<FbxSurfaceMaterial>(&o)) MaterialObject(*material);
        else if (const auto* curve = FbxCast<FbxAnimCurve>(&o)) CurveObject(*curve);
        else if (!AppendMediaObject(mOut, o, Properties(), mObjects, mRequest)) PropertiesBlockAlways();
        // A model read from a 6.x file keeps fields that 7.x models do not have.
        if (o.Is<FbxNode>()) AppendKeptRecords(mOut, o.GetKeptRecords(), {"MultiLayer", "MultiTake", "NodeAttributeName"});
        else AppendKeptRecords(mOut, o.GetKeptRecords());
        return std::move(mOut);
    }

private:
    Record Properties() const {
        const std::string& kind = mEntry.kind.record;
        return PropertiesBlock(mEntry.object->GetPropertyTable(), true,
                                [&](const FbxPropertyEntry& entry) { return mTemplates.ObjectWrites(kind, entry); });
    }
    void PropertiesBlockAlways() { mOut.children.push_back(Properties()); }
    void PropertiesWhenAny() {
        Record p = Properties();
        if (!p.children.empty()) mOut.children.push_back(std::move(p));
    }
    void Versioned(int version) {
        AddValue(mOut, "Version", Value::Int32(version));
        PropertiesBlockAlways();
    }

    void Model(const FbxNode& node) {
        const FbxNodeAttribute* attribute = node.GetNodeAttribute();
        const bool mesh = attribute && attribute->GetAttributeType() == FbxNodeAttribute::eMesh;
        Versioned(kModelVersion);
        AddValue(mOut, "Shading", Value::Boolean(mesh ? 'T' : 'Y'));
        AddValue(mOut, "Culling", Value::String("CullingOff"));
    }
    void MeshGeometry(const FbxMesh& mesh) {
        PropertiesWhenAny();
        AppendMeshData(mOut, mesh, mRequest.version);
    }
    void ShapeGeometry(const FbxShape& shape) {
        PropertiesBlockAlways();
        AddValue(mOut, "Version", Value::Int32(100));
        AppendShapeData(mOut, shape, shape.GetBaseGeometry());
    }
    void NodeAttribute(const FbxNodeAttribute& attribute) {
        if (FbxCast<FbxGeometry>(&attribute)) PropertiesWhenAny();
        else PropertiesBlockAlways();
        if (const char* flags = TypeFlags(attribute.GetAttributeType())) AddValue(mOut, "TypeFlags", Value::String(flags));
    }
    static const char* TypeFlags(FbxNodeAttribute::EType type) {
        switch (type) {
        case FbxNodeAttribute::eSkeleton: return "Skeleton";
        case FbxNodeAttribute::eNull: return "Null";
        case FbxNodeAttribute::eCamera: return "Camera";
        case FbxNodeAttribute::eLight: return "Light";
        case FbxNodeAttribute::eMarker: return "Marker";
        default: return nullptr;
        }
    }
    void SkinDeformer(const FbxSkin& skin) {
        AddValue(mOut, "Version", Value::Int32(101));
        PropertiesWhenAny();
        AppendSkinData(mOut, skin);
    }
    void ClusterDeformer(const FbxCluster& cluster) {
        AddValue(mOut, "Version", Value::Int32(100));
        PropertiesWhenAny();
        AppendClusterData(mOut, cluster);
    }
    void BlendShapeChannel(const FbxBlendShapeChannel& channel) {
        Versioned(100);
        AppendChannelData(mOut, channel);
    }
    void PoseObject(const FbxPose& pose) {
        PropertiesWhenAny();
        AppendPoseData(mOut, pose, [&](const FbxNode* node) -> std::optional<Value> {
            if (!node || !mObjects.Find(node)) return std::nullopt;
            return Value::Int64(mObjects.IdOf(node));
        });
    }
    void MaterialObject(const FbxSurfaceMaterial& material) {
        AddValue(mOut, "Version", Value::Int32(102));
        AddValue(mOut, "ShadingModel", Value::String(material.GetShadingModel().Str()));
        AddValue(mOut, "MultiLayer", Value::Int32(material.GetMultiLayer() ? 1 : 0));
        PropertiesBlockAlways();
    }
    void CurveObject(const FbxAnimCurve& curve) {
        PropertiesWhenAny();
        AppendCurveData(mOut, curve);
    }

    const ExportObject& mEntry;
    const ExportObjects& mObjects;
    const PropertyTemplates& mTemplates;
    const WriteRequest& mRequest;
    Record mOut;
};

}  // namespace

Record ObjectRecord7(const ExportObject& object, const ExportObjects& objects, const PropertyTemplates& templates,
                       const WriteRequest& request) {
    return ObjectWriter(object, objects, templates, request).Build();
}

}  // namespace lodsdk::fbx
