#include "sdk/fbx/import/legacy_document.h"

#include <array>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lodsdk::fbx {

namespace {

constexpr std::uint32_t kFirstVersion6 = 6000;
constexpr std::uint32_t kUpgradedVersion = 6100;

Record& add(Record& parent, std::string name, std::vector<Value> values = {}) {
    Record& r = parent.add(std::move(name));
    r.values = std::move(values);
    return r;
}

Record& add_block(Record& parent, std::string name, std::vector<Value> values = {}) {
    Record& r = add(parent, std::move(name), std::move(values));
    r.block = true;
    return r;
}

// The first child so named, to move its values into the upgraded document.
Record* child(Record& parent, std::string_view name) {
    for (Record& c : parent.children)
        if (c.name == name) return &c;
    return nullptr;
}

std::string first_text(const Record* r) {
    return r && !r->values.empty() && r->values[0].is_string() ? r->values[0].to_string() : std::string();
}

std::size_t element_count(const Record& r) {
    std::size_t n = 0;
    for (const Value& v : r.values) n += v.is_array() ? v.array_size() : 1;
    return n;
}

const Record* find_channel(const Record& parent, std::string_view name) {
    for (const Record& c : parent.children)
        if (c.name == "Channel" && first_text(&c) == name) return &c;
    return nullptr;
}

// The defaults of a Transform channel group ("T", "R", "S") as three values.
bool group_defaults(const Record& transform, std::string_view group, std::array<double, 3>& out) {
    const Record* g = find_channel(transform, group);
    if (!g) return false;
    static constexpr std::array<std::string_view, 3> axes = {"X", "Y", "Z"};
    bool any = false;
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const Record* axis = find_channel(*g, axes[i]);
        const Record* d = axis ? axis->find("Default") : nullptr;
        if (d && !d->values.empty() && d->values[0].is_number()) {
            out[i] = d->values[0].to_double();
            any = true;
        }
    }
    return any;
}

Record property(const std::string& name, const std::string& type, std::vector<Value> values,
                const std::string& flags = "A") {
    Record r;
    r.name = "Property";
    r.values = {Value::string(name), Value::string(type), Value::string(flags)};
    for (Value& v : values) r.values.push_back(std::move(v));
    return r;
}

// A 5.x attribute field copied into a 6.1 property: record name, value index, property.
struct FieldProperty {
    const char* field;
    std::size_t first;
    std::size_t count;
    const char* name;
    const char* type;
};

constexpr FieldProperty kLightFields[] = {
    {"LightType", 0, 1, "LightType", "enum"},   {"CastLight", 0, 1, "CastLight", "bool"},
    {"Color", 0, 3, "Color", "ColorRGB"},        {"Intensity", 0, 1, "Intensity", "Number"},
    {"ConeAngle", 0, 1, "Cone angle", "Number"}, {"Fog", 0, 1, "Fog", "Number"},
};

constexpr FieldProperty kCameraFields[] = {
    {"Position", 0, 3, "Position", "Vector"},
    {"Up", 0, 3, "UpVector", "Vector"},
    {"LookAt", 0, 3, "InterestPosition", "Vector"},
    {"Roll", 0, 1, "Roll", "Number"},
    {"Aperture", 0, 1, "FieldOfView", "FieldOfView"},
    {"FieldOfViewXProperty", 0, 1, "FieldOfViewX", "FieldOfView"},
    {"FieldOfViewYProperty", 0, 1, "FieldOfViewY", "FieldOfView"},
    {"FocalLength", 0, 1, "FocalLength", "Number"},
    {"NearPlane", 0, 1, "NearPlane", "double"},
    {"FarPlane", 0, 1, "FarPlane", "double"},
    {"AspectW", 0, 1, "AspectWidth", "double"},
    {"AspectH", 0, 1, "AspectHeight", "double"},
    {"PixelRatio", 0, 1, "PixelAspectRatio", "double"},
    {"CameraAperture", 0, 1, "FilmWidth", "double"},
    {"CameraAperture", 1, 1, "FilmHeight", "double"},
    {"SqueezeRatio", 0, 1, "FilmSqueezeRatio", "double"},
    {"BackGroundColor", 0, 3, "BackgroundColor", "Color"},
};

