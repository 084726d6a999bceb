// Export of a document through one writer with the program's fixed settings.

#include <cstdio>

#include "engine/myfbxutility.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/io/fbxexporter.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/io/fbxiosettings.h"
#include "sdk/io/fbxscenerenamer.h"

namespace {

// The first FBX writer whose description contains "ascii", else the native writer.
int fallback_writer(lodsdk::FbxIOPluginRegistry& registry)
{
    for (int i = 0; i < registry.GetWriterFormatCount(); ++i) {
        if (registry.WriterIsFBX(i) && lodsdk::FbxString(registry.GetWriterFormatDescription(i)).Find("ascii") >= 0)
            return i;
    }
    return registry.GetNativeWriterFormat();
}

void write_export_settings(lodsdk::FbxIOSettings& settings, bool embed_media)
{
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|Material", true);
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|Texture", true);
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|EMBEDDED", embed_media);
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|Shape", true);
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|Gobo", true);
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|Animation", true);
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|Global_Settings", true);
}

}  // namespace

lodsdk::FbxStatus SaveScene(lodsdk::FbxManager* pManager, lodsdk::FbxDocument* pScene, const char* pFilename, int pFileFormat,
               bool pEmbedMedia, const lodsdk::TaskRunner& pRunner)
{
    lodsdk::FbxExporter* exporter = lodsdk::FbxExporter::Create(pManager, "");
    exporter->SetTaskRunner(pRunner);
    lodsdk::FbxIOPluginRegistry& registry = *pManager->GetIOPluginRegistry();
    if (pFileFormat < 0 || pFileFormat >= registry.GetWriterFormatCount())
        pFileFormat = fallback_writer(registry);
    if (lodsdk::FbxIOSettings* settings = pManager->GetIOSettings())
        write_export_settings(*settings, pEmbedMedia);
    exporter->SetFileExportVersion("FBX201300", lodsdk::FbxSceneRenamer::eNone);
    if (!exporter->Initialize(pFilename, pFileFormat, pManager->GetIOSettings())) {
        std::puts("Call to FbxExporter::Initialize() failed.");
        std::printf("Error returned: %s\n\n", exporter->GetStatus().GetErrorString());
        std::fflush(stdout);
        const lodsdk::FbxStatus failure = exporter->GetStatus();
        exporter->Destroy();
        return failure;
    }
    exporter->Export(pScene);
    const lodsdk::FbxStatus exported = exporter->GetStatus();
    exporter->Destroy();
    return exported;
}
