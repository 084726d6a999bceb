#pragma once
// Definitions templates rebuilt from the scene: an imported object carries the
// template values it did not override as entries marked fromTemplate. Per record kind,
// those entries form the template again, and each object writes only the entries that
// are its own or differ from the template.

#include <map>
#include <string>

#include "sdk/fbx/export/definitions_section.h"
#include "sdk/fbx/export/export_objects.h"

namespace lodsdk::fbx {

class PropertyTemplates {
public:
    static PropertyTemplates Collect(const ExportObjects& objects);

    const std::map<std::string, PropertyTemplate>& ByKind() const { return mTemplates; }
    // Whether an entry of an object of `kind` must be written in the object itself.
    bool ObjectWrites(const std::string& kind, const FbxPropertyEntry& entry) const;

private:
    std::map<std::string, PropertyTemplate> mTemplates;
    std::map<std::string, FbxPropertyTable> mValues;
};

// The template class name files use for objects of a record kind and subclass.
std::string TemplateName(const std::string& record, const std::string& subclass, const FbxObject& object);

}  // namespace lodsdk::fbx
