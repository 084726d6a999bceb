// The conversions applied right after import: Y-up right-handed axes with an
// odd-parity front, centimetres, triangles only and one material per mesh.

#include "engine/scene.h"

#include "sdk/convert/fbxgeometryconverter.h"
#include "sdk/scene/fbxaxissystem.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxsystemunit.h"

namespace ostrel {

using lodsdk::FbxAxisSystem;
using lodsdk::FbxSystemUnit;

void scene::normalize(const for_each_index& run_all)
{
    const FbxAxisSystem target(FbxAxisSystem::eYAxis, FbxAxisSystem::eParityOdd, FbxAxisSystem::eRightHanded);
    if (fbx_scene->GetGlobalSettings().GetAxisSystem() != target)
        target.ConvertScene(fbx_scene);
    if (fbx_scene->GetGlobalSettings().GetSystemUnit().GetScaleFactor() != 1.0)
        FbxSystemUnit::cm.ConvertScene(fbx_scene, FbxSystemUnit::DefaultConversionOptions);
    lodsdk::FbxGeometryConverter converter(manager, run_all);
    converter.Triangulate(fbx_scene, true, false);
    converter.SplitMeshesPerMaterial(fbx_scene, true);
}

}  // namespace ostrel
