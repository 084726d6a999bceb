#pragma once
// NURBS surfaces in the form the vendor's 6.x reader takes: the older "Nurb" model
// (Type "Nurb", NurbVersion 200, NurbOrder) in place of the 7.x NurbsSurface, whose
// other records (dimensions, steps, form, points, knot vectors) it shares.

#include <string>
#include <vector>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

// The subclass of a 6.x model for the subclass its node has.
std::string ModelSubclass6(const std::string& subclass);

// An attribute's records as a 6.x model carries them.
std::vector<Record> AttributeRecords6(const std::vector<Record>& records);

}  // namespace lodsdk::fbx
