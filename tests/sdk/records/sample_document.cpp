#include "tests/sdk/records/sample_document.h"

#include <cmath>
#include <span>

namespace lodsdk::fbx {

void PrintTo(const Value& v, std::ostream* os)
{
    *os << static_cast<char>(v.GetType());
    if (v.IsString()) {
        *os << '"';
        for (char c : v.ToString()) {
            if (c >= 32 && c < 127) *os << c;
            else *os << "\\x" << std::hex << (static_cast<unsigned>(c) & 0xFF) << std::dec;
        }
        *os << '"';
        return;
    }
    const std::vector<double> d = v.ToDoubles();
    *os << (v.IsArray() ? "[" : "(");
    for (std::size_t i = 0; i < d.size() && i < 16; ++i) *os << (i ? "," : "") << d[i];
    if (d.size() > 16) *os << ",... " << d.size() << " values";
    *os << (v.IsArray() ? "]" : ")");
}

void PrintTo(const Record& r, std::ostream* os)
{
    *os << r.name << ":";
    for (const Value& v : r.values) {
        *os << ' ';
        PrintTo(v, os);
    }
    if (r.block || !r.children.empty()) {
        *os << " {";
        for (const Record& c : r.children) {
            *os << ' ';
            PrintTo(c, os);
        }
        *os << " }";
    }
    *os << ';';
}

}  // namespace lodsdk::fbx

