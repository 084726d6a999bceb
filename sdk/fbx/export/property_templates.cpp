#include "sdk/fbx/export/property_templates.h"

#include "sdk/fbx/export/property_records.h"
#include "sdk/fbx/document/property_table.h"
#include "sdk/scene/fbxsurfacematerial.h"

namespace lodsdk::fbx {

namespace {

std::string MaterialTemplate(const FbxObject& object) {
    const auto* material = FbxCast<FbxSurfaceMaterial>(&object);
    const bool phong = object.Is<FbxSurfacePhong>() ||
                       (material && material->GetShadingModel().Lower() == "phong");
    return phong ? "FbxSurfacePhong" : "FbxSurfaceLambert";
}

Property ToDocumentProperty(const FbxPropertyEntry& entry) {
    Record r = PropertyRecord(entry, true);
    Property p{entry.name, entry.type, entry.label, entry.flags, {}};
    p.values.assign(r.values.begin() + 4, r.values.end());
    return p;
}

}  // namespace

std::string TemplateName(const std::string& record, const std::string& subclass, const FbxObject& object) {
    if (record == "Model") return "FbxNode";
    if (record == "Geometry") return subclass == "Shape" ? "FbxShape" : "Fbx" + (subclass.empty() ? "Mesh" : subclass);
    if (record == "NodeAttribute") {
        if (subclass == "LimbNode" || subclass == "Limb" || subclass == "Root") return "FbxSkeleton";
        return "Fbx" + (subclass.empty() ? "Null" : subclass);
    }
    if (record == "Material") return MaterialTemplate(object);
    if (record == "Texture") return "FbxFileTexture";
    if (record == "Video") return "FbxVideo";
    if (record == "AnimationStack") return "FbxAnimStack";
    if (record == "AnimationLayer") return "FbxAnimLayer";
    if (record == "AnimationCurveNode") return "FbxAnimCurveNode";
    if (record == "Deformer") return "Fbx" + subclass;
    return "Fbx" + record;
}

PropertyTemplates PropertyTemplates::Collect(const ExportObjects& objects) {
    PropertyTemplates out;
    for (const ExportObject& e : objects.All()) {
        for (const FbxPropertyEntry& entry : e.object->GetPropertyTable().Entries()) {
            if (!entry.fromTemplate) continue;
            FbxPropertyTable& values = out.mValues[e.kind.record];
            if (values.Find(entry.name)) continue;
            values.Add(entry);
            auto [it, added] = out.mTemplates.try_emplace(e.kind.record);
            if (added) it->second.name = TemplateName(e.kind.record, e.kind.subclass, *e.object);
            it->second.properties.Add(ToDocumentProperty(entry));
        }
    }
    return out;
}

bool PropertyTemplates::ObjectWrites(const std::string& kind, const FbxPropertyEntry& entry) const {
    if (!entry.fromTemplate) return true;
    auto it = mValues.find(kind);
    if (it == mValues.end()) return true;
    const FbxPropertyEntry* t = it->second.Find(entry.name);
    return !t || t->values != entry.values || t->type != entry.type;
}

}  // namespace lodsdk::fbx
