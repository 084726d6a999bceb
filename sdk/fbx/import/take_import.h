#pragma once
// 5.x/6.x animation: every Take of the Takes section becomes an animation stack with
// one layer; the channels of each entry become curve nodes and curves connected to the
// animated properties (a model's transform and blend-shape weights, and any property
// by name: visibility, user, light and camera properties, vectors and colours by their
// sub-channels). A property an object lacks is declared so that its curves are kept; a
// channel whose keys cannot be read is dropped and reported (ImportContext::DropChannel).

#include "sdk/fbx/import/import_context.h"

namespace lodsdk::fbx {

void ImportTakes(ImportContext& context);

}  // namespace lodsdk::fbx
