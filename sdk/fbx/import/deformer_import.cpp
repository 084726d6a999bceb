#include "sdk/fbx/import/deformer_import.h"

#include <limits>

#include "sdk/fbx/import/deformer_data.h"
#include "sdk/fbx/import/object_import.h"
#include "sdk/fbx/import/record_arrays.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxgeometry.h"

namespace lodsdk::fbx {

namespace {

const Value* FirstValue(const Record& parent, std::string_view child) {
    const Record* r = parent.Find(child);
    return r && !r->values.empty() ? &r->values[0] : nullptr;
}

FbxAMatrix ToMatrix(const Matrix16& m) {
    FbxAMatrix out;
    std::copy(m.begin(), m.end(), out.Buffer());
    return out;
}

// Control points of the geometry a cluster deforms (the fewest when its skins deform
// several); no limit when it deforms none.
std::size_t ClusterPointLimit(const FbxCluster& cluster) {
    std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int>::max());
    for (int i = 0; i < cluster.GetDstObjectCount<FbxSkin>(); ++i)
        if (const FbxGeometry* g = cluster.GetDstObject<FbxSkin>(i)->GetGeometry())
            limit = std::min(limit, static_cast<std::size_t>(g->GetControlPointsCount()));
    return limit;
}

// The shape's own points: the base points moved by the deltas at full weight.
bool FillShape(const ShapeData& data, const FbxGeometryBase& base, FbxShape& shape, ImportContext& context) {
    const std::vector<FbxVector4>& points = base.ControlPoints();
    if (!context.ReserveShapePoints(points.size())) return false;
    shape.ControlPoints() = points;
    std::vector<FbxVector4>& moved = shape.ControlPoints();
    for (std::size_t i = 0; i < data.indices.size(); ++i) {
        const auto p = static_cast<std::size_t>(data.indices[i]);
        const FbxVector4 delta(data.deltas[3 * i], data.deltas[3 * i + 1], data.deltas[3 * i + 2], 0.0);
        moved[p] = points[p] + delta;
    }
    shape.ControlPointIndices().assign(data.indices.begin(), data.indices.end());
    return true;
}

// 7100 files animate an inline target's weight through the property of the mesh named
// after it; the animation moves to the channel's DeformPercent.
void MoveWeightAnimation(FbxObject& holder, const std::string& property, FbxBlendShapeChannel& channel) {
    const std::vector<FbxConnection> links = holder.GetSrcConnections();
    for (const FbxConnection& link : links) {
        if (link.dstProperty != property || !link.src) continue;
        FbxObject::Disconnect(link.src, link.srcProperty, &holder, property);
        FbxObject::Connect(link.src, link.srcProperty, &channel, "DeformPercent");
    }
}

}  // namespace

void ImportSkin(const Object& object, FbxSkin& skin) {
    const Record& r = *object.record;
    if (const Value* v = FirstValue(r, "Link_DeformAcuracy"); v && v->IsNumber()) skin.SetDeformAccuracy(v->ToDouble());
    if (const Value* v = FirstValue(r, "SkinningType"); v && v->IsString()) {
        const std::string& t = v->ToString();
        if (t == "Rigid") skin.SetSkinningType(FbxSkin::eRigid);
        else if (t == "DualQuaternion") skin.SetSkinningType(FbxSkin::eDualQuaternion);
        else if (t == "Blend") skin.SetSkinningType(FbxSkin::eBlend);
        else if (t == "Linear") skin.SetSkinningType(FbxSkin::eLinear);
    }
    KeepChildren(r, {"Link_DeformAcuracy", "SkinningType"}, skin.GetKeptRecords());
}

void ImportBlendShapeChannel(const Object& object, FbxBlendShapeChannel& channel) {
    const Record& r = *object.record;
    if (const Value* v = FirstValue(r, "DeformPercent"); v && v->IsNumber() && !object.properties.Find("DeformPercent"))
        channel.DeformPercent.Set(v->ToDouble());
    if (const Record* weights = r.Find("FullWeights")) {
        std::vector<double> scratch;
        std::span<const double> w = RecordDoubles(*weights, scratch);
        channel.SetFullWeights(std::vector<double>(w.begin(), w.end()));
    }
    KeepChildren(r, {"DeformPercent", "FullWeights"}, channel.GetKeptRecords());
}

