#include "tests/sdk/fbx/import/legacy_scenes.h"

#include <string>

#include "tests/sdk/fbx/import/document_builder.h"

namespace lodsdk::fbx::test {

namespace {

constexpr std::int64_t second = 46186158000;
constexpr std::uint32_t kContainerVersion = 3000;

class LegacyWriter {
public:
    LegacyWriter(std::uint32_t version, bool ascii) : version_(version), ascii_(ascii) {}

    // "Model::Name" in ASCII, "Name\0\1Model" in 5.8 binary files, "Name" in older ones.
    Value name(const std::string& object, const std::string& class_name) const {
        if (!ascii_ && version_ < 5800) return Value::String(object);
        return Value::String(JoinObjectName(object, class_name, ascii_));
    }

    // A list as 5.x files store it: plain values, runs of scalars in binary files.
    static Record doubles(const std::string& record, const std::vector<double>& v) {
        Record r = make_record(record);
        for (double d : v) r.values.push_back(Value::Float64(d));
        return r;
    }
    static Record ints(const std::string& record, const std::vector<std::int32_t>& v) {
        Record r = make_record(record);
        for (std::int32_t i : v) r.values.push_back(Value::Int32(i));
        return r;
    }

    static Record axis(const char* axis, double value, std::vector<Value> keys = {}) {
        Record r = make_record("Channel", {Value::String(axis)}, {make_record("Default", {Value::Float64(value)})});
        if (!keys.empty()) {
            r.children.push_back(make_record("KeyVer", {Value::Int32(4004)}));
            r.children.push_back(make_record("KeyCount", {Value::Int32(2)}));
            r.children.push_back(make_record("Key", std::move(keys)));
        }
        return r;
    }
    static Record group(const char* name, int layer, std::vector<Record> axes) {
        axes.push_back(make_record("LayerType", {Value::Int32(layer)}));
        return make_record("Channel", {Value::String(name)}, std::move(axes));
    }
    static Record transform(const double (&t)[3], std::vector<Value> rotation_x_keys = {}) {
        return make_record("Channel", {Value::String("Transform")},
                           {group("T", 1, {axis("X", t[0]), axis("Y", t[1]), axis("Z", t[2])}),
                            group("R", 2, {axis("X", 0, std::move(rotation_x_keys)), axis("Y", 0), axis("Z", 0)}),
                            group("S", 3, {axis("X", 1), axis("Y", 1), axis("Z", 1)})});
    }

    Record model(const std::string& object, const char* type, const char* flags, std::vector<Record> extra) const {
        Record m = make_record("Model", {name(object, "Model")},
                               {make_record("Version", {Value::Int32(194)}), make_record("MultiLayer", {Value::Int32(0)}),
                                make_record("MultiTake", {Value::Int32(1)}),
                                make_record("Shading", {Value::Boolean('T')}),
                                make_record("Culling", {Value::String("CullingOff")})});
        if (type) m.children.push_back(make_record("Type", {Value::String(type)}));
        if (flags) m.children.push_back(make_record("TypeFlags", {Value::String(flags)}));
        for (Record& r : extra) m.children.push_back(std::move(r));
        return m;
    }

    Record material(const std::string& object, double r, double g, double b) const {
        return make_record("Material", {name(object, "Material")},
                           {make_record("Version", {Value::Int32(100)}),
                            make_record("ShadingModel", {Value::String("phong")}),
                            doubles("Diffuse", {r, g, b}), doubles("Ambient", {r / 2, g / 2, b / 2}),
                            make_record("Alpha", {Value::Float64(1)})});
    }

    Record link(const std::string& bone, std::vector<std::int32_t> indexes, std::vector<double> weights) const {
        const std::vector<double> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        return make_record("Link", {name(bone, "Model")},
                           {make_record("UserData", {Value::String(""), Value::String("")}), ints("Indexes", indexes),
                            doubles("Weights", weights), doubles("Transform", identity),
                            doubles("TransformLink", identity)});
    }

    Record body() const {
        Record uv_info = make_record(
            "GeometryUVInfo", {},
            {make_record("Version", {Value::Int32(240)}), make_record("MappingInformationType", {Value::String("ByPolygon")}),
             doubles("TextureUV", {0, 0, 0.5, 0, 1, 0, 0, 1, 0.5, 1, 1, 1}),
             ints("TextureUVVerticeIndex", {0, 1, 4, 3, 1, 2, 5, 4})});
        std::vector<double> normals;
        for (int i = 0; i < 6; ++i) normals.insert(normals.end(), {0, 1, 0});
        return model("Body", nullptr, nullptr,
                     {material("Red", 1, 0, 0), material("Blue", 0, 0, 1),
                      link("Bone1", {0, 1, 3, 4}, {1, 0.5, 1, 0.5}), link("Bone2", {1, 2, 4, 5}, {0.5, 1, 0.5, 1}),
                      make_record("GeometryVersion", {Value::Int32(123)}),
                      doubles("Vertices", {0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 1, 1, 0, 1, 2, 0, 1}),
                      doubles("Normals", normals), make_record("MaterialAssignation", {Value::String("ByPolygon")}),
                      ints("Materials", {0, 1}), ints("PolygonVertexIndex", {0, 1, 4, ~3, 1, 2, 5, ~4}),
                      uv_info});
    }

