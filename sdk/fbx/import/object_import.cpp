#include "sdk/fbx/import/object_import.h"

#include <algorithm>

#include "sdk/fbx/import/property_import.h"

namespace lodsdk::fbx {

void ImportIdentity(const Object& object, bool idKeyed, FbxObject& target) {
    target.SetName(object.name.c_str());
    if (idKeyed) target.SetFileId(object.id);
    target.SetFileTypeInfo({object.kind, object.className, object.subclass});
    ImportProperties(object.properties, target);
}

void KeepChildren(const Record& record, std::initializer_list<std::string_view> interpreted,
                   std::vector<Record>& kept) {
    for (const Record& child : record.children) {
        if (child.name == "Properties70" || child.name == "Properties60") continue;
        if (std::find(interpreted.begin(), interpreted.end(), child.name) != interpreted.end()) continue;
        kept.push_back(child);
    }
}

}  // namespace lodsdk::fbx
