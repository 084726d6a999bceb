#pragma once
// Records brought to the value types the format declares (sdk/fbx/document/value_types.h),
// so that values keep their meaning in every flavour a document is written in:
// - the numbers of `P` and `Property` entries take the type their property type declares
//   (a whole number stays an integer where the type is integral);
// - an array record holds one array of its element type: a 6.x run of scalars becomes
//   one array, which 6.x writers flatten again; KeyAttrDataFloat bit patterns read from
//   ASCII keep their bits;
// - the numbers of real-valued scalar records become doubles;
// - `P` entries without a data-type label get the one of their type, and lose the 6.x
//   flag 'N'.
// Values of undeclared types, strings, and array records with children stay as they are.

#include "sdk/records/record.h"

namespace lodsdk::fbx {

// The record and everything below it.
void TypeValues(Record& record);
void TypeValues(Document& document);

}  // namespace lodsdk::fbx
