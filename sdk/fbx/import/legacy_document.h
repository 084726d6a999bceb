#pragma once
// Documents of FBX 5.x and earlier (binary files of container version 3000 among them):
// no Objects or Connections sections; each model is a top-level record holding its
// mesh, materials, skin links and child list, its transform is the default of its take
// channels, and names may lack their class. The upgrade rewrites such a document into
// the 6.1 layout, which the rest of the import reads. Facts: docs/fbx-older-versions.md.

#include <cstdint>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

// The scene-model version of a document: FBXHeaderExtension/FBXVersion when given (a
// 5.x binary file says 3000 in its header), else the container's version.
std::uint32_t DocumentVersion(const Document& document);

// True for a document of a version below 6000 without an Objects section.
bool IsLegacyDocument(const Document& document);

// The same scene in the 6.1 layout, named in the document's encoding. Sections that
// only 5.x files have (Media, Switcher, GoboManager, render and viewer settings) are
// left out.
Document UpgradeLegacyDocument(Document legacy);

}  // namespace lodsdk::fbx
