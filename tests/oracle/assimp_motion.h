#pragma once
// The motion that Assimp reads: its node tree composed into world matrices at rest and
// at every key time of each animation (keys interpolated linearly, rotations
// spherically). Assimp keeps an FBX file's own axes and unit; the axes its settings
// state (the scene's metadata) are turned to Y up, and the unit given with the motion.

#include <assimp/scene.h>

#include "tests/oracle/scene_motion.h"

namespace lodcmd_oracle {

scene_motion assimp_motion(const aiScene& scene);

}  // namespace lodcmd_oracle