    Record bone(const std::string& object, const char* child) const {
        std::vector<Record> extra = {make_record("Properties", {},
                                                 {make_record("Version", {Value::Int32(100)}),
                                                  make_record("Size", {Value::Float64(2)})})};
        if (child) extra.push_back(make_record("Children", {name(child, "Model")}));
        return model(object, "LimbNode", "Skeleton", std::move(extra));
    }

    Record take() const {
        const std::vector<Value> turn = {Value::Int64(0),      Value::Float64(0),  Value::Boolean('U'),
                                         Value::Boolean('s'),  Value::Float64(0),  Value::Float64(0),
                                         Value::Boolean('n'),  Value::Int64(second), Value::Float64(90),
                                         Value::Boolean('L')};
        const double body_at[3] = {0, 0, 5}, origin[3] = {0, 0, 0};
        return make_record(
            "Take", {Value::String("Take 001")},
            {make_record("FileName", {Value::String("Take_001.tak")}),
             make_record("LocalTime", {Value::Int64(0), Value::Int64(second)}),
             make_record("ReferenceTime", {Value::Int64(0), Value::Int64(second)}),
             make_record("Model", {name("Body", "Model")}, {make_record("Version", {Value::Float64(1.1)}), transform(body_at)}),
             make_record("Model", {name("Bone1", "Model")},
                         {make_record("Version", {Value::Float64(1.1)}), transform(origin, turn)})});
    }

    Record scene_data() const {
        Record pose = make_record("Pose", {name("BIND_POSES", "Pose")},
                                  {make_record("Type", {Value::String("BindPose")}),
                                   make_record("NbPoseNodes", {Value::Int32(3)})});
        for (const char* node : {"Body", "Bone1", "Bone2"}) {
            Record& entry = pose.Add("PoseNode");
            entry.children.push_back(make_record("Node", {name(node, "Model")}));
            entry.children.push_back(doubles("Matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
        }
        Record info = make_record("SceneInfo", {name("GlobalInfo", "SceneInfo")},
                                  {make_record("Type", {Value::String("UserData")}),
                                   make_record("MetaData", {}, {make_record("Title", {Value::String("strip")})})});
        return make_record("SceneGenericPersistence", {}, {std::move(info), std::move(pose)});
    }

    Document document() const {
        Document d;
        d.version = ascii_ ? version_ : kContainerVersion;
        d.ascii = ascii_;
        Record header = make_record("FBXHeaderExtension", {}, {make_record("FBXHeaderVersion", {Value::Int32(1003)})});
        if (version_ != kContainerVersion)
            header.children.push_back(make_record("FBXVersion", {Value::Int32(static_cast<std::int32_t>(version_))}));
        header.children.push_back(make_record("Creator", {Value::String("3ds Max exporter")}));
        d.records.push_back(std::move(header));
        d.records.push_back(make_record("Media", {}, {make_record("Video", {}, {})}));
        const double root_at[3] = {1, 2, 3};
        d.records.push_back(model("Root", "Null", "Null",
                                  {transform(root_at), make_record("Children", {name("Body", "Model"), name("Bone1", "Model")})}));
        d.records.push_back(body());
        d.records.push_back(bone("Bone1", "Bone2"));
        d.records.push_back(bone("Bone2", nullptr));
        d.records.push_back(model("Lamp", "Light", "Light",
                                  {make_record("LightType", {Value::Int32(0)}), doubles("Color", {1, 0.5, 0.25}),
                                   make_record("Intensity", {Value::Float64(80)})}));
        d.records.push_back(make_record("Takes", {}, {make_record("Current", {Value::String("Take 001")}), take()}));
        d.records.push_back(make_record("GoboManager"));
        d.records.push_back(scene_data());
        d.records.push_back(make_record("Settings", {}, {make_record("FrameRate", {Value::String("30")})}));
        return d;
    }

private:
    std::uint32_t version_;
    bool ascii_;
};

// Blocks as the writers need them marked: every record that has children, and the
// empty ones of real files.
void mark_blocks(Record& r) {
    if (!r.children.empty() || r.name == "Video" || r.name == "GoboManager") r.block = true;
    for (Record& c : r.children) mark_blocks(c);
}

}  // namespace

Document legacy_scene(std::uint32_t version, bool ascii) {
    Document d = LegacyWriter(version, ascii).document();
    for (Record& r : d.records) mark_blocks(r);
    return d;
}

std::vector<std::uint8_t> legacy_file(std::uint32_t version, bool ascii) {
    const Document d = legacy_scene(version, ascii);
    if (!ascii) return WriteBinary(d, kContainerVersion);
    const std::string text = WriteAscii(d, version == kContainerVersion ? 5000 : version);
    return {text.begin(), text.end()};
}

}  // namespace lodsdk::fbx::test
