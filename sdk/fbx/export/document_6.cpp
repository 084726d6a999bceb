#include "sdk/fbx/export/document_6.h"

#include "sdk/fbx/document/typed_values.h"
#include "sdk/fbx/export/connection_records.h"
#include "sdk/fbx/export/definitions_section.h"
#include "sdk/fbx/export/export_objects.h"
#include "sdk/fbx/export/global_settings_records.h"
#include "sdk/fbx/export/header_section.h"
#include "sdk/fbx/export/objects_6.h"
#include "sdk/fbx/export/takes_6.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxgeometry.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxskin.h"

namespace lodsdk::fbx {

namespace {

Record ObjectsSection(const FbxScene& scene, const ExportObjects& objects, const ChannelNames& channels,
                       const WriteRequest& request) {
    Record section;
    section.name = "Objects";
    section.block = true;
    for (const ExportObject& e : objects.All())
        if (HasRecord6(e)) section.children.push_back(ObjectRecord6(e, objects, channels, request));
    section.children.push_back(SceneInfoRecord(request.version, request.ascii, scene.GetSceneInfo()));
    section.children.push_back(
        GlobalSettingsRecord(scene.GetGlobalSettings(), request.settings.globalSettings, false));
    return section;
}

bool Written6(const FbxObject* object, const ExportObjects& objects) {
    if (objects.IsRoot(object)) return true;
    const ExportObject* e = objects.Find(object);
    return e && HasRecord6(*e);
}

// A skin hangs on the models that show its geometry, not on the geometry.
void SkinLinks(const FbxConnection& link, const ExportObjects& objects, std::vector<FbxConnection>& out) {
    const auto* geometry = FbxCast<FbxGeometry>(link.dst);
    if (!geometry || !link.src->Is<FbxSkin>()) return;
    for (int n = 0; n < geometry->GetNodeCount(); ++n) {
        FbxNode* model = geometry->GetNode(n);
        if (model && objects.Find(model) && model->GetNodeAttribute() == geometry)
            out.push_back({link.src, "", model, "", link.order});
    }
}

Record ConnectionsSection(const FbxScene& scene, const ExportObjects& objects, bool ascii) {
    std::vector<FbxConnection> links;
    for (const FbxConnection* link : WrittenLinks(objects, scene.GetRootNode())) {
        if (Written6(link->src, objects) && Written6(link->dst, objects)) links.push_back(*link);
        else if (Written6(link->src, objects)) SkinLinks(*link, objects, links);
    }
    Record section;
    section.name = "Connections";
    section.block = true;
    for (const FbxConnection& link : links) section.children.push_back(ConnectionRecord6(link, objects, ascii));
    return section;
}

}  // namespace

Document BuildDocument6(const FbxScene& scene, const WriteRequest& request) {
    const ExportObjects objects = ExportObjects::Collect(scene, request.settings, true, request.ascii);
    const ChannelNames channels = ChannelNamesOf(objects);
    const TakeList takes = TakeList::Of(scene, objects);
    const FbxGlobalSettings& settings = scene.GetGlobalSettings();

    Document doc;
    doc.version = request.version;
    doc.ascii = request.ascii;
    doc.records.push_back(HeaderExtension(request.version, request.ascii, request.stamp, nullptr));
    doc.records.push_back(DocumentSection6());
    doc.records.push_back(ReferencesSection());
    Record objectsRecord = ObjectsSection(scene, objects, channels, request);
    doc.records.push_back(DefinitionsSection(ChildNames(objectsRecord), false, false, {}));
    doc.records.push_back(std::move(objectsRecord));
    doc.records.push_back(ConnectionsSection(scene, objects, request.ascii));
    doc.records.push_back(TakesSection6(takes, objects, channels, FrameRate(settings), request.ascii));
    doc.records.push_back(Version5Section(FrameRate(settings), settings.TimeSpanStart.Get().Get(),
                                           settings.TimeSpanStop.Get().Get()));
    TypeValues(doc);
    return doc;
}

}  // namespace lodsdk::fbx
