#pragma once
// The Definitions section: per object kind, a count and an optional property
// template whose values stand for every property an object does not store.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/fbx/document/property_table.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

struct ObjectTypeDefinition {
    std::string type;            // record name of the objects: "Model", "Geometry", ...
    std::int64_t count = 0;      // as written; not trusted
    std::string templateName;   // "FbxNode", "FbxMesh", ... (empty without a template)
    // Held by pointer so that objects may point at it while the list grows.
    std::unique_ptr<PropertyTable> properties;
};

class Definitions {
public:
    static Definitions Parse(const Record& section);

    const std::vector<ObjectTypeDefinition>& Types() const { return mTypes; }
    const ObjectTypeDefinition* Find(std::string_view type) const;
    const PropertyTable* TemplateFor(std::string_view type) const;

    void Add(ObjectTypeDefinition definition) { mTypes.push_back(std::move(definition)); }
    // The section in 7.x form (PropertyTemplate with Properties70) or 6.x form (counts only).
    Record ToRecord(bool properties70) const;

private:
    std::vector<ObjectTypeDefinition> mTypes;
};

// A template name without the "K" prefix of older files: "KFbxNode" -> "FbxNode".
std::string_view TemplateBaseName(std::string_view name);

}  // namespace lodsdk::fbx