constexpr FieldProperty kBoneFields[] = {
    {"Size", 0, 1, "Size", "Number"},
    {"Color", 0, 3, "Color", "ColorRGB"},
};

// Material fields: 5.x name, 6.1 property and type.
constexpr FieldProperty kMaterialFields[] = {
    {"Ambient", 0, 3, "AmbientColor", "ColorRGB"},
    {"Diffuse", 0, 3, "DiffuseColor", "ColorRGB"},
    {"Specular", 0, 3, "SpecularColor", "ColorRGB"},
    {"Emissive", 0, 3, "EmissiveColor", "ColorRGB"},
    {"Shininess", 0, 1, "ShininessExponent", "double"},
    {"Alpha", 0, 1, "Opacity", "double"},
    {"Reflectivity", 0, 1, "ReflectionFactor", "double"},
};

template <std::size_t N>
void copy_fields(const Record& from, const FieldProperty (&fields)[N], Record& properties) {
    for (const FieldProperty& f : fields) {
        const Record* r = from.find(f.field);
        if (!r || r->values.size() < f.first + f.count) continue;
        std::vector<Value> values;
        for (std::size_t i = f.first; i < f.first + f.count; ++i) {
            if (!r->values[i].is_number()) break;
            values.push_back(r->values[i]);
        }
        // Switches and choices are not animatable, as 6.1 writers flag them.
        const bool fixed = std::string_view(f.type) == "enum" || std::string_view(f.type) == "bool";
        if (values.size() == f.count)
            properties.children.push_back(property(f.name, f.type, std::move(values), fixed ? "" : "A"));
    }
}

class LegacyUpgrade {
public:
    explicit LegacyUpgrade(Document& legacy) : in_(legacy), ascii_(legacy.ascii) {
        objects_.name = "Objects";
        objects_.block = true;
        connections_.name = "Connections";
        connections_.block = true;
    }

    Document run() {
        Document out;
        out.version = kUpgradedVersion;
        out.ascii = ascii_;
        Record* takes = nullptr;
        for (Record& r : in_.records)
            if (r.name == "Takes") takes = &r;
        if (takes) index_take_entries(*takes);
        for (Record& r : in_.records) {
            if (r.name == "Model") add_model(r);
            else if (r.name == "SceneGenericPersistence") scene_data_.push_back(&r);
            else if (r.name == "Pose") add_pose(r);
        }
        for (Record* r : scene_data_) add_scene_data(*r);
        for (const std::string& model : models_)
            if (!has_parent_.count(model)) connect(ref(model, "Model"), ref("Scene", "Model"));
        for (Record& r : in_.records) {
            if (r.name == "FBXHeaderExtension") out.records.push_back(header(std::move(r)));
            else if (r.name == "FileId" || r.name == "CreationTime" || r.name == "Creator")
                out.records.push_back(std::move(r));
        }
        out.records.push_back(std::move(objects_));
        out.records.push_back(std::move(connections_));
        if (takes) out.records.push_back(normalised_takes(std::move(*takes)));
        return out;
    }

private:
    // The bare name of a reference that may be "Class::Name", "Name\0\1Class" or "Name".
    std::string bare_name(const Value& v) const {
        if (!v.is_string()) return {};
        return split_object_name(v.to_string(), ascii_).name;
    }
    Value ref(const std::string& name, const char* class_name) const {
        return Value::string(join_object_name(name, class_name, ascii_));
    }
    void connect(Value child, Value parent) {
        add(connections_, "Connect", {Value::string("OO"), std::move(child), std::move(parent)});
    }
    // The wanted name, else the first free "<wanted> <n>"; counting on from the last n
    // tried keeps many links to one bone linear.
    std::string unique_deformer_name(const std::string& wanted) {
        std::string name = wanted;
        for (int& n = name_suffixes_[wanted]; !deformer_names_.insert(name).second;)
            name = wanted + " " + std::to_string(++n + 1);
        return name;
    }

