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

std::vector<const ExportObject*> InFileOrder(const ExportObjects& objects) {
    std::vector<const ExportObject*> ordered;
    for (const ExportObject& e : objects.All()) ordered.push_back(&e);
    std::stable_sort(ordered.begin(), ordered.end(), [](const ExportObject* a, const ExportObject* b) {
        return KindRank(a->kind.record) < KindRank(b->kind.record);
    });
    return ordered;
}

std::vector<std::string_view> RecordNames(const std::vector<const ExportObject*>& ordered) {
    std::vector<std::string_view> names;
    names.reserve(ordered.size());
    for (const ExportObject* e : ordered) names.push_back(e->kind.record);
    return names;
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

// The document with an empty Objects section, handed to `use` with that section and the
// stream that makes its object records in file order.
void WithDocument7(const FbxScene& scene, const WriteRequest& request,
                   const std::function<void(Document&, Record&, const StreamedChildren&)>& use) {
    const ExportObjects objects = ExportObjects::Collect(scene, request.settings, false, request.ascii);
    const PropertyTemplates templates = PropertyTemplates::Collect(objects);
    const TakeList takes = TakeList::Of(scene, objects);
    const std::vector<const ExportObject*> ordered = InFileOrder(objects);

    Document doc;
    doc.version = request.version;
    doc.ascii = request.ascii;
    doc.records.push_back(HeaderExtension(request.version, request.ascii, request.stamp, scene.GetSceneInfo()));
    doc.records.push_back(
        GlobalSettingsRecord(scene.GetGlobalSettings(), request.settings.globalSettings, true));
    doc.records.push_back(DocumentsSection(objects.UnusedId(), takes.current));
    doc.records.push_back(ReferencesSection());
    doc.records.push_back(DefinitionsSection(RecordNames(ordered), true, true, templates.ByKind()));
    const std::size_t section = doc.records.size();
    doc.records.emplace_back().name = "Objects";
    doc.records.back().block = true;
    doc.records.push_back(ConnectionsSection(objects, scene));
    doc.records.push_back(TakesSection(takes));
    TypeValues(doc);

    StreamedChildren stream;
    stream.parent = "Objects";
    stream.count = ordered.size();
    stream.child = [&](std::size_t i) {
        Record r = ObjectRecord7(*ordered[i], objects, templates, request);
        TypeValues(r);
        return r;
    };
    use(doc, doc.records[section], stream);
}

}  // namespace

Document BuildDocument7(const FbxScene& scene, const WriteRequest& request) {
    Document built;
    WithDocument7(scene, request, [&](Document& doc, Record& objects, const StreamedChildren& stream) {
        objects.children.reserve(stream.count);
        for (std::size_t i = 0; i < stream.count; ++i) objects.children.push_back(stream.child(i));
        built = std::move(doc);
    });
    return built;
}

std::vector<std::uint8_t> WriteBinary7(const FbxScene& scene, const WriteRequest& request, const TaskRunner& runner) {
    std::vector<std::uint8_t> bytes;
    WithDocument7(scene, request, [&](Document& doc, Record&, const StreamedChildren& stream) {
        bytes = WriteBinary(doc, request.version, runner, stream);
    });
    return bytes;
}

}  // namespace lodsdk::fbx
