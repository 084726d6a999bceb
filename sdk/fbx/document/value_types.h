#pragma once
// The value types the file format declares, whatever a source file gave (ASCII files
// carry no types: `1` reads as an integer and a 6.x array as a run of scalars): the
// numbers of a property entry are typed by the entry's type name, the values of array
// records and of real-valued scalar records by the record's name. Also the data-type
// label that 7.x entries carry with their type name, which 6.x entries lack.

#include <optional>
#include <string_view>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

// Type of the numbers of a property of this type: "double", "Vector3D", "ColorRGB",
// "Lcl Translation", ... Float64; "int", "enum", "bool" Int32; "KTime", "ULongLong"
// Int64; "float", "Distance" Float32; "Short" Int16. Nothing for types without numbers
// ("KString", "object", "Compound", ...) and for types the format does not define.
std::optional<Value::Type> PropertyNumberType(std::string_view type);

// The third string of a 7.x `P` entry for a property of this name and type: "Number"
// for "double", "Vector" for "Vector3D", "Color" for "ColorRGB", "Integer" for "int",
// "Time" for "KTime", "Url" for the KString document URLs; empty for every other type.
std::string_view PropertyLabel(std::string_view name, std::string_view type);

// Element type of an array record: Vertices, Normals, UV, Points, KnotVector, Weights,
// Matrix, Transform, FullWeights, ... Float64Array; PolygonVertexIndex, Edges, Indexes,
// UVIndex, Materials, ... Int32Array; KeyTime Int64Array; KeyValueFloat and
// KeyAttrDataFloat Float32Array. Nothing for records that are not arrays.
std::optional<Value::Type> ArrayRecordType(std::string_view record);

// True for scalar records whose numbers are reals (Default, DeformPercent,
// Link_DeformAcuracy, the camera vectors of 6.x models, ...).
bool IsRealRecord(std::string_view record);

}  // namespace lodsdk::fbx