    // Entries of the current take (else the first) by model name: their channel
    // defaults stand in for transforms a model does not give itself.
    void index_take_entries(const Record& takes) {
        const std::string current = first_text(takes.find("Current"));
        const Record* chosen = nullptr;
        for (const Record& t : takes.children) {
            if (t.name != "Take") continue;
            if (!chosen || first_text(&t) == current) chosen = &t;
            if (first_text(&t) == current) break;
        }
        if (!chosen) return;
        for (const Record& entry : chosen->children)
            if (entry.name == "Model" && !entry.values.empty())
                take_entries_.emplace(bare_name(entry.values[0]), &entry);
    }

    const Record* transform_channel(const Record& model, const std::string& name) const {
        if (const Record* own = find_channel(model, "Transform")) return own;
        auto it = take_entries_.find(name);
        return it == take_entries_.end() ? nullptr : find_channel(*it->second, "Transform");
    }

    static std::string subclass_of(const Record& model) {
        if (std::string type = first_text(model.find("Type")); !type.empty()) return type;
        return model.find("Vertices") ? "Mesh" : "Null";
    }

    void add_model(Record& model) {
        if (model.values.empty()) return;
        const std::string name = bare_name(model.values[0]);
        if (name.empty()) return;
        const std::string subclass = subclass_of(model);
        Record& out = add_block(objects_, "Model", {ref(name, "Model"), Value::string(subclass)});
        add(out, "Version", {Value::int32(232)});
        out.children.push_back(model_properties(model, name, subclass));
        for (const char* kept : {"MultiLayer", "MultiTake", "Shading", "Culling"})
            if (Record* r = child(model, kept)) out.children.push_back(std::move(*r));
        if (subclass == "Mesh") add_mesh(model, name, out);
        if (Record* flags = child(model, "TypeFlags")) out.children.push_back(std::move(*flags));
        for (const Record& list : model.children) {
            if (list.name != "Children") continue;
            for (const Value& v : list.values) {
                const std::string child_name = bare_name(v);
                if (child_name.empty() || !has_parent_.insert(child_name).second) continue;
                connect(ref(child_name, "Model"), ref(name, "Model"));
            }
        }
        models_.push_back(name);
    }

    Record model_properties(const Record& model, const std::string& name, const std::string& subclass) const {
        Record p;
        p.name = "Properties60";
        p.block = true;
        std::array<double, 3> t{0, 0, 0}, r{0, 0, 0}, s{1, 1, 1};
        if (const Record* transform = transform_channel(model, name)) {
            group_defaults(*transform, "T", t);
            group_defaults(*transform, "R", r);
            group_defaults(*transform, "S", s);
        }
        auto vector = [](const std::array<double, 3>& v) {
            return std::vector<Value>{Value::float64(v[0]), Value::float64(v[1]), Value::float64(v[2])};
        };
        p.children.push_back(property("Lcl Translation", "Lcl Translation", vector(t)));
        p.children.push_back(property("Lcl Rotation", "Lcl Rotation", vector(r)));
        p.children.push_back(property("Lcl Scaling", "Lcl Scaling", vector(s)));
        // 5.x nodes inherit as RSrs (1), the parent scale applied through its rotation,
        // which 6.1 writers state and the vendor reader assumes for 5.x files.
        p.children.push_back(property("InheritType", "enum", {Value::int32(1)}, ""));
        if (subclass == "Light") copy_fields(model, kLightFields, p);
        if (subclass == "Camera") copy_fields(model, kCameraFields, p);
        if (const Record* bone = model.find("Properties")) copy_fields(*bone, kBoneFields, p);
        return p;
    }