namespace lodsdk::fbx::testing {

namespace {

Record rec(std::string name, std::vector<Value> values = {})
{
    Record r;
    r.name = std::move(name);
    r.values = std::move(values);
    return r;
}

Record block(std::string name, std::vector<Value> values, std::vector<Record> children)
{
    Record r = rec(std::move(name), std::move(values));
    r.children = std::move(children);
    r.block = true;
    return r;
}

Value str(std::string s) { return Value::String(std::move(s)); }

// Object ids beyond 32 bits, as the vendor's are, so they stay Int64 in ASCII too.
constexpr std::int64_t kDocumentId = 2000000000000;
constexpr std::int64_t kGeometryId = 2000000000001;
constexpr std::int64_t kModelId = 2000000000002;

Record property(std::string name, std::string type, std::string label, std::vector<Value> values)
{
    std::vector<Value> v = {str(std::move(name)), str(std::move(type)), str(std::move(label)), str("")};
    v.insert(v.end(), values.begin(), values.end());
    return rec("P", std::move(v));
}

Record header(std::uint32_t version)
{
    return block("FBXHeaderExtension", {}, {
        rec("FBXHeaderVersion", {Value::Int32(version >= 7700 ? 1004 : 1003)}),
        rec("FBXVersion", {Value::Int32(static_cast<std::int32_t>(version))}),
        block("CreationTimeStamp", {}, {
            rec("Version", {Value::Int32(1000)}), rec("Year", {Value::Int32(2024)}),
            rec("Month", {Value::Int32(5)}), rec("Day", {Value::Int32(17)}),
            rec("Hour", {Value::Int32(9)}), rec("Minute", {Value::Int32(41)}),
            rec("Second", {Value::Int32(7)}), rec("Millisecond", {Value::Int32(250)})}),
        rec("Creator", {str("lodcmd record tests")})});
}

Record global_settings()
{
    return block("GlobalSettings", {}, {
        rec("Version", {Value::Int32(1000)}),
        block("Properties70", {}, {
            property("UpAxis", "int", "Integer", {Value::Int32(1)}),
            property("UpAxisSign", "int", "Integer", {Value::Int32(1)}),
            property("FrontAxis", "int", "Integer", {Value::Int32(2)}),
            property("FrontAxisSign", "int", "Integer", {Value::Int32(1)}),
            property("CoordAxis", "int", "Integer", {Value::Int32(0)}),
            property("CoordAxisSign", "int", "Integer", {Value::Int32(1)}),
            property("UnitScaleFactor", "double", "Number", {Value::Float64(1.0)})})});
}

Record cube_geometry(std::string name)
{
    std::vector<double> vertices;
    for (int i = 0; i < 8; ++i)
        for (int axis = 0; axis < 3; ++axis) vertices.push_back(((i >> axis) & 1) ? 0.5 : -0.5);
    // Six quads; the last corner of each polygon is stored as its bitwise complement.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<std::int32_t> polygons;
    for (const auto& q : quads) polygons.insert(polygons.end(), {q[0], q[1], q[2], ~q[3]});
    const double normals_per_face[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    std::vector<double> normals;
    for (const auto& n : normals_per_face)
        for (int corner = 0; corner < 4; ++corner) normals.insert(normals.end(), {n[0], n[1], n[2]});
    return block("Geometry", {Value::Int64(kGeometryId), str(std::move(name)), str("Mesh")}, {
        rec("Vertices", {Value::Float64Array(std::move(vertices))}),
        rec("PolygonVertexIndex", {Value::Int32Array(std::move(polygons))}),
        rec("GeometryVersion", {Value::Int32(124)}),
        block("LayerElementNormal", {Value::Int32(0)}, {
            rec("Version", {Value::Int32(101)}), rec("Name", {str("")}),
            rec("MappingInformationType", {str("ByPolygonVertex")}),
            rec("ReferenceInformationType", {str("Direct")}),
            rec("Normals", {Value::Float64Array(std::move(normals))})}),
        block("Layer", {Value::Int32(0)}, {
            rec("Version", {Value::Int32(100)}),
            block("LayerElement", {}, {rec("Type", {str("LayerElementNormal")}), rec("TypedIndex", {Value::Int32(0)})})})});
}

Record cube_model(std::string name)
{
    return block("Model", {Value::Int64(kModelId), str(std::move(name)), str("Mesh")}, {
        rec("Version", {Value::Int32(232)}),
        block("Properties70", {}, {
            property("Lcl Translation", "Lcl Translation", "", {Value::Float64(1.25), Value::Float64(0.0), Value::Float64(-3.5)}),
            property("DefaultAttributeIndex", "int", "Integer", {Value::Int32(0)})}),
        rec("Shading", {Value::Boolean('T')}),
        rec("Culling", {str("CullingOff")})});
}

Record definitions()
{
    auto object_type = [](std::string type) {
        return block("ObjectType", {str(std::move(type))}, {rec("Count", {Value::Int32(1)})});
    };
    return block("Definitions", {}, {
        rec("Version", {Value::Int32(100)}), rec("Count", {Value::Int32(3)}),
        object_type("GlobalSettings"), object_type("Model"), object_type("Geometry")});
}

}  // namespace

Document minimal_scene(std::uint32_t version, bool ascii_names)
{
    Document d;
    d.version = version;
    d.ascii = ascii_names;
    d.records.push_back(header(version));
    d.records.push_back(global_settings());
    d.records.push_back(block("Documents", {}, {
        rec("Count", {Value::Int32(1)}),
        block("Document", {Value::Int64(kDocumentId), str("Scene"), str("Scene")}, {
            block("Properties70", {}, {
                rec("P", {str("SourceObject"), str("object"), str(""), str("")}),
                property("ActiveAnimStackName", "KString", "", {str("")})}),
            rec("RootNode", {Value::Int32(0)})})}));
    d.records.push_back(block("References", {}, {}));
    d.records.push_back(definitions());
    d.records.push_back(block("Objects", {}, {
        cube_geometry(JoinObjectName("cube", "Geometry", ascii_names)),
        cube_model(JoinObjectName("cube", "Model", ascii_names))}));
    d.records.push_back(block("Connections", {}, {
        // An ASCII file reads the root id 0 back as a 32-bit integer.
        rec("C", {str("OO"), Value::Int64(kModelId), ascii_names ? Value::Int32(0) : Value::Int64(0)}),
        rec("C", {str("OO"), Value::Int64(kGeometryId), Value::Int64(kModelId)})}));
    d.records.push_back(block("Takes", {}, {rec("Current", {str("")})}));
    return d;
}

Record ascii_safe_values()
{
    std::vector<double> wave(300);
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = std::sin(0.1 * static_cast<double>(i)) * 1e3;
    std::vector<std::int32_t> counter(400);
    for (std::size_t i = 0; i < counter.size(); ++i) counter[i] = static_cast<std::int32_t>(i * 7) - 1000;
    std::string media;
    for (int i = 0; i < 256; ++i) media.push_back(static_cast<char>(i));
    return block("ValueTable", {Value::Int32(-7), Value::Int64(std::int64_t{1} << 40), Value::Float64(0.1),
                                Value::Float64(-2.0), str("say \"hi\"\r\nnow & then"), Value::Boolean('Y')}, {
        rec("Wave", {Value::Float64Array(std::move(wave))}),
        rec("Counter", {Value::Int32Array(std::move(counter))}),
        rec("Ids", {Value::Int64Array({std::int64_t{1} << 40, -(std::int64_t{1} << 50), (std::int64_t{1} << 33) + 3})}),
        rec("Small", {Value::Float64Array({0.5, -1.0, 1e-300, 6.02214076e23})}),
        rec("Content", {Value::Raw(std::move(media))}),
        rec("Empty", {}),
        block("EmptyBlock", {}, {}),
        block("Key-Frames", {Value::Int32(1)}, {rec("KeyAttrFlags", {Value::Int32Array({8456, 24840})})})});
}

Record binary_only_values()
{
    std::vector<float> floats(500);
    for (std::size_t i = 0; i < floats.size(); ++i) floats[i] = 0.25f * static_cast<float>(i);
    return block("BinaryOnly", {Value::Int16(-12), Value::Float32(0.8f), Value::Boolean('\x01'),
                                Value::Raw(std::string("\x00\x01\x02", 3))}, {
        rec("Floats", {Value::Float32Array(std::move(floats))}),
        rec("Flags", {Value::BoolArray({1, 0, 1})}),
        rec("Bytes", {Value::ByteArray({0, 255, 7})}),
        rec("KeyAttrDataFloat", {Value::Float32Array({1.3154056f, -44.2699f, 0.0f})})});
}

Record with_arrays_as_runs(const Record& r)
{
    Record out = r;
    out.values.clear();
    out.children.clear();
    for (const Value& v : r.values) {
        using T = Value::Type;
        switch (v.GetType()) {
        case T::BoolArray: case T::ByteArray:
            for (std::uint8_t b : *v.Bytes()) out.values.push_back(Value::Boolean(static_cast<char>(b)));
            break;
        case T::Int32Array: for (auto e : *v.Int32s()) out.values.push_back(Value::Int32(e)); break;
        case T::Int64Array: for (auto e : *v.Int64s()) out.values.push_back(Value::Int64(e)); break;
        case T::Float32Array: for (auto e : *v.Float32s()) out.values.push_back(Value::Float32(e)); break;
        case T::Float64Array: for (auto e : *v.Float64s()) out.values.push_back(Value::Float64(e)); break;
        default: out.values.push_back(v);
        }
    }
    for (const Record& c : r.children) out.children.push_back(with_arrays_as_runs(c));
    return out;
}

Document with_arrays_as_runs(const Document& d)
{
    Document out = d;
    for (Record& r : out.records) r = with_arrays_as_runs(r);
    return out;
}

std::span<const std::uint8_t> bytes_of(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Document strip_binary_only(Document d)
{
    std::erase_if(d.records, [](const Record& r) {
        return r.name == "FileId" || r.name == "CreationTime" || r.name == "Creator";
    });
    for (Record& r : d.records)
        if (r.name == "FBXHeaderExtension")
            std::erase_if(r.children, [](const Record& c) { return c.name == "EncryptionType"; });
    return d;
}

}  // namespace lodsdk::fbx::testing
