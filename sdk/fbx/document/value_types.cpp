#include "sdk/fbx/document/value_types.h"

#include <unordered_map>
#include <unordered_set>

namespace lodsdk::fbx {

namespace {

using T = Value::Type;
using TypeTable = std::unordered_map<std::string_view, T>;

const TypeTable& PropertyTypes() {
    static const TypeTable kTable = {
        {"double", T::Float64}, {"Number", T::Float64}, {"Visibility", T::Float64},
        {"Vector", T::Float64}, {"Vector3D", T::Float64}, {"Vector4", T::Float64},
        {"Color", T::Float64}, {"ColorRGB", T::Float64}, {"ColorRGBA", T::Float64}, {"ColorAndAlpha", T::Float64},
        {"Lcl Translation", T::Float64}, {"Lcl Rotation", T::Float64}, {"Lcl Scaling", T::Float64},
        {"FieldOfView", T::Float64}, {"FieldOfViewX", T::Float64}, {"FieldOfViewY", T::Float64},
        {"Roll", T::Float64}, {"OpticalCenterX", T::Float64}, {"OpticalCenterY", T::Float64},
        {"Intensity", T::Float64}, {"Fog", T::Float64}, {"Cone angle", T::Float64}, {"HotSpot", T::Float64},
        {"bool", T::Int32}, {"Bool", T::Int32}, {"int", T::Int32}, {"Integer", T::Int32},
        {"enum", T::Int32}, {"Enum", T::Int32}, {"Visibility Inheritance", T::Int32},
        {"KTime", T::Int64}, {"ULongLong", T::Int64},
        {"float", T::Float32}, {"Float", T::Float32}, {"Distance", T::Float32},
        {"Short", T::Int16},
    };
    return kTable;
}

const TypeTable& ArrayTypes() {
    static const TypeTable kTable = {
        {"Vertices", T::Float64Array}, {"Normals", T::Float64Array}, {"NormalsW", T::Float64Array},
        {"Binormals", T::Float64Array}, {"BinormalsW", T::Float64Array}, {"Tangents", T::Float64Array},
        {"TangentsW", T::Float64Array}, {"UV", T::Float64Array}, {"Colors", T::Float64Array},
        {"EdgeCrease", T::Float64Array}, {"VertexCrease", T::Float64Array},
        {"Points", T::Float64Array}, {"KnotVector", T::Float64Array}, {"KnotVectorU", T::Float64Array},
        {"KnotVectorV", T::Float64Array},
        {"Weights", T::Float64Array}, {"Transform", T::Float64Array}, {"TransformLink", T::Float64Array},
        {"TransformAssociateModel", T::Float64Array}, {"Matrix", T::Float64Array},
        {"FullWeights", T::Float64Array}, {"BlendWeights", T::Float64Array}, {"KeyValueDouble", T::Float64Array},
        {"PolygonVertexIndex", T::Int32Array}, {"Edges", T::Int32Array}, {"Indexes", T::Int32Array},
        {"NormalsIndex", T::Int32Array}, {"BinormalsIndex", T::Int32Array}, {"TangentsIndex", T::Int32Array},
        {"UVIndex", T::Int32Array}, {"ColorIndex", T::Int32Array}, {"Materials", T::Int32Array},
        {"Smoothing", T::Int32Array}, {"PolygonGroup", T::Int32Array}, {"TextureId", T::Int32Array},
        {"PointsIndex", T::Int32Array}, {"MultiplicityU", T::Int32Array}, {"MultiplicityV", T::Int32Array},
        {"KeyAttrFlags", T::Int32Array}, {"KeyAttrRefCount", T::Int32Array},
        {"KeyTime", T::Int64Array},
        {"KeyValueFloat", T::Float32Array}, {"KeyAttrDataFloat", T::Float32Array},
    };
    return kTable;
}

template <class Table>
auto FindIn(const Table& table, std::string_view key) -> std::optional<typename Table::mapped_type> {
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<Value::Type> PropertyNumberType(std::string_view type) { return FindIn(PropertyTypes(), type); }

std::string_view PropertyLabel(std::string_view name, std::string_view type) {
    static const std::unordered_map<std::string_view, std::string_view> kLabels = {
        {"double", "Number"}, {"Vector3D", "Vector"}, {"ColorRGB", "Color"}, {"int", "Integer"}, {"KTime", "Time"},
    };
    if (type == "KString") return name == "DocumentUrl" || name == "SrcDocumentUrl" ? "Url" : "";
    auto it = kLabels.find(type);
    return it == kLabels.end() ? std::string_view() : it->second;
}

std::optional<Value::Type> ArrayRecordType(std::string_view record) { return FindIn(ArrayTypes(), record); }

bool IsRealRecord(std::string_view record) {
    static const std::unordered_set<std::string_view> kReals = {
        "Default", "DeformPercent", "Link_DeformAcuracy", "TextureAlpha", "ModelUVTranslation", "ModelUVScaling",
        "Color", "Position", "Up", "LookAt", "CameraOrthoZoom", "AudioColor", "CameraResolutionW",
        "CameraResolutionH", "FogStart", "FogEnd", "FogDensity", "FogColor", "AmbientLightColor",
    };
    return kReals.count(record) != 0;
}

}  // namespace lodsdk::fbx
