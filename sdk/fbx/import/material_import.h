#pragma once
// Materials, textures and videos (with embedded media).

#include "sdk/fbx/document/object.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/fbxtexture.h"
#include "sdk/scene/fbxvideo.h"

namespace lodsdk::fbx {

void ImportMaterial(const Object& object, FbxSurfaceMaterial& material);
void ImportTexture(const Object& object, FbxFileTexture& texture);
void ImportVideo(const Object& object, FbxVideo& video);

}  // namespace lodsdk::fbx
