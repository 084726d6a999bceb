#include "sdk/fbx/export/document_7.h"

#include <algorithm>

#include "sdk/fbx/document/typed_values.h"
#include "sdk/fbx/export/connection_records.h"
#include "sdk/fbx/export/definitions_section.h"
#include "sdk/fbx/export/export_objects.h"
#include "sdk/fbx/export/global_settings_records.h"
#include "sdk/fbx/export/header_section.h"
#include "sdk/fbx/export/objects_7.h"
#include "sdk/fbx/export/property_templates.h"
#include "sdk/fbx/export/record_building.h"
#include "sdk/fbx/export/take_list.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

namespace {

// Objects grouped by record kind in the order vendor files list them; other kinds after.
int KindRank(const std::string& record) {
    static const char* const kOrder[] = {"NodeAttribute", "Geometry", "Model", "Pose", "Deformer", "Material",
                                        "Texture", "Video", "AnimationStack", "AnimationLayer",
                                        "AnimationCurveNode", "AnimationCurve"};
    for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i)
        if (record == kOrder[i]) return i;
    return static_cast<int>(std::size(kOrder));
}

Record ObjectsSection(const ExportObjects& objects, const PropertyTemplates& templates, const WriteRequest& request) {
    std::vector<const ExportObject*> ordered;
    for (const ExportObject& e : objects.All()) ordered.push_back(&e);
    std::stable_sort(ordered.begin(), ordered.end(), [](const ExportObject* a, const ExportObject* b) {
        return KindRank(a->kind.record) < KindRank(b->kind.record);
    });
    Record section;
    section.name = "Objects";
    section.block = true;
    section.children.reserve(ordered.size());
    for (const ExportObject* e : ordered) section.children.push_back(ObjectRecord7(*e, objects, templates, request));
    return section;
}

Record ConnectionsSection(const ExportObjects& objects, const FbxScene& scene) {
    Record section;
    section.name = "Connections";
    section.block = true;
    for (const FbxConnection* link : WrittenLinks(objects, scene.GetRootNode()))
        section.children.push_back(ConnectionRecord7(*link, objects));
    return section;
}

Record TakesSection(const TakeList& takes) {
    Record section;
    section.name = "Takes";
    section.block = true;
    AddValue(section, "Current", Value::String(takes.current));
    for (const TakeEntry& t : takes.takes) section.children.push_back(TakeRecord(t));
    return section;
}

}  // namespace

Document BuildDocument7(const FbxScene& scene, const WriteRequest& request) {
    const ExportObjects objects = ExportObjects::Collect(scene, request.settings, false, request.ascii);
    const PropertyTemplates templates = PropertyTemplates::Collect(objects);
    const TakeList takes = TakeList::Of(scene, objects);

    Document doc;
    doc.version = request.version;
    doc.ascii = request.ascii;
    doc.records.push_back(HeaderExtension(request.version, request.ascii, request.stamp, scene.GetSceneInfo()));
    doc.records.push_back(
        GlobalSettingsRecord(scene.GetGlobalSettings(), request.settings.globalSettings, true));
    doc.records.push_back(DocumentsSection(objects.UnusedId(), takes.current));
    doc.records.push_back(ReferencesSection());
    Record objectsRecord = ObjectsSection(objects, templates, request);
    doc.records.push_back(DefinitionsSection(objectsRecord, true, true, templates.ByKind()));
    doc.records.push_back(std::move(objectsRecord));
    doc.records.push_back(ConnectionsSection(objects, scene));
    doc.records.push_back(TakesSection(takes));
    TypeValues(doc);
    return doc;
}

}  // namespace lodsdk::fbx
