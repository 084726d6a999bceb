#pragma once
// The flat `Key` list of a 5.x/6.x take channel decoded into one key per entry.
//
// Each key is `time, value, interpolation letter` and the fields of that letter:
//   L                           linear
//   C [s|n]                     constant, keeping the value (s) or taking the next (n);
//                               the letter is missing before KeyVer 4004
//   U <tangent> <fields> <weights>
//     tangent s, b: right slope, next left slope (b: broken tangents)
//             a:    none (auto)
//             p, q: two numbers (auto tangents of other kinds)
//             t:    tension, continuity, bias
//             d:    one number (auto)
//     weights: up to two letters after the tangent fields (none in KeyVer 4003 files):
//             n, c: default weights; a: right and next left weight; r: right weight;
//             l: next left weight
// Letters are byte values and numbers numbers in both encodings, so a key ends where
// the next number that is not one of its fields starts.

#include <string>

#include "sdk/fbx/import/curve_data.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

// `Default` and the keys of one channel. False, with the problem, on a list it cannot
// read; `out` then holds no keys.
bool DecodeTakeKeys(const Record& channel, CurveData& out, std::string& problem);

}  // namespace lodsdk::fbx
