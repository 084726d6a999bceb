// Prints, for each FBX file given, the digest of its scene after import, after
// triangulation and after the split per material, to check that a change to the
// reader or the converter leaves every result exactly as it was.
//
//   fbx_convert_digest file.fbx...

#include <cinttypes>
#include <cstdio>

#include "bench/sdk/fbx/scene_digest.h"
#include "sdk/convert/fbxgeometryconverter.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/fbx/import/fbx_reader.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxscene.h"

int main(int argc, char** argv) {
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
        lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(manager, "digest");
        lodsdk::fbx::FbxFileReader reader;
        lodsdk::FbxStatus status;
        if (!reader.Read(argv[i], scene, nullptr, lodsdk::FbxProgress(), status)) {
            std::printf("%s: import failed: %s\n", argv[i], status.GetErrorString());
            ++failures;
        } else {
            const std::uint64_t imported = lodsdk::bench::scene_digest(*scene);
            lodsdk::FbxGeometryConverter converter(manager);
            converter.Triangulate(scene, true, false);
            const std::uint64_t triangulated = lodsdk::bench::scene_digest(*scene);
            converter.SplitMeshesPerMaterial(scene, true);
            const std::uint64_t split = lodsdk::bench::scene_digest(*scene);
            std::printf("%s: import %016" PRIx64 " triangulate %016" PRIx64 " split %016" PRIx64 "\n", argv[i],
                        imported, triangulated, split);
        }
        manager->Destroy();
    }
    return failures == 0 ? 0 : 1;
}
