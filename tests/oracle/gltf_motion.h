#pragma once
// The motion that a glTF holds: its node tree composed into world matrices in the rest
// pose and at every key time of each animation, the animated translations, rotations
// and scales sampled as glTF interpolates them (linear, spherical for rotations, step
// or cubic spline). glTF is in metres.

#include "tests/oracle/glb_document.h"
#include "tests/oracle/scene_motion.h"

namespace lodcmd_oracle {

scene_motion gltf_motion(const glb_document& glb);

}  // namespace lodcmd_oracle