bool ImportCluster(const Object& object, FbxCluster& cluster, ImportContext& context) {
    const Record& r = *object.record;
    ClusterData data;
    std::string problem;
    if (!DecodeCluster(r, ClusterPointLimit(cluster), data, problem))
        return context.Fail(ImportContext::Where(object) + problem);
    cluster.SetControlPointIWCount(static_cast<int>(data.indices.size()));
    if (!data.indices.empty()) {
        std::copy(data.indices.begin(), data.indices.end(), cluster.GetControlPointIndices());
        std::copy(data.weights.begin(), data.weights.end(), cluster.GetControlPointWeights());
    }
    cluster.SetHasInfluenceArrays(r.Find("Indexes") != nullptr);
    if (data.hasTransform) cluster.SetTransformMatrix(ToMatrix(data.transform));
    if (data.hasTransformLink) cluster.SetTransformLinkMatrix(ToMatrix(data.transformLink));
    if (data.hasTransformAssociate) cluster.SetTransformAssociateModelMatrix(ToMatrix(data.transformAssociate));
    if (const Record* u = r.Find("UserData"); u && u->values.size() >= 2)
        cluster.SetUserData(FbxString(u->values[0].ToString()), FbxString(u->values[1].ToString()));
    KeepChildren(r, {"Indexes", "Weights", "Transform", "TransformLink", "TransformAssociateModel", "UserData"},
                  cluster.GetKeptRecords());
    return true;
}

bool ImportShape(const Object& object, FbxShape& shape, ImportContext& context) {
    const Record& r = *object.record;
    const FbxGeometry* base = shape.GetBaseGeometry();
    if (!base) {
        // Without its mesh a target cannot be checked or completed: keep it as written.
        KeepChildren(r, {}, shape.GetKeptRecords());
        return true;
    }
    ShapeData data;
    std::string problem;
    if (!DecodeShape(r, static_cast<std::size_t>(base->GetControlPointsCount()), data, problem))
        return context.Fail(ImportContext::Where(object) + problem);
    if (!FillShape(data, *base, shape, context))
        return context.Fail(ImportContext::Where(object) + "blend shapes need more memory than the file justifies");
    KeepChildren(r, {"Indexes", "Vertices"}, shape.GetKeptRecords());
    return true;
}

bool ImportInlineShapes(const InlineShapes& shapes, ImportContext& context) {
    FbxScene& scene = context.scene;
    FbxBlendShape* blendShape = FbxBlendShape::Create(&scene, shapes.mesh->GetName());
    blendShape->SetFileTypeInfo({"Deformer", "Deformer", "BlendShape"});
    blendShape->SetGeometry(shapes.mesh);
    const std::size_t points = static_cast<std::size_t>(shapes.mesh->GetControlPointsCount());
    for (const Record& block : shapes.record->children) {
        if (block.name != "Shape") continue;
        const std::string name = !block.values.empty() && block.values[0].IsString() ? block.values[0].ToString() : "";
        ShapeData data;
        std::string problem;
        if (!DecodeShape(block, points, data, problem))
            return context.Fail("Shape \"" + name + "\" of " + shapes.mesh->GetName() + ": " + problem);
        FbxBlendShapeChannel* channel = FbxBlendShapeChannel::Create(&scene, name.c_str());
        channel->SetFileTypeInfo({"Deformer", "SubDeformer", "BlendShapeChannel"});
        FbxProperty weight = shapes.weights->FindProperty(name.c_str());
        channel->DeformPercent.Set(weight.IsValid() ? weight.Get<double>() : 0.0);
        FbxShape* shape = FbxShape::Create(&scene, name.c_str());
        shape->SetFileTypeInfo({"Geometry", "Geometry", "Shape"});
        if (!FillShape(data, *shapes.mesh, *shape, context))
            return context.Fail("Shape \"" + name + "\": blend shapes need more memory than the file justifies");
        KeepChildren(block, {"Indexes", "Vertices"}, shape->GetKeptRecords());
        channel->SetBlendShapeDeformer(blendShape);
        channel->AddTargetShape(shape, 100.0);
        MoveWeightAnimation(*shapes.weights, name, *channel);
    }
    return true;
}

}  // namespace lodsdk::fbx
