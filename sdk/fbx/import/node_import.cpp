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
void keep_other_children(const Record& record, Belongs belongs, FbxObject& target) {
    for (const Record& child : record.children)
        if (child.name != "Properties60" && child.name != "Properties70" && !belongs(child.name))
            target.GetKeptRecords().push_back(child);
}

// Records of a 6.x Model that are the model's own; the others describe its attribute
// (TypeFlags, camera fields, the data of an inline geometry).
bool is_model_child(std::string_view name) {
    return name == "Version" || name == "MultiLayer" || name == "MultiTake" || name == "Shading" ||
           name == "Culling" || name == "NodeAttributeName";
}

// "Geometry::pCube1_ncl1_1" of a 6.x NodeAttributeName, or the model's name.
std::string attribute_name(const Object& model, bool ascii) {
    const Record* r = model.record->find("NodeAttributeName");
    if (!r || r->values.empty() || !r->values[0].is_string()) return model.name;
    return split_object_name(r->values[0].to_string(), ascii).name;
}

void move_attribute_properties(FbxNode& node, FbxNodeAttribute& attribute) {
    FbxPropertyTable& own = node.GetPropertyTable();
    FbxPropertyTable kept;
    for (const FbxPropertyEntry& entry : own.Entries()) {
        if (is_model_property(entry.name, entry.flags)) {
            kept.Add(entry);
            continue;
        }
        FbxPropertyEntry moved = entry;
        use_current_spelling(moved.name, moved.type);
        attribute.GetPropertyTable().Add(std::move(moved));
    }
    own = std::move(kept);
}

bool import_inline_attribute(const Object& o, FbxNode& node, ImportContext& context) {
    const std::string name = attribute_name(o, context.view.ascii());
    if (o.subclass == "Mesh") {
        FbxMesh* mesh = FbxMesh::Create(&context.scene, name.c_str());
        mesh->SetFileTypeInfo({"Geometry", "Geometry", "Mesh"});
        std::string problem;
        if (!import_mesh(*o.record, *mesh, problem)) return context.fail(ImportContext::where(o) + problem);
        if (o.record->find("Shape")) context.inline_shapes.push_back({o.record, mesh, &node});
        node.AddNodeAttribute(mesh);
        keep_other_children(*o.record, is_mesh_child, node);
        return true;
    }
    if (FbxNodeAttribute* attribute = create_node_attribute(o.subclass, name.c_str(), context.scene)) {
        const char* kind = FbxCast<FbxGeometry>(attribute) ? "Geometry" : "NodeAttribute";
        attribute->SetFileTypeInfo({kind, kind, o.subclass});
        node.AddNodeAttribute(attribute);
        if (property_attribute(node) == attribute) move_attribute_properties(node, *attribute);
        keep_other_children(*o.record, [](std::string_view n) { return !is_model_child(n); }, node);
        keep_other_children(*o.record, is_model_child, *attribute);
        return true;
    }
    keep_children(*o.record, {}, node.GetKeptRecords());
    return true;
}

}  // namespace

FbxNodeAttribute* property_attribute(const FbxNode& node) {
    FbxNodeAttribute* attribute = node.GetNodeAttribute();
    return FbxCast<FbxLight>(attribute) || FbxCast<FbxCamera>(attribute) ? attribute : nullptr;
}

bool import_model(const Object& object, FbxNode& node, ImportContext& context) {
    if (context.view.name_keyed()) return import_inline_attribute(object, node, context);
    keep_children(*object.record, {}, node.GetKeptRecords());
    return true;
}

bool import_geometry(const Object& object, FbxObject& geometry, ImportContext& context) {
    FbxMesh* mesh = FbxCast<FbxMesh>(&geometry);
    if (!mesh) {
        if (!FbxCast<FbxShape>(&geometry)) keep_children(*object.record, {}, geometry.GetKeptRecords());
        return true;   // shapes are read once their mesh is known
    }
    std::string problem;
    if (!import_mesh(*object.record, *mesh, problem)) return context.fail(ImportContext::where(object) + problem);
    if (object.record->find("Shape")) context.inline_shapes.push_back({object.record, mesh, mesh});
    keep_other_children(*object.record, is_mesh_child, *mesh);
    return true;
}

FbxMesh* self_contained_mesh(const Object& object, FbxObject& geometry) {
    if (object.kind != "Geometry" || object.record->find("Shape")) return nullptr;
    return FbxCast<FbxMesh>(&geometry);
}

bool import_mesh_data(const Object& object, FbxMesh& mesh, std::string& problem) {
    if (!import_mesh(*object.record, mesh, problem)) return false;
    keep_other_children(*object.record, is_mesh_child, mesh);
    return true;
}

}  // namespace lodsdk::fbx