    // Vertices, polygons and the single normal, UV and material layers of 5.x meshes;
    // materials and skin links become objects connected to the model.
    void add_mesh(Record& model, const std::string& name, Record& out) {
        Record* vertices = child(model, "Vertices");
        Record* polygons = child(model, "PolygonVertexIndex");
        const std::size_t points = vertices ? element_count(*vertices) / 3 : 0;
        const std::size_t corners = polygons ? element_count(*polygons) : 0;
        if (vertices) out.children.push_back(std::move(*vertices));
        if (polygons) out.children.push_back(std::move(*polygons));
        add(out, "GeometryVersion", {Value::int32(124)});
        std::vector<std::string> layer;
        if (add_normals(model, points, corners, out)) layer.push_back("LayerElementNormal");
        if (add_uvs(model, out)) layer.push_back("LayerElementUV");
        if (add_material_layer(model, out)) layer.push_back("LayerElementMaterial");
        if (!layer.empty()) {
            Record& l = add_block(out, "Layer", {Value::int32(0)});
            add(l, "Version", {Value::int32(100)});
            for (const std::string& type : layer) {
                Record& e = add_block(l, "LayerElement");
                add(e, "Type", {Value::string(type)});
                add(e, "TypedIndex", {Value::int32(0)});
            }
        }
        for (Record& inline_object : model.children) {
            if (inline_object.name == "Material") add_material(inline_object, name);
            else if (inline_object.name == "Link") add_link(inline_object, name);
        }
    }

    static Record& layer_element(Record& out, const char* element, const char* mapping, const char* reference) {
        Record& e = add_block(out, element, {Value::int32(0)});
        add(e, "Version", {Value::int32(101)});
        add(e, "Name", {Value::string("")});
        add(e, "MappingInformationType", {Value::string(mapping)});
        add(e, "ReferenceInformationType", {Value::string(reference)});
        return e;
    }

    // Normals are per control point when there is one per point (always in 5000
    // files), else per polygon corner.
    bool add_normals(Record& model, std::size_t points, std::size_t corners, Record& out) const {
        Record* normals = child(model, "Normals");
        if (!normals) return false;
        const std::size_t count = element_count(*normals) / 3;
        const bool per_point = count == points && (count != corners || document_version(in_) == 5000);
        Record& e = layer_element(out, "LayerElementNormal", per_point ? "ByVertice" : "ByPolygonVertex", "Direct");
        e.children.push_back(std::move(*normals));
        return true;
    }

    bool add_uvs(Record& model, Record& out) const {
        Record* info = child(model, "GeometryUVInfo");
        Record* uv = info ? child(*info, "TextureUV") : nullptr;
        if (!uv) return false;
        Record* index = child(*info, "TextureUVVerticeIndex");
        Record& e = layer_element(out, "LayerElementUV", index ? "ByPolygonVertex" : "ByVertice",
                                  index ? "IndexToDirect" : "Direct");
        uv->name = "UV";
        e.children.push_back(std::move(*uv));
        if (index) {
            index->name = "UVIndex";
            e.children.push_back(std::move(*index));
        }
        return true;
    }

    bool add_material_layer(Record& model, Record& out) const {
        Record* slots = child(model, "Materials");
        if (!slots) return false;
        const std::string mapping = first_text(model.find("MaterialAssignation"));
        Record& e = layer_element(out, "LayerElementMaterial", mapping == "ByPolygon" ? "ByPolygon" : "AllSame",
                                  "IndexToDirect");
        e.children.push_back(std::move(*slots));
        return true;
    }

    // An inline material: the first one of a name becomes the object, every one is
    // connected to its model in order (its slot number).
    void add_material(const Record& material, const std::string& model) {
        if (material.values.empty()) return;
        const std::string name = bare_name(material.values[0]);
        if (materials_.insert(name).second) {
            Record& out = add_block(objects_, "Material", {ref(name, "Material"), Value::string("")});
            add(out, "Version", {Value::int32(102)});
            const std::string shading = first_text(material.find("ShadingModel"));
            add(out, "ShadingModel", {Value::string(shading.empty() ? "phong" : shading)});
            add(out, "MultiLayer", {Value::int32(0)});
            Record& p = add_block(out, "Properties60");
            copy_fields(material, kMaterialFields, p);
        }
        connect(ref(name, "Material"), ref(model, "Model"));
    }

