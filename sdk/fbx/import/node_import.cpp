#include "sdk/fbx/import/node_import.h"

#include "sdk/fbx/document/attribute_properties.h"
#include "sdk/fbx/import/mesh_import.h"
#include "sdk/fbx/import/object_factory.h"
#include "sdk/fbx/import/object_import.h"
#include "sdk/scene/fbxcamera.h"
#include "sdk/scene/fbxlight.h"
#include "sdk/scene/fbxshape.h"

namespace lodsdk::fbx {

namespace {

// Children of `record` that fail `belongs` are kept on `target`.
template <class Belongs>
void KeepOtherChildren(const Record& record, Belongs belongs, FbxObject& target) {
    for (const Record& child : record.children)
        if (child.name != "Properties60" && child.name != "Properties70" && !belongs(child.name))
            target.GetKeptRecords().push_back(child);
}

// Records of a 6.x Model that are the model's own; the others describe its attribute
// (TypeFlags, camera fields, the data of an inline geometry).
bool IsModelChild(std::string_view name) {
    return name == "Version" || name == "MultiLayer" || name == "MultiTake" || name == "Shading" ||
           name == "Culling" || name == "NodeAttributeName";
}

// "Geometry::pCube1_ncl1_1" of a 6.x NodeAttributeName, or the model's name.
std::string AttributeName(const Object& model, bool ascii) {
    const Record* r = model.record->Find("NodeAttributeName");
    if (!r || r->values.empty() || !r->values[0].IsString()) return model.name;
    return SplitObjectName(r->values[0].ToString(), ascii).name;
}

void MoveAttributeProperties(FbxNode& node, FbxNodeAttribute& attribute) {
    FbxPropertyTable& own = node.GetPropertyTable();
    FbxPropertyTable kept;
    for (const FbxPropertyEntry& entry : own.Entries()) {
        if (IsModelProperty(entry.name, entry.flags)) {
            kept.Add(entry);
            continue;
        }
        FbxPropertyEntry moved = entry;
        UseCurrentSpelling(moved.name, moved.type);
        attribute.GetPropertyTable().Add(std::move(moved));
    }
    own = std::move(kept);
}

bool ImportInlineAttribute(const Object& o, FbxNode& node, ImportContext& context) {
    const std::string name = AttributeName(o, context.view.Ascii());
    if (o.subclass == "Mesh") {
        FbxMesh* mesh = FbxMesh::Create(&context.scene, name.c_str());
        mesh->SetFileTypeInfo({"Geometry", "Geometry", "Mesh"});
        std::string problem;
        if (!ImportMesh(*o.record, *mesh, problem)) return context.Fail(ImportContext::Where(o) + problem);
        if (o.record->Find("Shape")) context.inlineShapes.push_back({o.record, mesh, &node});
        node.AddNodeAttribute(mesh);
        KeepOtherChildren(*o.record, IsMeshChild, node);
        return true;
    }
    if (FbxNodeAttribute* attribute = CreateNodeAttribute(o.subclass, name.c_str(), context.scene)) {
        const char* kind = FbxCast<FbxGeometry>(attribute) ? "Geometry" : "NodeAttribute";
        attribute->SetFileTypeInfo({kind, kind, o.subclass});
        node.AddNodeAttribute(attribute);
        if (PropertyAttribute(node) == attribute) MoveAttributeProperties(node, *attribute);
        KeepOtherChildren(*o.record, [](std::string_view n) { return !IsModelChild(n); }, node);
        KeepOtherChildren(*o.record, IsModelChild, *attribute);
        return true;
    }
    KeepChildren(*o.record, {}, node.GetKeptRecords());
    return true;
}

}  // namespace

FbxNodeAttribute* PropertyAttribute(const FbxNode& node) {
    FbxNodeAttribute* attribute = node.GetNodeAttribute();
    return FbxCast<FbxLight>(attribute) || FbxCast<FbxCamera>(attribute) ? attribute : nullptr;
}

bool ImportModel(const Object& object, FbxNode& node, ImportContext& context) {
    if (context.view.NameKeyed()) return ImportInlineAttribute(object, node, context);
    KeepChildren(*object.record, {}, node.GetKeptRecords());
    return true;
}

bool ImportGeometry(const Object& object, FbxObject& geometry, ImportContext& context) {
    FbxMesh* mesh = FbxCast<FbxMesh>(&geometry);
    if (!mesh) {
        if (!FbxCast<FbxShape>(&geometry)) KeepChildren(*object.record, {}, geometry.GetKeptRecords());
        return true;   // shapes are read once their mesh is known
    }
    std::string problem;
    if (!ImportMesh(*object.record, *mesh, problem)) return context.Fail(ImportContext::Where(object) + problem);
    if (object.record->Find("Shape")) context.inlineShapes.push_back({object.record, mesh, mesh});
    KeepOtherChildren(*object.record, IsMeshChild, *mesh);
    return true;
}

FbxMesh* SelfContainedMesh(const Object& object, FbxObject& geometry) {
    if (object.kind != "Geometry" || object.record->Find("Shape")) return nullptr;
    return FbxCast<FbxMesh>(&geometry);
}

bool ImportMeshData(const Object& object, FbxMesh& mesh, std::string& problem) {
    if (!ImportMesh(*object.record, mesh, problem)) return false;
    KeepOtherChildren(*object.record, IsMeshChild, mesh);
    return true;
}

}  // namespace lodsdk::fbx
