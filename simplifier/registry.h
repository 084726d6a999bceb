#pragma once

#include <memory>
#include <vector>

#include "simplifier/level_history.h"

// The process-wide list of simplified meshes. The functions below may be
// called from several threads at once; each mesh itself is used by one
// thread at a time. From one thread, handles come out as numbered here: the
// first null slot, else a new one at the end. From several, which handle a
// mesh gets depends on timing.
namespace one_x_mesh {

// Every simplified mesh, indexed by handle; a deleted mesh leaves a null
// slot. Read and written under a lock by the functions below.
extern std::vector<std::unique_ptr<Level_History>> simplers;

// Stores the history of a built mesh and returns its handle.
int register_simpler(std::unique_ptr<Level_History> mesh);

// The mesh named by handle, or null when the handle is invalid.
Level_History* find_simpler(int handle);

// Takes the mesh out of its slot, leaving the slot null; null when the
// handle is invalid.
std::unique_ptr<Level_History> take_simpler(int handle);

}  // namespace one_x_mesh