    // A skin link: one cluster per linked bone under one skin per mesh.
    void add_link(Record& link, const std::string& mesh) {
        if (link.values.empty()) return;
        const std::string bone = bare_name(link.values[0]);
        if (bone.empty()) return;
        auto skin = skins_.find(mesh);
        if (skin == skins_.end()) {
            const std::string name = unique_deformer_name("Skin " + mesh);
            Record& out = add_block(objects_, "Deformer", {ref(name, "Deformer"), Value::string("Skin")});
            add(out, "Version", {Value::int32(100)});
            add_block(out, "Properties60");
            add(out, "Link_DeformAcuracy", {Value::float64(50)});
            connect(ref(name, "Deformer"), ref(mesh, "Model"));
            skin = skins_.emplace(mesh, name).first;
        }
        const std::string cluster = unique_deformer_name("Cluster " + bone);
        Record& out = add_block(objects_, "Deformer", {ref(cluster, "SubDeformer"), Value::string("Cluster")});
        add(out, "Version", {Value::int32(100)});
        add_block(out, "Properties60");
        for (const char* field : {"UserData", "Indexes", "Weights", "Transform", "TransformLink"})
            if (Record* r = child(link, field)) out.children.push_back(std::move(*r));
        connect(ref(cluster, "SubDeformer"), ref(skin->second, "Deformer"));
        connect(ref(bone, "Model"), ref(cluster, "SubDeformer"));
    }

    // Bind poses and scene information kept under SceneGenericPersistence.
    void add_scene_data(Record& section) {
        for (Record& entry : section.children) {
            if (entry.name == "Pose") add_pose(entry);
            else if (entry.name == "SceneInfo") scene_info_ = std::move(entry);
        }
    }

    void add_pose(Record& pose) {
        if (pose.values.empty()) return;
        const std::string name = bare_name(pose.values[0]);
        const std::string type = first_text(pose.find("Type"));
        Record& out = add_block(objects_, "Pose", {ref(name, "Pose"), Value::string(type.empty() ? "BindPose" : type)});
        add(out, "Type", {Value::string(type.empty() ? "BindPose" : type)});
        add(out, "Version", {Value::int32(100)});
        add_block(out, "Properties60");
        for (Record& entry : pose.children) {
            if (entry.name == "NbPoseNodes") {
                out.children.push_back(std::move(entry));
            } else if (entry.name == "PoseNode") {
                if (Record* node = child(entry, "Node"); node && !node->values.empty())
                    node->values[0] = ref(bare_name(node->values[0]), "Model");
                out.children.push_back(std::move(entry));
            }
        }
    }

    Record header(Record h) {
        if (!scene_info_.name.empty() && !h.find("SceneInfo")) {
            if (!scene_info_.values.empty()) scene_info_.values[0] = ref(bare_name(scene_info_.values[0]), "SceneInfo");
            h.children.push_back(std::move(scene_info_));
        }
        return h;
    }

    // Take entries named as the objects of the upgraded document.
    Record normalised_takes(Record takes) const {
        for (Record& take : takes.children) {
            if (take.name != "Take") continue;
            for (Record& entry : take.children) {
                if (!entry.block || entry.values.empty() || !entry.values[0].is_string()) continue;
                entry.values[0] = ref(bare_name(entry.values[0]), entry.name == "Model" ? "Model" : entry.name.c_str());
            }
        }
        return takes;
    }

    Document& in_;
    bool ascii_;
    Record objects_;
    Record connections_;
    Record scene_info_;
    std::vector<Record*> scene_data_;
    std::vector<std::string> models_;
    std::set<std::string> has_parent_;
    std::set<std::string> materials_;
    std::set<std::string> deformer_names_;
    std::unordered_map<std::string, int> name_suffixes_;
    std::unordered_map<std::string, std::string> skins_;
    std::unordered_map<std::string, const Record*> take_entries_;
};

}  // namespace

std::uint32_t document_version(const Document& document) {
    const Record* header = document.find("FBXHeaderExtension");
    const Record* version = header ? header->find("FBXVersion") : nullptr;
    if (version && !version->values.empty() && version->values[0].is_number()) {
        const std::int64_t v = version->values[0].to_int();
        if (v > 0 && v <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(v);
    }
    return document.version;
}

bool is_legacy_document(const Document& document) {
    return document_version(document) < kFirstVersion6 && !document.find("Objects");
}

Document upgrade_legacy_document(Document legacy) {
    LegacyUpgrade upgrade(legacy);
    return upgrade.run();
}

}  // namespace lodsdk::fbx
